#include "ui/picture_fields.h"

#include "layouts/month_picture.h"
#include "layouts/picture_file.h"
#include "ui/main_window.h"
#include "ui/session.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QObject>
#include <QUrl>

#include <system_error>

namespace ui {

namespace fs = std::filesystem;

namespace {

// A BMP, PNG or JPEG name (other names would be taken for BMP files with ".BMP" appended).
bool hasPictureName(const fs::path& file)
{
    const std::string name = file.filename().string();
    const bool bmp = name.size() > 4 && layouts::resolvedPictureName(name) == name;
    return bmp || layouts::pictureFormatOf(name) != output::PictureFormat::Bmp;
}

fs::path absoluteFolder(const fs::path& folder)
{
    std::error_code error;
    fs::path absolute = fs::absolute(folder.empty() ? "." : folder, error).lexically_normal();
    if (error) return folder;
    // "/a/b/." normalises to "/a/b/": the folder is "/a/b".
    if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
    return absolute;
}

bool isFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

// What a drop brings: the first local picture file among its URLs, or why nothing of it
// goes into a picture field.
struct DropContents {
    std::optional<fs::path> picture;
    std::string refusal;  // alert text, empty when a picture came
};

DropContents dropContents(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return {std::nullopt, "In ein Bildfeld lassen sich nur Bilddateien (BMP, PNG, JPEG) "
                              "ziehen.|Das Feld bleibt unverändert."};
    std::string firstName;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        const fs::path file(url.toLocalFile().toStdString());
        if (hasPictureName(file)) return {file, {}};
        if (firstName.empty()) firstName = file.filename().string();
    }
    if (firstName.empty())
        return {std::nullopt, "Nur Bilddateien dieses Rechners lassen sich in ein Bildfeld "
                              "ziehen.|Das Feld bleibt unverändert."};
    return {std::nullopt, "„" + firstName +
                              "“ ist keine Bilddatei; ein Bildfeld nimmt BMP-, PNG- und "
                              "JPEG-Dateien.|Das Feld bleibt unverändert."};
}

fs::path calendarFolderOf(const Session& session)
{
    return fs::path(session.fileState.documentFileName).parent_path();
}

class PictureFieldFilter final : public QObject {
public:
    PictureFieldFilter(Session& session, QLineEdit* edit)
        : QObject(edit), m_session(session), m_edit(edit)
    {
        edit->setAcceptDrops(true);
    }

protected:
    // Every drag and drop is the filter's: the edit's own drop would insert the URL as text.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick: choose(); return true;
        case QEvent::DragEnter:
        case QEvent::DragMove: static_cast<QDropEvent*>(event)->acceptProposedAction(); return true;
        case QEvent::DragLeave: return true;
        case QEvent::Drop: drop(static_cast<QDropEvent*>(event)); return true;
        default: return false;
        }
    }

private:
    // The selector until it is cancelled or names a picture that exists.
    void choose()
    {
        const fs::path calendarFolder = calendarFolderOf(m_session);
        PictureSelectorStart start =
            pictureSelectorStart(m_edit->text().toStdString(), calendarFolder);
        for (;;) {
            const std::string pattern = (start.folder / PictureFilePattern).string();
            const std::string chosen = m_session.toolkit.selectFile(pattern, start.proposal);
            if (chosen.empty()) return;
            if (fill(chosen)) return;
            start.folder = fs::path(chosen).parent_path();
            start.proposal = fs::path(chosen).filename().string();
        }
    }
    // The alert of a refused drop comes once the drop is over: the program that the file
    // was dragged from waits for the drop to end.
    void drop(QDropEvent* event)
    {
        const DropContents contents = dropContents(event->mimeData());
        event->acceptProposedAction();
        if (contents.picture) {
            QMetaObject::invokeMethod(
                this, [this, file = *contents.picture] { fill(file); }, Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(
                this, [this, text = contents.refusal] { alert(text); }, Qt::QueuedConnection);
        }
    }
    // Puts the picture into the field; a name the print would not find is refused with
    // the print's own not-found text.
    bool fill(const fs::path& file)
    {
        const fs::path calendarFolder = calendarFolderOf(m_session);
        const std::string text = pictureFieldText(file, calendarFolder);
        const std::string resolved = layouts::resolvedPictureName(text);
        if (!layouts::findPictureFile(resolved, calendarFolder)) {
            alert(resolved + " konnte nicht gefunden werden!");
            return false;
        }
        m_edit->setText(QString::fromStdString(text));
        return true;
    }
    void alert(const std::string& text)
    {
        m_session.alertChoice = m_session.toolkit.alertBox(AlertIcon::Exclamation, text, 1, "Ok");
    }

    Session& m_session;
    QLineEdit* m_edit;
};

}  // namespace

void attachPictureFields(Session& session)
{
    for (int month = 1; month <= 12; ++month) {
        auto* edit = qobject_cast<QLineEdit*>(
            session.toolkit.controlHandle(MainWindow, picturePathEdit(month)));
        if (edit) edit->installEventFilter(new PictureFieldFilter(session, edit));
    }
}

std::string pictureFieldText(const fs::path& file, const fs::path& calendarFolder)
{
    std::error_code error;
    const fs::path absoluteFile = fs::absolute(file, error).lexically_normal();
    const fs::path folder = absoluteFolder(calendarFolder);
    if (error) return file.string();
    const fs::path relative = absoluteFile.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") return absoluteFile.string();
    return relative.string();
}

PictureSelectorStart pictureSelectorStart(const std::string& fieldText,
                                          const fs::path& calendarFolder)
{
    const fs::path name(fieldText);
    PictureSelectorStart start{absoluteFolder(calendarFolder), name.filename().string()};
    if (fieldText.empty()) return start;
    if (const auto found =
            layouts::findPictureFile(layouts::resolvedPictureName(fieldText), calendarFolder)) {
        start.folder = absoluteFolder(found->parent_path());
        return start;
    }
    // A picture that is missing: the folder its name points into, looked for as the print
    // looks for the picture.
    const fs::path folder = name.parent_path();
    if (folder.empty()) return start;
    if (isFolder(folder))
        start.folder = absoluteFolder(folder);
    else if (folder.is_relative() && isFolder(calendarFolder / folder))
        start.folder = absoluteFolder(calendarFolder / folder);
    return start;
}

}  // namespace ui
