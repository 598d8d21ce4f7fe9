#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tavrin {

// The texts of the tokens of formats, joined in order, for time in its own
// zone (local or UTC, as the date-time says). A whole list entry is a token
// ("yyyy", "yy", "mm", "m", "MM", "M", "dd", "d", "w", "W", "WW", "DD", "D",
// "HH", "H", "hh", "h", "am", "nn", "n", "ss", "s", "SSS", "S", "uuu", "u",
// "z", "Z"; case-sensitive); any other entry is copied unchanged, so "-",
// ":" and " " act as separators. "mm" is the month and "nn" the minute.
// Qt date-times carry milliseconds, so the microsecond tokens give 0.
QString dateFormat(const QDateTime &time, const QStringList &formats);

} // namespace tavrin
