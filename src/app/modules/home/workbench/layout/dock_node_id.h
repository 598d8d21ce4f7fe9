#pragma once

#include <QString>

namespace tavrin {

// A fresh id for a new split or tab group: "dock-", the current time in
// microseconds since the Unix epoch, "-" and a process-wide counter that
// moves on every call, so two calls never give the same id.
QString createDockNodeId();

} // namespace tavrin
