/*
 * Lets the user pick an image through a dialog opened without blocking: the coroutine suspends
 * until the dialog finishes, then returns the chosen path or an empty string.
 */
#include "app/modules/settings/personal/views/file_dialog_image_picker.h"

#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/utils/media_cache/media_cache.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace tavrin {

QString FileDialogImagePicker::imageFilter()
{
    return QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)");
}

QCoro::Task<QString> FileDialogImagePicker::pickImage()
{
    // The dialog deletes itself on close and may also go with its parent window, so it is held by
    // a QPointer that turns null and is checked after the wait.
    QPointer<QFileDialog> dialog = new QFileDialog(WidgetAccountFlowNavigation::mainWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(imageFilter());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const std::optional<int> result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    // Cancelling, a vanished dialog and a missing result all end as an empty path, so callers have
    // one case to handle.
    if (!dialog || !result || *result != QDialog::Accepted)
        co_return QString();
    const QStringList files = dialog->selectedFiles();
    co_return files.isEmpty() ? QString() : files.first();
}

QCoro::Task<QString> FileDialogImagePicker::prepareImage(QString path)
{
    co_return co_await compressImage(std::move(path));
}

} // namespace tavrin
