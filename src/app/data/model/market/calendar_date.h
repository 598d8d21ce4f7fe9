#pragma once

#include <QDateTime>
#include <QStringView>

namespace tavrin {

class ModelReader;

// The date of an older calendar entry: a "yyyy-MM-dd" text standing for
// midnight at UTC-5 that day, given in local time. A missing value or any
// other text fails the read (FormatException).
QDateTime readCalendarDate(const ModelReader &reader, QStringView key);

} // namespace tavrin
