#include "ui/toolkit_dialogs.h"

#include "ui/qt_text.h"
#include "ui/toolkit_widgets.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

constexpr qsizetype MaxAlertLength = 1000;

QMessageBox::Icon iconFor(document::AlertIcon icon)
{
    switch (icon) {
    case document::AlertIcon::Exclamation: return QMessageBox::Warning;
    case document::AlertIcon::Question: return QMessageBox::Question;
    case document::AlertIcon::Stop: return QMessageBox::Critical;
    case document::AlertIcon::Information: return QMessageBox::Information;
    case document::AlertIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

bool isMask(const QString& name)
{
    return name.contains('*') || name.contains('?');
}

// The file selector: a mask typed or proposed as the name filters the list by it,
// instead of coming back as a file name with a star in it.
class FileSelector final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QString name = QFileInfo(selectedFiles().value(0)).fileName();
        if (isMask(name)) {
            setNameFilter(name);
            return;
        }
        QFileDialog::accept();
    }
};

// Splits the pattern into its folder and its mask ("/a/b/*.kal" -> "/a/b", "*.kal").
std::pair<QString, QString> splitPattern(const std::string& pattern)
{
    const QString text = toQt(pattern);
    const qsizetype slash = std::max(text.lastIndexOf('/'), text.lastIndexOf('\\'));
    if (slash < 0) return {QDir::currentPath(), text};
    QString folder = text.left(slash);
    if (folder.isEmpty()) folder = QStringLiteral("/");
    return {folder, text.mid(slash + 1)};
}

}  // namespace

int showAlertBox(const std::string& title, document::AlertIcon icon, const std::string& text,
                 int defaultButton, const std::string& buttons)
{
    QMessageBox box(iconFor(icon), toQt(title), toQt(text).left(MaxAlertLength).replace('|', '\n'));
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> added;
    for (const QString& caption : toQt(buttons).split('|'))
        added.push_back(box.addButton(caption, QMessageBox::ActionRole));
    if (defaultButton >= 1 && defaultButton <= int(added.size()))
        box.setDefaultButton(static_cast<QPushButton*>(added[std::size_t(defaultButton - 1)]));
    // Without an escape button the box can only be left through one of its buttons.
    box.exec();
    const auto chosen = std::find(added.begin(), added.end(), box.clickedButton());
    if (chosen == added.end()) return defaultButton;
    return int(chosen - added.begin()) + 1;
}

std::string showFileSelector(const std::string& pattern, const std::string& proposal,
                             document::FilePurpose purpose)
{
    const auto [folder, mask] = splitPattern(pattern);
    FileSelector dialog(nullptr, QStringLiteral("Fileselect"), folder, mask);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new GermanFileDetails(&dialog));
    dialog.setFileMode(QFileDialog::AnyFile);
    const bool saving = purpose == document::FilePurpose::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setLabelText(QFileDialog::Accept,
                        saving ? QStringLiteral("Speichern") : QStringLiteral("Öffnen"));
    const QString proposed = toQt(proposal);
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::string{} : fromQt(QDir::toNativeSeparators(chosen.first()));
}

}  // namespace ui
