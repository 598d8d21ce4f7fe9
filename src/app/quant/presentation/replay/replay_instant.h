#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// The instant of an ISO 8601 date-time in microseconds since the epoch. A
// text without a zone designator is read as UTC: the engine's instants are
// UTC, and reading such a text as local time would match them only on a
// machine that runs in UTC. Nothing for a text that is no date-time.
std::optional<qint64> replayInstantMicros(QStringView text);

// Whole milliseconds of an instant in microseconds, rounded toward the past.
constexpr qint64 replayFloorMs(qint64 micros)
{
    return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
}

// The same instant in nanoseconds as exact decimal text (microseconds times
// 1000), the form in which the engine's "timestamp_ns" values are keyed.
// FormatException "Invalid date format: " and the text otherwise.
QString replayInstantNanosText(QStringView text);
// An instant in microseconds in nanoseconds as exact decimal text.
QString replayNanosText(qint64 micros);
// The instant in microseconds whose replayNanosText is exactly the text,
// or nothing.
std::optional<qint64> replayMicrosOfNanosText(QStringView text);

} // namespace tavrin
