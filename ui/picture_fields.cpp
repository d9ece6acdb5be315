#include "ui/picture_fields.h"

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

namespace {

// The first local file among the dragged URLs whose name says it is a picture: a BMP,
// PNG or JPEG name (other names would be taken for BMP files with ".BMP" appended).
std::optional<std::filesystem::path> droppedPicture(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls()) return std::nullopt;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        const std::filesystem::path file(url.toLocalFile().toStdString());
        const std::string name = file.filename().string();
        const bool bmp = name.size() > 4 && layouts::resolvedPictureName(name) == name;
        if (bmp || layouts::pictureFormatOf(name) != output::PictureFormat::Bmp) return file;
    }
    return std::nullopt;
}

std::filesystem::path calendarFolderOf(const Session& session)
{
    return std::filesystem::path(session.fileState.documentFileName).parent_path();
}

class PictureFieldFilter final : public QObject {
public:
    PictureFieldFilter(Session& session, QLineEdit* edit)
        : QObject(edit), m_session(session), m_edit(edit)
    {
        edit->setAcceptDrops(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick: choose(); return true;
        case QEvent::DragEnter:
        case QEvent::DragMove: return acceptDrag(static_cast<QDropEvent*>(event));
        case QEvent::Drop: return drop(static_cast<QDropEvent*>(event));
        default: return false;
        }
    }

private:
    void choose()
    {
        const std::string current = m_edit->text().toStdString();
        const std::string chosen = m_session.toolkit.selectFile(PictureFilePattern, current);
        if (!chosen.empty()) fill(chosen);
    }
    bool acceptDrag(QDropEvent* event)
    {
        if (!droppedPicture(event->mimeData())) return false;
        event->acceptProposedAction();
        return true;
    }
    bool drop(QDropEvent* event)
    {
        const auto file = droppedPicture(event->mimeData());
        if (!file) return false;
        fill(*file);
        event->acceptProposedAction();
        return true;
    }
    void fill(const std::filesystem::path& file)
    {
        m_edit->setText(
            QString::fromStdString(pictureFieldText(file, calendarFolderOf(m_session))));
    }

    Session& m_session;
    QLineEdit* m_edit;
};

}  // namespace

void attachPictureFields(Session& session)
{
    for (int month = 1; month <= 12; ++month) {
        auto* edit = qobject_cast<QLineEdit*>(
            session.toolkit.controlHandle(MainWindow, FirstSlotEditId + month));
        if (edit) edit->installEventFilter(new PictureFieldFilter(session, edit));
    }
}

std::string pictureFieldText(const std::filesystem::path& file,
                             const std::filesystem::path& calendarFolder)
{
    std::error_code error;
    const std::filesystem::path absoluteFile =
        std::filesystem::absolute(file, error).lexically_normal();
    const std::filesystem::path folder =
        std::filesystem::absolute(calendarFolder.empty() ? "." : calendarFolder, error)
            .lexically_normal();
    if (error) return file.string();
    const std::filesystem::path relative = absoluteFile.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") return absoluteFile.string();
    return relative.string();
}

}  // namespace ui
