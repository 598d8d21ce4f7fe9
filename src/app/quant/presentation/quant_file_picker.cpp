/*
 * Builds Qt file dialogs for opening, saving and choosing a folder, and hands each to one shared
 * coroutine that shows it, waits for it to finish and turns the outcome into a path or nothing.
 * Callers get their picker from current(), which prefers a registered one over the built-in one.
 * The dialog is configured in full before the wait starts, and the context widget is not touched
 * after that.
 */
#include "app/quant/presentation/quant_file_picker.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/container/dependency_container.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace tavrin {

namespace {

QCoro::Task<std::optional<QString>> runDialog(QFileDialog *dialog)
{
    // The dialog may be a child of the caller's window and die with it during the wait, so after
    // resuming it is reached through this guard and not through the raw pointer.
    QPointer<QFileDialog> guard(dialog);
    // The selection is read after the dialog has closed, so closing must not delete it;
    // deleteLater() below does that instead.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    const std::optional<int> result = co_await qCoro(dialog, &QFileDialog::finished);
    if (!guard)
        co_return std::nullopt;
    const QStringList chosen = guard->selectedFiles();
    // An accepted dialog with an empty selection counts as cancelled, which also keeps first()
    // below from running on an empty list.
    const bool accepted = result && *result == QDialog::Accepted && !chosen.isEmpty();
    guard->deleteLater();
    if (!accepted)
        co_return std::nullopt;
    co_return chosen.first();
}

// One extension, or several separated by blanks ("png jpg jpeg").
QString filterOf(const QString &extension)
{
    // "png jpg" becomes the patterns *.png and *.jpg, and the filter text "PNG JPG (*.png *.jpg)".
    // Repeated blanks add no empty pattern.
    QStringList patterns;
    for (const QString &one : extension.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        patterns << QStringLiteral("*.") + one;
    return QStringLiteral("%1 (%2)").arg(extension.toUpper(), patterns.join(QLatin1Char(' ')));
}

} // namespace

std::shared_ptr<QuantFilePicker> QuantFilePicker::current()
{
    // Looked up anew on each call, so a picker registered later still takes effect.
    if (std::shared_ptr<QuantFilePicker> registered = DependencyContainer::instance().tryFind<QuantFilePicker>())
        return registered;
    static const std::shared_ptr<QuantFilePicker> native = std::make_shared<NativeQuantFilePicker>();
    return native;
}

QCoro::Task<std::optional<QString>> NativeQuantFilePicker::openFile(QWidget *context, QString extension)
{
    auto *dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(filterOf(extension));
    co_return co_await runDialog(dialog);
}

QCoro::Task<std::optional<QString>> NativeQuantFilePicker::saveFile(QWidget *context, QString title,
                                                                    QString proposedName, QString extension)
{
    auto *dialog = new QFileDialog(context ? context->window() : nullptr, fullDesktopText(title));
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(filterOf(extension));
    // Qt appends this when the typed name has no suffix: "report" with "csv" gives "report.csv".
    dialog->setDefaultSuffix(extension);
    dialog->selectFile(proposedName);
    co_return co_await runDialog(dialog);
}

QCoro::Task<std::optional<QString>> NativeQuantFilePicker::chooseDirectory(QWidget *context, QString title)
{
    auto *dialog = new QFileDialog(context ? context->window() : nullptr, fullDesktopText(title));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    co_return co_await runDialog(dialog);
}

} // namespace tavrin
