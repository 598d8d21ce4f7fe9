#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

namespace tavrin {

// Waits for the work and ends normally whatever it throws: for work whose
// failure was reported already (a notice) or is meant to pass unnoticed.
// The failure is logged at debug level as `what` followed by its text.
QCoro::Task<void> awaitQuietly(QCoro::Task<void> work, QString what);
// The same for work started here, which may also fail as it starts.
QCoro::Task<void> awaitQuietly(std::function<QCoro::Task<void>()> work, QString what);

} // namespace tavrin
