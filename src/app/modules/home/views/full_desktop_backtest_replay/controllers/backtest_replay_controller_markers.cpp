/*
 * Builds the trade markers drawn on the replay chart from the run's fills and the trace's Python
 * rows, and keeps them so that moving the cursor mostly just picks from them. A request goes
 * through markerCache, which starts afresh when an input changes, then prepareWording, which
 * launches or collects chunks made on workers, then a loop that makes whatever is still lacking.
 * Plain and worded markers sit in two lists indexed by position in fills_. Workers work from
 * copies, and their results enter the cache only on the calling thread.
 */
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller_parts.h"

#include "app/quant/presentation/replay/quant_replay_result_view.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/utils/errors/exceptions.h"
#include "theme/desktop_role_colors.h"

#include <QDateTime>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The trace's Python markers, each read once.
std::vector<ReplayPythonMarkerRow> pythonRows(const ZivChartTrace &trace, qint64 sourcePeriodMs, bool dark)
{
    std::vector<ReplayPythonMarkerRow> rows;
    rows.reserve(trace.markers().size());
    for (const JsonObject &row : trace.markers()) {
        ReplayPythonMarkerRow read;
        const QString stamp = replayJsonText(row.value(u"timestamp"));
        const std::optional<qint64> micros = replayInstantMicros(stamp);
        if (!micros) {
            // Kept rather than thrown, so the remaining rows are still read; tradeMarkers rethrows
            // it when it reaches the row.
            read.stampFailure = std::make_exception_ptr(FormatException(u"Invalid date format: "_s + stamp));
            rows.push_back(std::move(read));
            continue;
        }
        read.ms = replayFloorMs(*micros);
        const QString label = replayJsonText(row.value(u"label"));
        ChartTradeMarker &marker = read.marker;
        marker.id = u"python:"_s + replayJsonText(row.value(u"marker_id"));
        // The marker sits one source period before its stamp. With 60000 ms bars, a stamp at
        // 180000 gives a marker at 120000.
        marker.time = read.ms - sourcePeriodMs;
        try {
            marker.price = replayDouble(replayJsonText(row.value(u"price")));
        } catch (...) {
            // The row stays in the list with its failure, which surfaces only when the cursor has
            // reached the row.
            read.priceFailure = std::current_exception();
        }
        marker.isBuy = false;
        marker.title = label;
        marker.label = u"•"_s;
        marker.detail = label;
        marker.color = desktopRoleColors(dark ? Brightness::dark : Brightness::light).accent;
        rows.push_back(std::move(read));
    }
    return rows;
}

qint64 markerTime(const ReplayOrderFill &fill, const ReplayFillMarkerSource &source)
{
    const KLineList &list = *source.candles;
    qint64 time = fill.timeMs;
    // barIndex counts from one, so 3 means list[2]. An absent index, one below 1 or one past the
    // list leaves the fill's own time.
    if (fill.barIndex && *fill.barIndex >= 1 && size_t(*fill.barIndex) <= list.size())
        time = list[size_t(*fill.barIndex - 1)]->time;
    // Integer division drops the remainder, moving the time to the start of its bucket: 190000
    // with a period of 60000 becomes 180000. The zero test guards the division.
    if (source.aggregatedPeriod && *source.aggregatedPeriod != 0)
        time = time / *source.aggregatedPeriod * *source.aggregatedPeriod;
    return time;
}

using AheadChunk = ReplayMarkersAhead::Chunk;

// Every fill's marker, a chunk on each worker; each worker words with a
// wording of its own.
QFuture<std::shared_ptr<AheadChunk>>
markersAhead(std::shared_ptr<const std::vector<ReplayOrderFill>> fills, ReplayFillMarkerSource source,
             std::function<std::function<void(ChartTradeMarker &)>()> wordOnWorker)
{
    constexpr std::size_t chunk = ReplayMarkersAhead::kChunk;
    std::vector<std::size_t> firsts;
    for (std::size_t first = 0; first < fills->size(); first += chunk)
        firsts.push_back(first);
    // The lambda owns the shared fill list and the source, so the chunks still running stay valid
    // after the controller has changed its own fills. Results keep the order of firsts, so result
    // c starts at fill c * kChunk.
    return QtConcurrent::mapped(std::move(firsts), [fills = std::move(fills), source = std::move(source),
                                                    wordOnWorker = std::move(wordOnWorker)](std::size_t first) {
        const std::function<void(ChartTradeMarker &)> word = wordOnWorker();
        const std::size_t end = std::min(fills->size(), first + chunk);
        auto made = std::make_shared<AheadChunk>();
        made->made.reserve(end - first);
        made->worded.reserve(end - first);
        for (std::size_t i = first; i < end; ++i) {
            made->made.push_back(replayFillMarker((*fills)[i], source));
            // Wording changes a copy, as the plain marker must remain usable for unworded requests
            // and for another wording key.
            made->worded.push_back(made->made.back());
            word(made->worded.back());
        }
        return made;
    });
}

// The chunks made ahead that are done, taken where no marker is made yet.
void takeMarkersAhead(ReplayMarkersAhead &ahead, std::vector<std::optional<ChartTradeMarker>> &fills,
                      std::vector<std::optional<ChartTradeMarker>> &wordedFills)
{
    for (std::size_t c = 0; c < ahead.taken.size(); ++c) {
        // Polling without waiting keeps the caller from blocking; a chunk not yet done is looked
        // at again on the next call.
        if (ahead.taken[c] || !ahead.chunks.isResultReadyAt(int(c)))
            continue;
        // A chunk may be taken only once, because the moves below empty the markers it holds.
        ahead.taken[c] = true;
        const std::shared_ptr<AheadChunk> chunk = ahead.chunks.resultAt(int(c));
        const std::size_t first = c * ReplayMarkersAhead::kChunk;
        // The last chunk may be short, and the second bound keeps first + i inside the cache's
        // list.
        for (std::size_t i = 0; i < chunk->made.size() && first + i < fills.size(); ++i) {
            std::optional<ChartTradeMarker> &made = fills[first + i];
            if (!made)
                made = std::move(chunk->made[i]);
            std::optional<ChartTradeMarker> &worded = wordedFills[first + i];
            if (!worded)
                worded = std::move(chunk->worded[i]);
        }
    }
}

} // namespace

// Depends on nothing but its two arguments, which lets the workers and the calling thread make the
// same marker for the same fill. Any new input must therefore go into the source, and into
// MarkerCache::Key if it can change.
ChartTradeMarker replayFillMarker(const ReplayOrderFill &fill, const ReplayFillMarkerSource &source)
{
    ChartTradeMarker marker;
    marker.id = fill.id;
    marker.time = markerTime(fill, source);
    marker.price = fill.price;
    marker.isBuy = fill.isBuy;
    // The fill's label lists it; the badge stays the plain buy or sell mark.
    const QString quantity = fill.quantityLabel();
    const QString price = replayFixed2(fill.price);
    marker.title = fill.label(quantity, price);
    QString detail = quantity + u" @ "_s + price;
    // On a folded chart the marker's time is the bucket's start, so the detail carries the moment
    // of the fill itself, in local time.
    if (source.aggregatedPeriod)
        detail += u" · "_s + QDateTime::fromMSecsSinceEpoch(fill.timeMs).toString(Qt::TextDate);
    if (fill.orderRef)
        detail += u" · 订单 "_s + *fill.orderRef;
    if (fill.nodeRef)
        detail += u" · 节点 "_s + *fill.nodeRef;
    marker.detail = detail;
    // Trimming removes the space left at the end when the currency is empty. A fill without net
    // profit and loss keeps its default note.
    if (fill.netPnl)
        marker.note = u"净盈亏 "_s + (QuantReplayResultView::decimal(*fill.netPnl, true) + u' ' + source.currency).trimmed();
    const DesktopRoleColors &roles = desktopRoleColors(source.dark ? Brightness::dark : Brightness::light);
    marker.color = fill.isBuy ? roles.gain : roles.loss;
    return marker;
}

// Returns the one cache, emptied first if any part of the key differs. Only one key is held, so
// asking for dark and light by turns rebuilds it each time.
BacktestReplayController::MarkerCache &BacktestReplayController::markerCache(bool dark) const
{
    MarkerCache &cache = *markerCache_;
    QString currency;
    if (const std::optional<QuantReplayResultView> view = resultView())
        currency = view->data()
                       .value(u"state")
                       .toObject()
                       .value(u"config")
                       .toObject()
                       .value(u"instrument")
                       .toObject()
                       .value(u"quote_currency")
                       .toString();
    // The demo's list is made at its first read.
    const void *list = &candles();
    MarkerCache::Key key{list, fillsGeneration_, chartTrace_.get(), effectiveChartPeriodMs(), sourcePeriodMs_, dark,
                         std::move(currency)};
    if (cache.key == key)
        return cache;
    // Markers ahead for the last key are of no use any more.
    cache.ahead.chunks.cancel();
    // This also clears the ahead key, so the next prepareWording with a worker wording starts new
    // chunks.
    cache.ahead = {};
    cache.timeOrdered.reset();
    cache.key = std::move(key);
    cache.candles = ohlcData_;
    cache.trace = chartTrace_;
    cache.python = chartTrace_ ? pythonRows(*chartTrace_, sourcePeriodMs_, dark)
                               : std::vector<ReplayPythonMarkerRow>();
    // One empty slot per fill, matching the indexes visibleFillIndexes gives. The worded list is
    // cleared instead, and its differing size makes prepareWording lay it out again.
    cache.fills.assign(fills_.size(), std::nullopt);
    cache.wordedFills.clear();
    return cache;
}

// Must run before wordedFills is indexed, since it gives that list its size. A new wording key
// drops the worded markers and the time-ordered list but keeps the plain ones.
void BacktestReplayController::prepareWording(MarkerCache &cache, const MarkerWording &wording) const
{
    if (cache.wordingKey != wording.key || cache.wordedFills.size() != fills_.size()) {
        cache.wordingKey = wording.key;
        cache.wordedFills.assign(fills_.size(), std::nullopt);
        cache.timeOrdered.reset();
    }
    if (wording.wordOnWorker && cache.ahead.key != wording.key && !fills_.empty())
        startMarkersAhead(cache, wording);
    // Chunks worded under another key are left alone, as their text would not fit this request.
    if (cache.ahead.key == wording.key)
        takeMarkersAhead(cache.ahead, cache.fills, cache.wordedFills);
}

void BacktestReplayController::startMarkersAhead(MarkerCache &cache, const MarkerWording &wording) const
{
    // Cancelling keeps chunks that have not begun from starting; one already running finishes on
    // its own copies and its result is not taken.
    cache.ahead.chunks.cancel();
    cache.ahead.key = wording.key;
    // Rounded up so that a short last chunk has its flag: 5000 fills give (5000 + 2047) / 2048 = 3
    // chunks, the last holding 904.
    cache.ahead.taken.assign((fills_.size() + ReplayMarkersAhead::kChunk - 1) / ReplayMarkersAhead::kChunk, false);
    const qint64 period = effectiveChartPeriodMs();
    // The same values tradeMarkers puts in its own source, so a marker made ahead equals one made
    // on demand.
    ReplayFillMarkerSource source{.candles = cache.candles,
                                  .aggregatedPeriod = chartAggregated() ? std::optional<qint64>(period) : std::nullopt,
                                  .dark = cache.key->dark,
                                  .currency = cache.key->currency};
    cache.ahead.chunks = markersAhead(std::make_shared<const std::vector<ReplayOrderFill>>(fills_), std::move(source),
                                      wording.wordOnWorker);
}

std::vector<ChartTradeMarker> BacktestReplayController::tradeMarkers(bool dark) const
{
    return tradeMarkers(dark, {});
}

// Lists the due Python markers first, then the visible fills. Python markers are worded on each
// call, while a fill's worded marker is kept.
std::vector<ChartTradeMarker> BacktestReplayController::tradeMarkers(bool dark, const MarkerWording &wording) const
{
    MarkerCache &cache = markerCache(dark);
    std::vector<ChartTradeMarker> markers;
    if (!cache.python.empty()) {
        // Since marker.time is row.ms less one source period, this limit shows a row once the
        // current time reaches its marker's time.
        const qint64 limit = currentTimeMs() + sourcePeriodMs_;
        for (const ReplayPythonMarkerRow &row : cache.python) {
            // Tested before the limit because a row without a readable stamp has no time to
            // compare.
            if (row.stampFailure)
                std::rethrow_exception(row.stampFailure);
            // Skips instead of stopping, so the rows need not be in time order.
            if (row.ms > limit)
                continue;
            if (row.priceFailure)
                std::rethrow_exception(row.priceFailure);
            markers.push_back(row.marker);
            if (wording.word)
                wording.word(markers.back());
        }
    }
    if (wording.word)
        prepareWording(cache, wording);
    const qint64 period = effectiveChartPeriodMs();
    const ReplayFillMarkerSource fillSource{.candles = cache.candles,
                                            .aggregatedPeriod =
                                                chartAggregated() ? std::optional<qint64>(period) : std::nullopt,
                                            .dark = dark,
                                            .currency = cache.key->currency};
    const std::vector<int> visible = visibleFillIndexes();
    markers.reserve(markers.size() + visible.size());
    for (const int index : visible) {
        std::optional<ChartTradeMarker> &made = cache.fills[size_t(index)];
        if (!made)
            made = replayFillMarker(fills_[size_t(index)], fillSource);
        if (!wording.word) {
            markers.push_back(*made);
            continue;
        }
        std::optional<ChartTradeMarker> &worded = cache.wordedFills[size_t(index)];
        // Empty when no finished chunk has covered this fill yet; the marker is then worded here
        // and kept for later calls.
        if (!worded) {
            worded = *made;
            wording.word(*worded);
        }
        markers.push_back(*worded);
    }
    return markers;
}

// Gives a shared list and how many of its first markers to show. With 5000 worded fills and 120
// visible, the same 5000-marker list comes back with a count of 120, and a seek changes just the
// count. The caller must not read past the count, as later fills follow it.
BacktestReplayController::MarkerPrefix BacktestReplayController::tradeMarkerPrefix(bool dark,
                                                                                  const MarkerWording &wording) const
{
    MarkerCache &cache = markerCache(dark);
    // The visible fills are a prefix of the time order only while each
    // falls on a bar in that order.
    const bool prefix = wording.word && cache.python.empty() && fillOrder_->barsInOrder;
    if (prefix)
        prepareWording(cache, wording);
    if (prefix && !cache.timeOrdered) {
        const std::vector<int> &order = fillOrder_->byTime;
        // One unworded fill is enough to hold the shared list back, since a gap would shift the
        // markers after it and break the count.
        const bool allWorded = std::all_of(order.begin(), order.end(),
                                           [&cache](int index) { return cache.wordedFills[size_t(index)].has_value(); });
        if (allWorded) {
            auto list = std::make_shared<std::vector<ChartTradeMarker>>();
            list->reserve(order.size());
            for (const int index : order)
                list->push_back(*cache.wordedFills[size_t(index)]);
            cache.timeOrdered = std::move(list);
        }
    }
    if (prefix && cache.timeOrdered)
        return {cache.timeOrdered, visibleFillIndexes().size()};
    // Until the shared list can be used, a fresh list of the visible markers is made and its count
    // is its full size. Fills worded on this path stay in the cache and count towards completing
    // the shared list.
    std::vector<ChartTradeMarker> markers = tradeMarkers(dark, wording);
    const std::size_t count = markers.size();
    return {std::make_shared<const std::vector<ChartTradeMarker>>(std::move(markers)), count};
}

} // namespace tavrin
