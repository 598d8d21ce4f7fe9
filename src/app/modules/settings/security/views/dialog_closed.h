#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

namespace tavrin {

// Opens the dialog (without a nested event loop) and completes once it has
// closed, by any way; the dialog is deleted after the caller has read it.
QCoro::Task<QPointer<QDialog>> openUntilClosed(QDialog *dialog);

} // namespace tavrin
