/*
 * Derives what the replay shows at its present position from the candle list, fills, logs and
 * results. Candles pass from the visible prefix to the chart's buckets and on to the prepared
 * indicator list, each stage calling the one before. The chart and indicator stages keep their
 * work in caches reached through pointers, so these const methods still change state. Account and
 * result views read a running execution's snapshot when it matches, and otherwise the performance
 * sample at the visible count.
 */
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller_parts.h"

#include "app/quant/presentation/replay/quant_replay_result_view.h"
#include "app/quant/presentation/replay/replay_chart_periods.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "candlegraph/utils/chart_study_calculator.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The terrain window starts 255 below the visible count, so 300 visible bars give the range 45 to
// 300, while 100 give 0 to 100.
constexpr int kTerrainBars = 256;

QString utcLogTime(qint64 ms)
{
    return quantReplayLogTime(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODate));
}

} // namespace

BacktestReplayController::CandleSpan BacktestReplayController::visibleCandles() const
{
    const KLineList &list = candles();
    return {list.data(), size_t(std::clamp(visibleCount(), 0, int(list.size())))};
}

// Without aggregation this is the visible prefix of the loaded list. With it, the span views the
// cache's result list, which a later call at another count, list or period can invalidate.
BacktestReplayController::CandleSpan BacktestReplayController::chartCandles() const
{
    ChartCache &cache = *chartCache_;
    const CandleSpan visible = visibleCandles();
    const qint64 period = effectiveChartPeriodMs();
    if (!chartAggregated())
        return visible;
    if (cache.source != ohlcData_ || cache.period != period) {
        // Indexed once per list and period, on the load's worker unless it
        // is still under way.
        cache.source = ohlcData_;
        cache.period = period;
        cache.index = chartIndexes_->madeFor(ohlcData_, period);
        if (!cache.index)
            cache.index = std::make_shared<const ReplayBucketIndex>(ReplayCandleFigures(candles()).view(), period);
        const std::vector<ReplayCandle> &folded = cache.index->buckets();
        // A new list: the preparation of the old one's buckets, held by
        // identity, stays valid for it alone.
        cache.buckets = std::make_shared<KLineList>(folded.size());
        KLineList &buckets = *cache.buckets;
        // A list made by size alone holds null pointers, so the candle objects must exist before
        // the loop assigns through them.
        fillWithNewCandles(buckets);
        for (size_t i = 0; i < folded.size(); ++i)
            *buckets[i] = replayChartCandleOf(folded[i]);
        cache.count = -1;
        cache.result.clear();
    }
    const int count = int(visible.size());
    if (cache.count == count && cache.revision == revision_)
        return cache.result;
    cache.count = count;
    cache.revision = revision_;
    if (count == 0) {
        cache.result.clear();
        return cache.result;
    }
    // With buckets of five candles, 12 visible ones end in bucket 2: entries 0 and 1 are whole
    // buckets and the third is folded from candles 10 and 11. At 15 the third becomes the listed
    // bucket itself. A jump back trims the list to the new last bucket.
    const size_t last = cache.index->bucketOf(size_t(count - 1));
    // The whole buckets before the last are kept as they are (the very
    // objects, so the indicator preparation sees them unchanged); only the
    // end of the list moves.
    cache.result.resize(std::min(cache.result.size() ? cache.result.size() - 1 : 0, last));
    const KLineList &buckets = *cache.buckets;
    cache.result.insert(cache.result.end(), buckets.begin() + qsizetype(cache.result.size()),
                        buckets.begin() + qsizetype(last));
    // Reusing the listed object at a bucket's end lets indicatorCandles recognise it by pointer. A
    // partial bucket gets a new candle, which leaves the shared buckets untouched.
    if (cache.index->endsWhole(size_t(count)))
        cache.result.push_back(buckets[last]);
    else
        cache.result.push_back(
            std::make_shared<KLineEntity>(replayChartCandleOf(cache.index->partial(candles(), size_t(count)))));
    return cache.result;
}

// An unaggregated chart takes a prefix of the whole prepared list, while an aggregated one also
// needs values for a last bucket that may be partial.
BacktestReplayController::CandleSpan BacktestReplayController::indicatorCandles() const
{
    const FinancialChartSettings settings = chartSettings();
    const bool aggregated = chartAggregated();
    // This must run before chartCache_ is read below, as it brings the buckets and result up to
    // the present list, period and cursor.
    const CandleSpan chart = chartCandles();
    IndicatorCache &cache = *indicatorCache_;
    const KLineListPtr &whole = aggregated ? chartCache_->buckets : ohlcData_;
    const quint64 installation = ChartStudyCalculator::current().installation();
    // The replay's candles never change once listed: they are compared by
    // identity. A long list is prepared on a worker: until it lands (the
    // indicator data notifies), the chart shows the candles without
    // values, as while the engine computes them.
    if (!cache.wholePrepared || cache.whole != whole || cache.parameters != settings.parameters()
        || cache.maPeriods != settings.maPeriods() || cache.installation != installation) {
        // The prepared end was built upon the old whole list, so it goes too. While no prepared
        // list is ready, wholePrepared stays null and the next call asks again.
        cache.prepared.reset();
        cache.wholePrepared = wholeIndicators_->prepareListedAside(whole, *settings.parameters(), settings.maPeriods());
        cache.whole = whole;
        cache.parameters = settings.parameters();
        cache.maPeriods = settings.maPeriods();
        cache.installation = installation;
        if (!cache.wholePrepared)
            return chart;
    }
    if (!aggregated)
        return {cache.wholePrepared->data(), std::min(cache.wholePrepared->size(), chart.size())};
    if (!cache.prepared || cache.count != visibleCount() || cache.revision != revision_) {
        // Every chart entry but the last is a whole bucket, the very object
        // listed; the last is one too when the cursor ends its bucket.
        const KLineList &result = chartCache_->result;
        const KLineList &buckets = *chartCache_->buckets;
        // With three entries and a partial last one, shared is 2; when the last is buckets[2]
        // itself, shared is 3. The size check must come before the index into buckets.
        size_t shared = result.empty() ? 0 : result.size() - 1;
        if (!result.empty() && result.size() <= buckets.size() && result.back() == buckets[result.size() - 1])
            shared = result.size();
        cache.prepared =
            indicatorData_->prepareListedAfter(*wholeIndicators_, shared, result, *settings.parameters(), settings.maPeriods());
        cache.count = visibleCount();
        cache.revision = revision_;
    }
    return {cache.prepared->data(), std::min(cache.prepared->size(), chart.size())};
}

// The cursor counts from 1: cursor 12 reads index 11, and 0 is clamped to the first candle. An
// empty list yields a candle of zeros.
KLineEntity BacktestReplayController::currentCandle() const
{
    const KLineList &list = candles();
    if (list.empty())
        return KLineEntity::fromCustom(0, 0, 0, 0, 0, 0);
    return KLineEntity::copy(*list[size_t(std::clamp(cursor_, 1, int(list.size())) - 1)]);
}

QString BacktestReplayController::currentDate() const
{
    if (candles().empty())
        return u"—"_s;
    return QDateTime::fromMSecsSinceEpoch(currentTimeMs()).date().toString(u"yyyy-MM-dd"_s);
}

// Takes 80 percent of the frame interval within limits: 100 ms gives 80 ms, while 500 ms would
// give 400 and is cut to 380.
std::chrono::microseconds BacktestReplayController::candleRevealDuration() const
{
    const double frame = double(std::chrono::duration_cast<std::chrono::microseconds>(frameInterval()).count());
    return std::chrono::microseconds(std::clamp<qint64>(qint64(std::round(frame * 0.8)), 1, 380000));
}

// The change is measured from the previous chart entry's close, which is a bucket's close on an
// aggregated chart. The first entry is measured from its own open.
QString BacktestReplayController::priceSummary() const
{
    const CandleSpan chart = chartCandles();
    if (candles().empty() || chart.empty())
        return u"暂无行情"_s;
    const KLineEntity &last = *chart.back();
    const double base = chart.size() > 1 ? chart[chart.size() - 2]->close : last.open;
    const double change = last.close - base;
    const QString sign = change >= 0 ? u"+"_s : QString();
    return u"时间："_s + currentDate() + u"     收："_s + replayFixed2(last.close) + u"     开："_s
           + replayFixed2(last.open) + u"     高："_s + replayFixed2(last.high) + u"     低："_s + replayFixed2(last.low)
           + u"     涨跌："_s + sign + replayFixed2(change) + u" ("_s + sign + replayFixed2(change / base * 100)
           + u"%)"_s;
}

std::vector<int> BacktestReplayController::visibleFillIndexes() const
{
    const std::vector<int> &order = fillOrder_->byTime;
    // Bisection needs a bar index on every listed fill, in rising order, since the comparison
    // dereferences it unchecked. Fills on the cursor's own bar are included.
    if (fillOrder_->barsInOrder) {
        const auto end = std::upper_bound(order.begin(), order.end(), cursor_,
                                          [&](int cursor, int index) { return cursor < *fills_[size_t(index)].barIndex; });
        return {order.begin(), end};
    }
    std::vector<int> out;
    const KLineList &list = candles();
    const std::optional<qint64> first = list.empty() ? std::nullopt : std::optional<qint64>(list.front()->time);
    const qint64 now = currentTimeMs();
    for (const int index : order) {
        const ReplayOrderFill &fill = fills_[size_t(index)];
        // A fill without a bar index is placed by time, from the first candle's to the current
        // one, both inclusive.
        const bool visible = fill.barIndex ? cursor_ >= *fill.barIndex : (first && fill.timeMs >= *first && fill.timeMs <= now);
        if (visible)
            out.push_back(index);
    }
    return out;
}

std::vector<ReplayOrderFill> BacktestReplayController::visibleFills() const
{
    std::vector<ReplayOrderFill> out;
    const std::vector<int> indexes = visibleFillIndexes();
    out.reserve(indexes.size());
    for (const int index : indexes)
        out.push_back(fills_[size_t(index)]);
    return out;
}

// The first matching state decides: nothing after a clear, execution and result logs together
// during a run or after its failure, result logs up to the visible bar, and otherwise generated
// demo entries.
QuantReplayLogList BacktestReplayController::visibleLogs() const
{
    if (cleared_)
        return {};
    if (executing_ || executionFailure_)
        return resultLogs_.after(executionLogs_);
    if (cashResult_ || nativeRunId_) {
        const int visible = visibleCount();
        if (!resultLogsInBarOrder_)
            return resultLogs_.upToBar(visible);
        // The first entry past the visible bar, by bisection.
        qsizetype low = 0;
        // Entries before low are known to be visible and those from high on are not. For entries
        // on bars 1, 1, 3, 5 and 3 visible bars, low ends at 3 and three entries are returned.
        qsizetype high = qsizetype(resultLogs_.size());
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (resultLogs_.barIndex(middle) <= visible)
                low = middle + 1;
            else
                high = middle;
        }
        return resultLogs_.first(low);
    }
    return QuantReplayLogList(demoLogs());
}

// Bar i owns the sequence numbers 3i to 3i + 2, for its candle, its orders and its position
// changes in turn.
std::vector<QuantReplayLog> BacktestReplayController::demoLogs() const
{
    std::vector<QuantReplayLog> out;
    const std::span<const std::shared_ptr<KLineEntity>> visible = visibleCandles();
    const KLineList &list = candles();
    for (size_t i = 0; i < visible.size(); ++i)
        out.push_back(QuantReplayLog{u"demo-bar:"_s + QString::number(i), utcLogTime(visible[i]->time), u"K线推进"_s,
                                     u"示例 · "_s + instrument_ + u" · 收盘 "_s + replayShortestDouble(visible[i]->close),
                                     int(i) + 1, 3 * int(i), QuantReplayLogCategory::runtime, false});
    double position = 0;
    for (const ReplayOrderFill &fill : visibleFills()) {
        int bar = -1;
        // Finds the last candle at or before the fill. If there is none, bar stays -1 and the
        // sequences -2 and -1 sort ahead of all candles.
        for (size_t i = 0; i < list.size() && list[i]->time <= fill.timeMs; ++i)
            bar = int(i);
        const QString time = utcLogTime(fill.timeMs);
        out.push_back(QuantReplayLog{u"demo-order:"_s + fill.id, time, (fill.isBuy ? u"买入"_s : u"卖出"_s) + u" · 已成交"_s,
                                     u"示例 · "_s + instrument_ + u' ' + fill.quantityLabel() + u" @ "_s
                                         + replayShortestDouble(fill.price) + u" · "_s + fill.id,
                                     bar + 1, 3 * bar + 1, QuantReplayLogCategory::order, false});
        const double after = position + (fill.isBuy ? fill.quantity : -fill.quantity);
        out.push_back(QuantReplayLog{u"demo-position:"_s + fill.id, time, u"持仓更新"_s,
                                     u"示例 · "_s + instrument_ + u" · "_s + replayShortestDouble(position) + u" → "_s
                                         + replayShortestDouble(after),
                                     bar + 1, 3 * bar + 2, QuantReplayLogCategory::position, false});
        position = after;
    }
    // Two fills on bar 4 both use 13 and 14, so both orders come before both position entries.
    // Stability keeps the fills' own order within each pair.
    std::stable_sort(out.begin(), out.end(), [](const QuantReplayLog &a, const QuantReplayLog &b) { return a.sequence < b.sequence; });
    return out;
}

// During a run the stored snapshot counts only if its run id and bar index match the present ones.
// Outside a run, true rests on the performance samples and does not promise that
// executionSnapshot_ is set, so callers test that separately.
bool BacktestReplayController::hasExecutionSnapshot() const
{
    if (executing_)
        return executionSnapshot_ && executionRunId_
               && replayJsonText(executionSnapshot_->value(u"run_id")) == *executionRunId_
               && replayJsonInt(executionSnapshot_->value(u"bar_index")) == executionBars_;
    return externalPlayback_ && executionBars_ >= 1 && performance_.has_value();
}

// Unlike resultView, this never consults cashResult_, so outside a snapshot its figures follow the
// visible count.
std::optional<QuantReplayResultView> BacktestReplayController::replayResultView() const
{
    if (hasExecutionSnapshot() && executionSnapshot_)
        return QuantReplayResultView(*executionSnapshot_);
    if (performance_)
        if (std::optional<QuantReplaySnapshot> snapshot = performance_->at(visibleCount()))
            return snapshot->result;
    return std::nullopt;
}

std::optional<QuantReplayResultView> BacktestReplayController::resultView() const
{
    if (cashResult_)
        return QuantReplayResultView(*cashResult_);
    const bool snapshot = hasExecutionSnapshot();
    if (snapshot && executionSnapshot_)
        return QuantReplayResultView(*executionSnapshot_);
    if (snapshot)
        return replayResultView();
    return std::nullopt;
}

std::optional<JsonObject> BacktestReplayController::replayAccount() const
{
    if (hasExecutionSnapshot() && executionSnapshot_) {
        const JsonObject state = executionSnapshot_->value(u"state").toObject();
        return JsonObject{{u"cash"_s, state.value(u"cash")},
                          {u"quantity"_s, state.value(u"quantity")},
                          {u"cost"_s, state.value(u"cost")},
                          {u"equity"_s, executionSnapshot_->value(u"performance").toObject().value(u"final_equity")}};
    }
    if (performance_)
        if (std::optional<QuantReplaySnapshot> snapshot = performance_->at(visibleCount()))
            return snapshot->values;
    return std::nullopt;
}

std::vector<ReplayTerrainSample> BacktestReplayController::replayTerrainSamples() const
{
    const bool snapshot = hasExecutionSnapshot();
    // With neither a snapshot nor a loaded result the end is 0, so a demo replay has no terrain.
    const int end = snapshot || cashResult_ || nativeRunId_ ? visibleCount() : 0;
    if (end == 0)
        return {};
    if (snapshot && executionSnapshot_)
        return liveTerrain_;
    if (!performance_)
        return {};
    const auto [begin, stop] = performance_->windowRange(std::max(0, end - (kTerrainBars - 1)), end);
    return terrainEquity_.samples(*performance_, begin, stop);
}

} // namespace tavrin
