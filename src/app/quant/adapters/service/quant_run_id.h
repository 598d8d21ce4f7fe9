#pragma once

#include <QString>

namespace tavrin {

// A new run id: "run:", the current time in microseconds since the epoch,
// ":" and a random integer from the system's secure generator, at least 0
// and below 2147483647.
QString quantNewRunId();

// Whether the text has the form "^run:[0-9]+:[0-9]+$".
bool isQuantRunId(const QString &text);

} // namespace tavrin
