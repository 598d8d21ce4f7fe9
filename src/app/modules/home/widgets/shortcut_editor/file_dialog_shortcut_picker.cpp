/*
 * Shows a file dialog to choose where to save or what to open, and gives back the path, or nothing
 * if the user backs out. Both picks build a fresh dialog with the same helper and then await its
 * finish in run, so the caller's coroutine pauses while the application keeps handling events.
 */
#include "app/modules/home/widgets/shortcut_editor/file_dialog_shortcut_picker.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QStandardPaths>

namespace tavrin {

namespace {

QFileDialog *makeDialog(QWidget *context, const QString &title, const QString &extension, bool save)
{
    auto *dialog = new QFileDialog(context ? context->window() : nullptr, title);
    // The dialog deletes itself once closed, so nothing here deletes it, and run has to watch it
    // through a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("JSON (*.%1)").arg(extension));
    // A name typed without the extension gets it, before the dialog's own
    // question about replacing a file.
    dialog->setDefaultSuffix(extension);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}

QCoro::Task<std::optional<QString>> run(QFileDialog *opened)
{
    QPointer<QFileDialog> dialog(opened);
    dialog->open();
    const std::optional<int> result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    // The parent window may take the dialog with it during the wait, so the pointer is tested
    // before selectedFiles is called on it.
    if (!dialog || !result || *result != QDialog::Accepted)
        co_return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        co_return std::nullopt;
    co_return files.first();
}

} // namespace

QCoro::Task<std::optional<QString>> FileDialogShortcutPicker::pickSavePath(QString title, QString suggestedName,
                                                                           QString extension)
{
    QFileDialog *dialog = makeDialog(context_, title, extension, true);
    dialog->selectFile(suggestedName);
    co_return co_await run(dialog);
}

QCoro::Task<std::optional<QString>> FileDialogShortcutPicker::pickOpenPath(QString title, QString extension)
{
    co_return co_await run(makeDialog(context_, title, extension, false));
}

} // namespace tavrin
