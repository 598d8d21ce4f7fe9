/*
 * Works out a run's running figures once and writes a full snapshot for a bar on demand. One pass
 * over the equity points applies the fills up to each point's bar, then lets `Builder` add a small
 * row that holds indexes to the point, the fill figures and the drawdown valid there. Rows share
 * those entries, so a bar without fills or a new drawdown costs one row. `cash` computes the trade
 * figures from the fills, while the `native` paths take them from `QuantNativeTradeStatistics` and
 * the points. `at` and `windowRange` search the rows by bar, so these must stay in bar order.
 */
#include "app/quant/presentation/replay/quant_replay_performance.h"

#include "app/quant/presentation/replay/quant_closed_pnl.h"
#include "app/quant/presentation/replay/quant_native_trade_statistics.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/utils/async/released_on_worker.h"
#include "app/utils/async/two_halves.h"
#include "app/utils/errors/exceptions.h"

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

int barOf(const JsonObject &row)
{
    const std::optional<int> index = replayJsonInt(row.value(u"bar_index"));
    if (!index)
        throw StateError(u"bar_index must be an integer"_s);
    return *index;
}

QuantDecimal decimalOf(const JsonObject &row, QStringView key)
{
    // Amounts are accepted as text and refused as JSON numbers, so a missing or numeric member
    // throws here.
    const JsonValue *value = row.find(key);
    if (!value || !value->isString())
        throw StateError(key.toString() + u" must be decimal text"_s);
    return QuantDecimal::parse(value->asString());
}

JsonValue textOrNull(const JsonValue &value)
{
    return value.isString() ? value : JsonValue();
}

JsonValue decimalOrNull(const std::optional<QuantDecimal> &value)
{
    return value ? JsonValue(value->toString()) : JsonValue();
}

// The result refers into `value`, so the caller must keep that value alive while it uses the map.
const JsonObject &mapAt(const JsonValue &value, const QString &what)
{
    if (!value.isObject())
        throw StateError(what + u" must be a map"_s);
    return value.asObject();
}

} // namespace

// The running peak and drawdowns over the equity points.
class QuantReplayPerformance::Builder {
public:
    // The peak starts at the initial equity, so a first point below it is already a drawdown: 900
    // after an initial 1000 counts as 100.
    explicit Builder(Data &data) : data_(data), peak_(data.initial) {}

    // The point's "equity" member (none where it has none).
    void add(int pointIndex, const JsonValue *equityValue, int bar, int figures)
    {
        // Several points on one bar are fine, a step back is not: the binary searches over the
        // rows would give wrong results on unsorted bars.
        if (!data_.rows.empty() && bar < data_.rows.back().bar)
            throw StateError(u"回放账户采样顺序错误"_s);
        if (!equityValue || !equityValue->isString())
            throw StateError(u"equity must be decimal text"_s);
        // An equity written as the one before (a flat book) moves nothing:
        // the text is not read again.
        if (!seen_ || equityValue->asString() != lastEquity_) {
            lastEquity_ = equityValue->asString();
            step(QuantDecimal::parse(lastEquity_));
        }
        seen_ = true;
        // The row takes the newest drawdown entry. As `step` adds one just when the shown figures
        // change, a long stretch of rows can share an entry.
        data_.rows.push_back(Row{bar, pointIndex, figures, int(data_.drawdowns.size()) - 1});
    }

private:
    void step(const QuantDecimal &equity)
    {
        // A new peak restarts the comparison under it but leaves the run's largest amount and
        // ratio alone. These are separate maxima and may come from different falls: 100 to 50 and
        // later 1000 to 900 give an amount of 100 and a ratio of 0.5.
        if (peak_ < equity) {
            peak_ = equity;
            largestAtPeak_ = QuantDecimal::zero;
            ratioAtPeak_ = false;
        }
        const QuantDecimal drawdown = peak_ - equity;
        // The first step adds an entry even when there is no drawdown at all.
        bool changed = data_.drawdowns.empty();
        if (largestDrawdown_ < drawdown) {
            largestDrawdown_ = drawdown;
            changed = true;
        }
        // Under one peak the ratio grows with the drawdown, so it needs a
        // division only where the drawdown outgrows its largest under that
        // peak.
        if (peak_ > QuantDecimal::zero && (!ratioAtPeak_ || largestAtPeak_ < drawdown)) {
            const QuantDecimal ratio = drawdown / peak_;
            if (!largestRatio_ || *largestRatio_ < ratio) {
                largestRatio_ = ratio;
                changed = true;
            }
            largestAtPeak_ = drawdown;
            ratioAtPeak_ = true;
        }
        // No ratio is shown while the peak is not positive. The peak can't fall, so a ratio once
        // shown stays shown.
        const std::optional<QuantDecimal> shown = peak_ > QuantDecimal::zero ? largestRatio_ : std::nullopt;
        if (!changed && data_.drawdowns.back().ratio.has_value() != shown.has_value())
            changed = true;
        if (changed)
            data_.drawdowns.push_back(Drawdown{largestDrawdown_, shown});
    }

    Data &data_;
    QuantDecimal peak_;
    QuantDecimal largestDrawdown_;
    std::optional<QuantDecimal> largestRatio_;
    QuantDecimal largestAtPeak_;
    bool ratioAtPeak_ = false;
    bool seen_ = false;
    QString lastEquity_;
};

namespace {

// What the running figures read of each equity point, found in parts side
// by side (a long run has a million points): its bar and its equity member.
struct PointMembers {
    // Left empty for a missing or non-integer bar; `cash` throws when it reaches that point.
    std::optional<int> bar;
    // Points into the array given to `pointMembers`, which must stay unchanged while these are
    // used.
    const JsonValue *equity = nullptr;
};

std::vector<PointMembers> pointMembers(const JsonArray &points)
{
    // Sized up front so that each part writes its own elements and no lock is needed.
    std::vector<PointMembers> out(size_t(points.size()));
    inParts(out.size(), 4, [&](size_t first, size_t end) {
        // The hints are local to a part, since the lookups of different threads must not share
        // them.
        qsizetype barHint = 1;
        qsizetype equityHint = 3;
        for (size_t i = first; i < end; ++i) {
            const JsonObject &point = mapAt(points.at(qsizetype(i)), u"equity point"_s);
            if (const JsonValue *barValue = replayMember(point, u"bar_index", barHint))
                out[i].bar = replayJsonInt(*barValue);
            out[i].equity = replayMember(point, u"equity", equityHint);
        }
    });
    return out;
}

} // namespace

std::shared_ptr<QuantReplayPerformance::Data> QuantReplayPerformance::newData()
{
    // Freeing a long run's points and figures takes tens of milliseconds.
    return sharedReleasedOnWorker(new Data(), +[](const Data &data) {
        // Both stores are tested because a cash run fills `points` and an engine run
        // `native.points`, each leaving the other empty.
        return data.points.size() >= 10000 || data.native.points.size() >= 10000;
    });
}

QuantReplayPerformance QuantReplayPerformance::cash(const JsonObject &record)
{
    const JsonValue performanceValue = record.value(u"performance");
    const JsonObject &performance = mapAt(performanceValue, u"performance"_s);
    const JsonObject state = record.value(u"state").toObject();
    auto data = newData();
    data->cash = true;
    data->currency = QuantReplayResultView(record).currency();
    const JsonValue initial = performance.value(u"initial_equity");
    if (!initial.isString())
        throw StateError(u"initial_equity must be decimal text"_s);
    data->initialText = initial.asString();
    data->initial = QuantDecimal::parse(data->initialText);
    const JsonValue curve = performance.value(u"equity_curve");
    const JsonValue fillsValue = state.value(u"fills");
    if (!curve.isArray() || !fillsValue.isArray())
        throw StateError(u"equity_curve and fills must be lists"_s);
    const JsonArray &fills = fillsValue.asArray();
    // Taken into the data before `pointMembers` runs, so the equity pointers refer to the array
    // that the data itself keeps.
    data->points = curve.asArray();
    // Every point is a map before any figure is read.
    const std::vector<PointMembers> members = pointMembers(data->points);
    data->rows.reserve(size_t(data->points.size()));
    // Entry 0 holds the figures before any fill; rows ahead of the first fill point at it.
    data->figures.push_back(FillFigures{QuantDecimal::zero, {}, {}, QuantDecimal::zero, 0, 0, 0, {}});

    Builder builder(*data);
    QuantClosedPnl closed;
    qsizetype next = 0;
    // The bar of the next fill, read once.
    std::optional<int> nextBar;
    // Also checks that the fill is a map, so the loop can read it as one. The cached bar must be
    // reset whenever `next` moves on; past the last fill the result stays empty.
    const auto nextFillBar = [&] {
        if (!nextBar && next < fills.size())
            nextBar = barOf(mapAt(fills.at(next), u"fill"_s));
        return nextBar;
    };
    for (qsizetype i = 0; i < data->points.size(); ++i) {
        const std::optional<int> &index = members[size_t(i)].bar;
        if (!index)
            throw StateError(u"bar_index must be an integer"_s);
        const int bar = *index;
        // The running figures are copied only on a bar that has fills.
        if (nextFillBar() && *nextFillBar() <= bar) {
            FillFigures figures = data->figures.back();
            bool added = false;
            // Takes in all fills up to this point's bar, including those on bars without a point:
            // with points on bars 1 and 3, a fill on bar 2 first counts at bar 3. Fills after the
            // last point's bar are not counted.
            while (nextFillBar() && *nextFillBar() <= bar) {
                nextBar.reset();
                const JsonObject &fill = fills.at(next++).asObject();
                closed.record(fill);
                figures.fees = figures.fees + decimalOf(fill, u"fee");
                const bool buy = fill.value(u"side").toString() == u"buy";
                // The open cost falls by a buy's cash flow or a sale's allocated cost. A buy with
                // a flow of -1000 takes it from 0 to 1000, and a sale with an allocated cost of
                // 400 then leaves 600. One fill without that text drops the cost for the rest of
                // the run, since the next figures are copied from these.
                const JsonValue flow = fill.value(buy ? u"cash_flow" : u"allocated_cost");
                if (figures.cost && flow.isString())
                    figures.cost = *figures.cost - QuantDecimal::parse(flow.asString());
                else
                    figures.cost.reset();
                if (fill.value(u"side").toString() == u"sell") {
                    // The sale's cash flow less the cost allocated to it: 450 against 400 realizes
                    // 50 and counts as a win. A sale at exactly its cost counts among the sales
                    // but not as a win.
                    const QuantDecimal held = decimalOf(fill, u"cash_flow") - decimalOf(fill, u"allocated_cost");
                    figures.realized = figures.realized + held;
                    ++figures.sells;
                    if (held > QuantDecimal::zero)
                        ++figures.wins;
                }
                ++figures.fills;
                added = true;
            }
            if (added) {
                // Read once after the bar's last fill, so the entry describes the bar as a whole.
                figures.closed = closed.value();
                data->figures.push_back(std::move(figures));
            }
        }
        // Comes after the fills, so the row gets the figures that include its own bar.
        builder.add(int(i), members[size_t(i)].equity, bar, int(data->figures.size()) - 1);
    }
    return QuantReplayPerformance(std::move(data));
}

QuantReplayPerformance QuantReplayPerformance::native(const QString &currency, std::span<const JsonObject> fills,
                                                      const QString &initialEquity,
                                                      std::span<const JsonObject> points)
{
    // The maps are the records: their own "bar_index" stays as written.
    auto data = newData();
    std::vector<int> bars;
    bars.reserve(points.size());
    data->native.points.reserve(points.size());
    for (const JsonObject &point : points) {
        bars.push_back(barOf(point));
        data->native.points.push_back(QuantReplayPoint{point, std::nullopt, {}, -1, -1, std::nullopt});
    }
    addFigures(*data, currency, fills, initialEquity, data->native.points, bars);
    return QuantReplayPerformance(std::move(data));
}

QuantReplayPerformance QuantReplayPerformance::native(const QString &currency, std::span<const JsonObject> fills,
                                                      const QString &initialEquity, QuantReplayPoints points)
{
    // The figures are computed through a view of `points`, so this has to come before the points
    // are moved away in the next line.
    NativeFigures figures = nativeFigures(currency, fills, initialEquity, points.points);
    return native(std::move(figures), std::move(points));
}

QuantReplayPerformance::NativeFigures QuantReplayPerformance::nativeFigures(const QString &currency,
                                                                            std::span<const JsonObject> fills,
                                                                            const QString &initialEquity,
                                                                            std::span<const QuantReplayPoint> points)
{
    std::vector<int> bars;
    bars.reserve(points.size());
    for (const QuantReplayPoint &point : points) {
        // The bar comes from the point's own field and not from its record; a point without one is
        // refused.
        if (!point.barIndex)
            throw StateError(u"bar_index must be an integer"_s);
        bars.push_back(*point.barIndex);
    }
    NativeFigures figures;
    figures.data_ = newData();
    addFigures(*figures.data_, currency, fills, initialEquity, points, bars);
    return figures;
}

QuantReplayPerformance QuantReplayPerformance::native(NativeFigures figures, QuantReplayPoints points)
{
    // The rows name points by position, so these must be the points the figures were computed
    // from, in the same order. Otherwise `snapshot` would join a row to another point's values.
    figures.data_->native = std::move(points);
    return QuantReplayPerformance(std::move(figures.data_));
}

void QuantReplayPerformance::addFigures(Data &data, const QString &currency, std::span<const JsonObject> fills,
                                        const QString &initialEquity, std::span<const QuantReplayPoint> points,
                                        const std::vector<int> &bars)
{
    data.currency = currency;
    data.initialText = initialEquity;
    data.initial = QuantDecimal::parse(initialEquity);
    data.rows.reserve(bars.size());
    QuantNativeTradeStatistics statistics;
    // The metrics before any fill, for the rows ahead of the first one. Further entries are added
    // per point that takes in fills, not per fill.
    data.figures.push_back(FillFigures{{}, {}, {}, {}, 0, 0, 0, statistics.metrics()});
    Builder builder(data);
    size_t next = 0;
    // The bar of the next fill, read once.
    std::optional<int> nextBar;
    const auto nextFillBar = [&]() -> std::optional<int> {
        if (!nextBar && next < fills.size())
            nextBar = barOf(fills[next]);
        return nextBar;
    };
    qsizetype equityHint = 3;
    for (size_t i = 0; i < bars.size(); ++i) {
        const int bar = bars[i];
        bool added = false;
        while (nextFillBar() && *nextFillBar() <= bar) {
            nextBar.reset();
            statistics.record(fills[next++]);
            added = true;
        }
        if (added)
            data.figures.push_back(FillFigures{{}, {}, {}, {}, 0, 0, 0, statistics.metrics()});
        // `points` and `bars` run in parallel, so they must have the same length. The hint carries
        // over from point to point.
        builder.add(int(i), replayMember(points[i].record, u"equity", equityHint), bar, int(data.figures.size()) - 1);
    }
}

QuantReplaySnapshot QuantReplayPerformance::snapshot(qsizetype index) const
{
    const Data &data = *data_;
    // The index is not checked; it must lie in 0 to size() - 1.
    const Row &row = data.rows[size_t(index)];
    const FillFigures &figures = data.figures[size_t(row.figures)];
    // An engine point's map is written now, from its record and joins.
    const JsonObject written = data.cash ? JsonObject() : data.native.values(size_t(row.point));
    const JsonObject &point = data.cash ? data.points.at(row.point).asObject() : written;
    const Drawdown &drawdown = data.drawdowns[size_t(row.drawdown)];
    const JsonValue equityText = point.value(u"equity");
    const QuantDecimal pnl = QuantDecimal::parse(equityText.asString()) - data.initial;
    JsonObject metrics;
    metrics.reserve(13);
    metrics.append(u"initial_equity"_s, data.initialText);
    metrics.append(u"final_equity"_s, equityText);
    metrics.append(u"total_pnl"_s, pnl.toString());
    // An initial 1000 and an equity of 1100 give 100 / 1000 = 0.1; with an initial equity of zero
    // or less there is no ratio and the member is null.
    metrics.append(u"total_return_ratio"_s,
                   data.initial > QuantDecimal::zero ? JsonValue((pnl / data.initial).toString()) : JsonValue());
    metrics.append(u"max_drawdown_amount"_s, drawdown.amount.toString());
    metrics.append(u"max_drawdown_ratio"_s, decimalOrNull(drawdown.ratio));
    JsonObject values = point;
    if (data.cash) {
        metrics.append(u"closed_pnl"_s, decimalOrNull(figures.closed));
        metrics.append(u"realized_pnl"_s, figures.realized.toString());
        // What the realized part leaves of the total: 100 in all with 30 realized gives 70.
        metrics.append(u"unrealized_pnl"_s, (pnl - figures.realized).toString());
        metrics.append(u"total_fees"_s, figures.fees.toString());
        metrics.append(u"fill_count"_s, figures.fills);
        metrics.append(u"sell_fill_count"_s, figures.sells);
        // Three wins in four sales give 0.75; null before the first sale, which also avoids a
        // division by zero.
        metrics.append(u"win_ratio"_s,
                       figures.sells > 0 ? JsonValue((QuantDecimal::parse(QString::number(figures.wins))
                                                      / QuantDecimal::parse(QString::number(figures.sells)))
                                                         .toString())
                                         : JsonValue());
        // The cost from the fills replaces the point's own; when it is unknown the member is
        // removed, so that no other value is shown in its place.
        if (figures.cost)
            values.insert(u"cost"_s, figures.cost->toString());
        else
            values.remove(u"cost");
    } else {
        // An engine's points bring these amounts themselves. One that is no text becomes null,
        // while the fees are passed on as written.
        metrics.append(u"closed_pnl"_s, textOrNull(point.value(u"closed_pnl")));
        metrics.append(u"realized_pnl"_s, textOrNull(point.value(u"realized_pnl")));
        metrics.append(u"unrealized_pnl"_s, textOrNull(point.value(u"unrealized_pnl")));
        metrics.append(u"total_fees"_s, point.value(u"fees"));
        for (const JsonMember &member : figures.statistics)
            metrics.append(member.key, member.value);
    }
    // Laid out like a run's record, with just the parts set here, so that the same result view can
    // read one bar's figures.
    JsonObject record{{u"performance"_s, std::move(metrics)},
                      {u"state"_s,
                       JsonObject{{u"config"_s, JsonObject{{u"instrument"_s,
                                                            JsonObject{{u"quote_currency"_s, data.currency}}}}}}}};
    return QuantReplaySnapshot{row.bar, std::move(values), QuantReplayResultView(std::move(record))};
}

const std::vector<QuantReplaySnapshot> &QuantReplayPerformance::snapshots() const
{
    // Written on the first call and kept. Threads that call at the same time wait for the one
    // writing, and the reference returned is good while the data lives.
    std::call_once(data_->written, [this] {
        data_->snapshots.reserve(data_->rows.size());
        for (qsizetype i = 0; i < size(); ++i)
            data_->snapshots.push_back(snapshot(i));
    });
    return data_->snapshots;
}

std::optional<QuantReplaySnapshot> QuantReplayPerformance::at(int barIndex) const
{
    const std::vector<Row> &rows = data_->rows;
    // Finds the last row at or before the bar: with bars 1, 3, 3, 5, asking for 3 or 4 gives the
    // second 3, and asking for 0 gives nothing.
    const auto after = std::upper_bound(rows.begin(), rows.end(), barIndex,
                                        [](int bar, const Row &row) { return bar < row.bar; });
    if (after == rows.begin())
        return std::nullopt;
    return snapshot(after - rows.begin() - 1);
}

std::pair<qsizetype, qsizetype> QuantReplayPerformance::windowRange(int first, int last) const
{
    // A reversed range is empty. It has to be caught here, as the second search starts from the
    // first one's result.
    if (last < first)
        return {0, 0};
    const std::vector<Row> &rows = data_->rows;
    // The range is half open and takes in every row of both end bars: with bars 1, 3, 3, 5, the
    // window from 2 to 3 is {1, 3}, the two rows of bar 3.
    const auto begin = std::lower_bound(rows.begin(), rows.end(), first,
                                        [](const Row &row, int bar) { return row.bar < bar; });
    const auto end = std::upper_bound(begin, rows.end(), last, [](int bar, const Row &row) { return bar < row.bar; });
    return {begin - rows.begin(), end - rows.begin()};
}

std::vector<QuantReplaySnapshot> QuantReplayPerformance::window(int first, int last) const
{
    // Each snapshot is formed anew here and the list kept by `snapshots` is not touched, so the
    // cost follows the width of the window.
    const auto [begin, end] = windowRange(first, last);
    std::vector<QuantReplaySnapshot> out;
    out.reserve(size_t(end - begin));
    for (qsizetype i = begin; i < end; ++i)
        out.push_back(snapshot(i));
    return out;
}

} // namespace tavrin
