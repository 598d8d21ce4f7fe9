#pragma once

#include <QString>

namespace tavrin {

// A fresh document identity: "project_" + the current time in microseconds
// since the epoch + "_" + a number below 2^30 from the system's secure
// generator, both in decimal.
QString newCompositionProjectId();

} // namespace tavrin
