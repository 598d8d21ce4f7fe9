#pragma once

#include <QString>

#include <QCoroTask>

namespace tavrin {

// Starts work that nobody awaits: it runs until its first wait at once,
// then on by itself, and frees itself when it ends. A failure cannot reach
// a caller, so it is logged as an error that begins with `what` (a short
// text naming the work, such as "chat frame handling"); work called off
// because what it was for has ended is noted below the console's level.
void startDetached(QCoro::Task<void> work, QString what);

} // namespace tavrin
