#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

class Clock;

// The one place where instants meet the local wall clock. Models keep
// times as instants (milliseconds since the epoch, UTC); they become local
// only where a text is shown, and that goes through here.
//
// Qt recomputes the UTC offset of a local time through the C library on
// every call, which checks the zone file again each time: that is most of
// the cost of a live feed's times. The cache keeps one span of instants over
// which the system zone keeps one offset (the offset is the same six hours
// before and after the instant the span was found from) and answers inside
// it from memory; any other time goes through the C library or Qt.
//
// A change of the system zone while running is noticed: at most once a
// second of the clock's time the zone is read again and the span dropped,
// and zoneChanged() does the same at once (for the system's change notice).
// Not thread-safe: use it from one thread (the UI thread for shared()).
class LocalEpochCache {
public:
    // clock paces the zone check; nullptr follows Clock::current().
    explicit LocalEpochCache(const Clock *clock = nullptr);

    // The cache of the process.
    static LocalEpochCache &shared();

    // Milliseconds since the epoch of a date and time, exactly as
    // QDateTime::toMSecsSinceEpoch answers.
    qint64 epochMs(const QDateTime &time);
    // The system zone's offset from UTC at the instant, in milliseconds.
    qint64 offsetMs(qint64 epochMs);
    // The instant's local wall-clock reading in a QDateTime::toString
    // format, as QDateTime::fromMSecsSinceEpoch(epochMs, Qt::LocalTime)
    // .toString(format) gives it, for formats without a zone designator
    // (t, tt, ttt, tttt).
    QString localText(qint64 epochMs, QStringView format);

    // Forgets what the cache knows of the zone and reads it again.
    void zoneChanged();

private:
    void checkZone();
    std::optional<qint64> cachedOffset(qint64 epochMs) const;
    qint64 learnOffset(qint64 epochMs);

    const Clock *clock_;
    std::optional<qint64> checkedAtMs_;
    // Instants in [spanStartMs_, spanEndMs_] have the offset spanOffsetMs_.
    std::optional<qint64> spanOffsetMs_;
    qint64 spanStartMs_ = 0;
    qint64 spanEndMs_ = 0;
};

} // namespace tavrin
