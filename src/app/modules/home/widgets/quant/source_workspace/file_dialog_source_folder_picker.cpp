/*
 * Opens a folder dialog starting at the user's documents folder, waits in a coroutine for it to
 * finish, and returns the first selected path or nothing.
 */
#include "app/modules/home/widgets/quant/source_workspace/file_dialog_source_folder_picker.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QStandardPaths>

namespace tavrin {

QCoro::Task<std::optional<QString>> FileDialogSourceFolderPicker::pickFolder(QString title)
{
    QPointer<QFileDialog> dialog(new QFileDialog(context_ ? context_->window() : nullptr, fullDesktopText(title)));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const std::optional<int> result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    // The dialog belongs to the context's window and can be destroyed during the wait, so the
    // guarded pointer is tested before anything reads the dialog.
    if (!dialog || !result || *result != QDialog::Accepted)
        co_return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.first();
}

} // namespace tavrin
