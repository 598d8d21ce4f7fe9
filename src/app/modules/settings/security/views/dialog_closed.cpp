#include "app/modules/settings/security/views/dialog_closed.h"

#include <QCoroSignal>

namespace tavrin {

QCoro::Task<QPointer<QDialog>> openUntilClosed(QDialog *dialog)
{
    // Deleted later, not on close: the signal wait resumes in a queued
    // call, which a deletion on close would discard.
    const QPointer<QDialog> open = dialog;
    open->open();
    co_await qCoro(open.data(), &QDialog::finished);
    if (open)
        open->deleteLater();
    co_return open;
}

} // namespace tavrin
