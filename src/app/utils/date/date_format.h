#pragma once

#include <QDateTime>
#include <QString>

namespace tavrin {

// Date and time texts of records, lists and messages. Patterns are fixed
// and numeric, written with Western digits in every language; "now" is the
// current time of `Clock::current()`.

// "d/MM/yyyy HH:mm:ss" (5 March 2024, 14:07:09 -> "5/03/2024 14:07:09").
QString formatDateUS(const QDateTime &time);

// The age of the time in whole years (365 days), months (30 days), days,
// hours or minutes, each a number, a blank and the translated unit
// ("timeAgo_year" ... "timeAgo_minute"); below one minute, and for a time
// in the future, the translation of "timeAgo_just".
QString timeAgo(const QDateTime &time);

struct RelativeTimeOptions {
    bool longShowTime = true;
    bool relativeModel = true;
    // The short form is always asked for with this set.
    bool sortShowTime = false;
};

// The time written in a pattern chosen by the options and, in the short
// form, by its age in whole days: "yyyy-MM-dd HH:mm:ss" without the
// relative model, "yyyy/MM/dd HH:mm" in the long form, else "yyyy/MM/dd"
// (more than 365 days), "MM/dd" (2 to 365), "HH:mm yesterday" (1) or
// "HH:mm" (today or in the future).
QString formattedRelativeTime(const QDateTime &time, RelativeTimeOptions options = {});

} // namespace tavrin
