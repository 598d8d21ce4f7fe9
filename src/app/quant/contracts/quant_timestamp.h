#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// Date-times of the quant contracts. A timestamp names one instant, so its
// text carries its zone: "Z" or an offset. A text without a zone designator
// does not say which instant it means and is refused on every machine,
// whatever the machine's time zone (reading it as local time would make a
// file pass on a UTC machine and fail elsewhere).
class QuantTimestamp {
public:
    // The instant of an ISO 8601 date and time with a zone designator, in
    // microseconds since 1970-01-01T00:00:00Z: YYYY-MM-DD, "T" (or "t" or a
    // space), HH:MM with optional :SS and a fraction after "." or ",", then
    // "Z", "z" or an offset +HH:MM, +HHMM or +HH (or with "-"). Fields out
    // of their calendar range carry over (30 February is 1 March).
    // Nothing for any other text.
    static std::optional<qint64> instant(QStringView text);

    // The contract's calendar timestamp: the text has at least 19
    // characters, names an instant in the years 1 to 9999, and that instant
    // written in UTC as YYYY-MM-DDTHH:MM:SS is its first 19 characters. So
    // impossible dates, hour 24, offsets other than zero and date-only
    // texts fail.
    static bool isCalendarTimestamp(QStringView text);
    // The instant of a text that isCalendarTimestamp accepts; nothing for
    // any other (the fixed form is read once for both answers).
    static std::optional<qint64> calendarInstant(QStringView text);

    // Writes the instant's UTC date and time as YYYY-MM-DDTHH:MM:SS into
    // the 19 units of out. False, with out left unspecified, for an instant
    // outside the years 1 to 9999.
    static bool writeUtcSeconds(qint64 micros, char16_t *out);
};

} // namespace tavrin
