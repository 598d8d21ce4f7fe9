#include "app/modules/market/widgets/kline/controllers/local_epoch_cache.h"

#include <QDate>
#include <QTime>

#include <array>
#include <chrono>
#include <ctime>

namespace tavrin {

namespace {

constexpr qint64 msPerDay = 86'400'000;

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

#if defined(Q_OS_UNIX)
// Whether the system zone's offset is offsetMs at the instant and three
// hours either side of it. Reading the zone this way uses the zone data
// already loaded, without checking the zone file again.
bool steadyOffsetAround(qint64 epochMs, qint64 offsetMs)
{
    constexpr qint64 margin = 3 * 3'600'000;
    for (const qint64 at : std::array{epochMs - margin, epochMs, epochMs + margin}) {
        const qint64 seconds = at >= 0 ? at / 1000 : -((-at + 999) / 1000);
        const std::time_t instant = std::time_t(seconds);
        std::tm local{};
        if (!localtime_r(&instant, &local) || qint64(local.tm_gmtoff) * 1000 != offsetMs)
            return false;
    }
    return true;
}
#endif

} // namespace

qint64 LocalEpochCache::epochMs(const QDateTime &time)
{
    // Other specs convert without the zone file; an invalid time (one in
    // the spring gap among them) is Qt's to answer.
    if (time.timeSpec() != Qt::LocalTime || !time.isValid())
        return time.toMSecsSinceEpoch();
    const std::optional<qint64> wall = wallMs(time);
#if defined(Q_OS_UNIX)
    if (wall && offsetMs_ && steadyOffsetAround(*wall - *offsetMs_, *offsetMs_))
        return *wall - *offsetMs_;
#endif
    const qint64 exact = time.toMSecsSinceEpoch();
    if (wall)
        offsetMs_ = *wall - exact;
    else
        offsetMs_.reset();
    return exact;
}

} // namespace tavrin
