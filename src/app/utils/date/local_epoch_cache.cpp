#include "app/utils/date/local_epoch_cache.h"

#include "app/utils/clock/clock.h"

#include <QDate>
#include <QTime>

#include <array>
#include <ctime>

namespace tavrin {

namespace {

constexpr qint64 msPerDay = 86'400'000;
constexpr qint64 msPerHour = 3'600'000;
// The zone is probed this far either side of an instant; the span kept is
// narrower, so that a local time converted inside it is at least two hours
// from any change of offset (no gap, no repeated hour can reach it).
constexpr qint64 probeMs = 6 * msPerHour;
constexpr qint64 spanMs = 4 * msPerHour;
constexpr qint64 zoneCheckMs = 1000;

// The wall-clock reading of a local time in milliseconds, counted like the
// epoch: what Qt keeps for a local time before it asks for the offset.
std::optional<qint64> wallMs(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    if (!date.isValid() || !clock.isValid())
        return std::nullopt;
    return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * msPerDay + clock.msecsSinceStartOfDay();
}

// The system zone's offset at the instant. localtime_r uses the zone data
// already loaded and does not check the zone file again; checkZone() makes
// it reload.
std::optional<qint64> systemOffsetMs(qint64 epochMs)
{
#if defined(Q_OS_UNIX)
    const qint64 seconds = epochMs >= 0 ? epochMs / 1000 : -((-epochMs + 999) / 1000);
    const std::time_t instant = std::time_t(seconds);
    std::tm local{};
    if (!localtime_r(&instant, &local))
        return std::nullopt;
    return qint64(local.tm_gmtoff) * 1000;
#else
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(epochMs, Qt::LocalTime);
    if (!local.isValid())
        return std::nullopt;
    return qint64(local.offsetFromUtc()) * 1000;
#endif
}

} // namespace

LocalEpochCache::LocalEpochCache(const Clock *clock) : clock_(clock) {}

LocalEpochCache &LocalEpochCache::shared()
{
    static LocalEpochCache cache;
    return cache;
}

void LocalEpochCache::zoneChanged()
{
    checkedAtMs_.reset();
    checkZone();
}

void LocalEpochCache::checkZone()
{
    const qint64 now = (clock_ ? *clock_ : Clock::current()).nowMs();
    // A clock set back counts as due too, so a check is never put off.
    if (checkedAtMs_ && now >= *checkedAtMs_ && now - *checkedAtMs_ < zoneCheckMs)
        return;
    checkedAtMs_ = now;
#if defined(Q_OS_UNIX)
    tzset(); // reads TZ and, without it, the zone file when it changed
#endif
    spanOffsetMs_.reset();
}

std::optional<qint64> LocalEpochCache::cachedOffset(qint64 epochMs) const
{
    if (spanOffsetMs_ && epochMs >= spanStartMs_ && epochMs <= spanEndMs_)
        return spanOffsetMs_;
    return std::nullopt;
}

qint64 LocalEpochCache::learnOffset(qint64 epochMs)
{
    const std::optional<qint64> offset = systemOffsetMs(epochMs);
    if (!offset) {
        spanOffsetMs_.reset();
        return QDateTime::fromMSecsSinceEpoch(epochMs, Qt::LocalTime).offsetFromUtc() * qint64(1000);
    }
    const bool steady = systemOffsetMs(epochMs - probeMs) == offset && systemOffsetMs(epochMs + probeMs) == offset;
    if (steady) {
        spanOffsetMs_ = offset;
        spanStartMs_ = epochMs - spanMs;
        spanEndMs_ = epochMs + spanMs;
    }
    return *offset;
}

qint64 LocalEpochCache::offsetMs(qint64 epochMs)
{
    checkZone();
    if (const std::optional<qint64> offset = cachedOffset(epochMs))
        return *offset;
    return learnOffset(epochMs);
}

qint64 LocalEpochCache::epochMs(const QDateTime &time)
{
    // Other specs convert without the zone; an invalid time (one in the
    // spring gap among them) is Qt's to answer.
    if (time.timeSpec() != Qt::LocalTime || !time.isValid())
        return time.toMSecsSinceEpoch();
    checkZone();
    const std::optional<qint64> wall = wallMs(time);
    if (wall && spanOffsetMs_) {
        const qint64 candidate = *wall - *spanOffsetMs_;
        if (cachedOffset(candidate))
            return candidate;
    }
    const qint64 exact = time.toMSecsSinceEpoch();
    learnOffset(exact);
    return exact;
}

QString LocalEpochCache::localText(qint64 epochMs, QStringView format)
{
    // The wall clock read as if it were UTC gives the local fields without
    // Qt asking the zone again.
    const qint64 offset = offsetMs(epochMs);
    return QDateTime::fromMSecsSinceEpoch(epochMs + offset, Qt::UTC).toString(format);
}

} // namespace tavrin
