/*
 * Finds the period of a run's bars, lists the longer periods it can be charted in, and folds
 * candles into buckets of such a period. Two templates carry the logic: replaySourcePeriodOver
 * takes a reader of opens, so bar lists and candle lists share it, and foldInto serves both candle
 * types. aggregate is foldInto run over a whole list, so a chart grown candle by candle through
 * foldReplayCandle matches one folded at once.
 */
#include "app/quant/presentation/replay/replay_chart_periods.h"

#include "app/quant/presentation/replay/replay_instant.h"

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kMinute = 60000;
constexpr int kStandardMinutes[] = {1, 3, 5, 10, 15, 30, 60, 120, 240, 360, 720, 1440};

// Whole milliseconds, the fraction dropped toward the past.
std::optional<qint64> floorMs(const std::optional<qint64> &micros)
{
    return micros ? std::optional<qint64>(replayFloorMs(*micros)) : std::nullopt;
}

} // namespace

namespace {

// The period over the first bar's open and close and a reader of each
// bar's open.
template <typename OpenMs>
qint64 replaySourcePeriodOver(size_t count, std::optional<qint64> open, std::optional<qint64> close, const OpenMs &openMs)
{
    if (count == 0)
        return 0;
    // A close equal to or before the open says nothing about the period and falls through to the
    // steps between opens.
    if (open && close && *close > *open)
        return *close - *open;
    qint64 smallest = 0;
    std::optional<qint64> previous = open;
    for (size_t i = 1; i < count; ++i) {
        const std::optional<qint64> current = openMs(i);
        // Opens at 0, 180000 and 240000 give 60000: a gap only lengthens a step, so the smallest
        // one counts. A smallest of 0 means no step was found yet; repeated and backward opens are
        // passed over.
        if (previous && current && *current > *previous && (smallest == 0 || *current - *previous < smallest))
            smallest = *current - *previous;
        // Moved on even when the current open is missing, so no step is measured across a bar
        // without one.
        previous = current;
    }
    return smallest;
}

} // namespace

qint64 replaySourcePeriodMs(const ReplayBarList &bars)
{
    if (bars.empty())
        return 0;
    return replaySourcePeriodOver(bars.size(), floorMs(bars.front().openMicros), floorMs(bars.front().closeMicros),
                          [&](size_t i) { return floorMs(bars[i].openMicros); });
}

qint64 replaySourcePeriodMs(const KLineList &candles, std::optional<qint64> firstCloseMs)
{
    if (candles.empty())
        return 0;
    return replaySourcePeriodOver(candles.size(), candles.front()->time, firstCloseMs,
                          [&](size_t i) { return std::optional<qint64>(candles[i]->time); });
}

std::vector<std::pair<QString, QString>> replayChartPeriods(qint64 sourcePeriodMs)
{
    std::vector<std::pair<QString, QString>> periods{{QString::number(sourcePeriodMs), replayPeriodLabel(sourcePeriodMs)}};
    // Keeps a source period of 0 out of the modulo below; the list then holds the source entry
    // alone.
    if (sourcePeriodMs < 1)
        return periods;
    for (const int minutes : kStandardMinutes) {
        const qint64 period = minutes * kMinute;
        // For a source of 180000 (3 minutes), 5 and 10 minutes are left out and 15 is offered,
        // since 900000 / 180000 is whole. With an uneven multiple, a source bar could straddle two
        // buckets.
        if (period > sourcePeriodMs && period % sourcePeriodMs == 0)
            periods.emplace_back(QString::number(period), replayPeriodLabel(period));
    }
    return periods;
}

QString replayPeriodLabel(qint64 periodMs)
{
    // Has to come before the loop, because 0 is divisible by the first unit and would read as
    // "0d".
    if (periodMs == 0)
        return u"原始"_s;
    static const std::pair<qint64, QStringView> units[] = {
        {86400000, u"d"}, {3600000, u"h"}, {60000, u"m"}, {1000, u"s"}};
    // The units run from largest to smallest and the first that divides wins: 5400000 is no whole
    // number of days or hours, so it becomes "90m".
    for (const auto &[unit, suffix] : units)
        if (periodMs % unit == 0)
            return QString::number(periodMs / unit) + suffix.toString();
    return QString::number(periodMs) + u"ms"_s;
}

namespace {

KLineEntity bucketOf(const KLineEntity &candle, qint64 start)
{
    return KLineEntity::fromCustom(start, candle.open, candle.high, candle.low, candle.close, candle.vol, candle.amount);
}

ReplayCandle bucketOf(const ReplayCandle &candle, qint64 start)
{
    // The copy brings the first candle's open, which later folding leaves alone; only the time
    // moves to the bucket start.
    ReplayCandle bucket = candle;
    bucket.time = start;
    return bucket;
}

template <typename Candle>
void foldInto(std::vector<Candle> &buckets, const Candle &candle, qint64 periodMs)
{
    // Integer division drops the remainder: time 420000 in a period of 300000 starts at 300000.
    // With period 0 each candle keeps its own time, so only neighbours of equal time merge.
    const qint64 start = periodMs == 0 ? candle.time : candle.time / periodMs * periodMs;
    if (!buckets.empty() && buckets.back().time == start) {
        Candle &last = buckets.back();
        last.high = std::max(last.high, candle.high);
        last.low = std::min(last.low, candle.low);
        last.close = candle.close;
        last.vol += candle.vol;
        // One candle without an amount clears the sum, and it stays cleared for the rest of the
        // bucket, so a partial sum is not shown as the total.
        last.amount = last.amount && candle.amount ? std::optional<double>(*last.amount + *candle.amount) : std::nullopt;
        return;
    }
    buckets.push_back(bucketOf(candle, start));
}

template <typename Candle>
std::vector<Candle> aggregate(std::span<const Candle> candles, qint64 periodMs)
{
    std::vector<Candle> buckets;
    // One bucket per period at most, and at most one per candle.
    if (periodMs > 0 && !candles.empty() && candles.back().time >= candles.front().time)
        buckets.reserve(std::min<size_t>(candles.size(), size_t((candles.back().time - candles.front().time) / periodMs) + 2));
    for (const Candle &candle : candles)
        foldInto(buckets, candle, periodMs);
    return buckets;
}

} // namespace

void foldReplayCandle(std::vector<KLineEntity> &buckets, const KLineEntity &candle, qint64 periodMs)
{
    foldInto(buckets, candle, periodMs);
}

void foldReplayCandle(std::vector<ReplayCandle> &buckets, const ReplayCandle &candle, qint64 periodMs)
{
    foldInto(buckets, candle, periodMs);
}

ReplayCandle replayCandleOf(const KLineEntity &candle)
{
    return {candle.time, candle.open, candle.high, candle.low, candle.close, candle.vol, candle.amount};
}

KLineEntity replayChartCandleOf(const ReplayCandle &candle)
{
    return KLineEntity::fromCustom(candle.time, candle.open, candle.high, candle.low, candle.close, candle.vol,
                                   candle.amount);
}

std::vector<KLineEntity> aggregateReplayChart(std::span<const KLineEntity> candles, qint64 periodMs)
{
    return aggregate(candles, periodMs);
}

std::vector<ReplayCandle> aggregateReplayChart(std::span<const ReplayCandle> candles, qint64 periodMs)
{
    return aggregate(candles, periodMs);
}

} // namespace tavrin
