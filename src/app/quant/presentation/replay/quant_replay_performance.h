#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/presentation/replay/quant_replay_point.h"
#include "app/quant/presentation/replay/quant_replay_result_view.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tavrin {

// The figures of a replay after one bar.
struct QuantReplaySnapshot {
    int barIndex = 0;  // 1-based; 0 for the initial state
    JsonObject values; // a copy of the bar's equity point ("equity" among others)
    QuantReplayResultView result;
};

// The per-bar performance series of one result, built once and then only
// read: the replay screens show the account and the figures as they stood
// after the current bar. Every figure is exact decimal text.
//
// A series of a million bars stays small: it keeps per bar only the bar,
// its equity point (shared with the record) and the running drawdown, and
// per fill the running fill figures; a snapshot's maps are written when
// asked for.
class QuantReplayPerformance {
public:
    // A verified cash run record's series: its performance's
    // "initial_equity" and "equity_curve", the quote currency and the
    // state's "fills". StateError "回放账户采样顺序错误" for points out of
    // bar order; FormatException or StateError for figures that are not
    // decimal texts where the series needs them.
    static QuantReplayPerformance cash(const JsonObject &record);
    // An engine run's series from its equity points, each with an integer
    // "bar_index" (non-decreasing: StateError "回放账户采样顺序错误"
    // otherwise), "equity" and "fees" and, when text, "closed_pnl",
    // "realized_pnl" and "unrealized_pnl"; the fills (each with
    // "bar_index") feed the trade statistics. FormatException for an
    // initial equity or an equity that is no decimal.
    static QuantReplayPerformance native(const QString &currency, std::span<const JsonObject> fills,
                                         const QString &initialEquity, std::span<const JsonObject> points);
    // The same from typed points, each with its bar; the equity, fees and
    // an own profit split are read from its map. The points are kept, and
    // a snapshot's map is written when it is asked for.
    static QuantReplayPerformance native(const QString &currency, std::span<const JsonObject> fills,
                                         const QString &initialEquity, QuantReplayPoints points);

    // The same in two steps, so that the figures are worked out while the
    // joins still write onto the points: the figures read each point's
    // record and bar alone, never what the joins write, and the points
    // are taken once the joins are done. The same failures, from the
    // first step.
    class NativeFigures;
    static NativeFigures nativeFigures(const QString &currency, std::span<const JsonObject> fills,
                                       const QString &initialEquity, std::span<const QuantReplayPoint> points);
    static QuantReplayPerformance native(NativeFigures figures, QuantReplayPoints points);

    qsizetype size() const noexcept { return qsizetype(data_->rows.size()); }
    // Whether both are the same series (one built and copied).
    bool sharesSeries(const QuantReplayPerformance &other) const noexcept { return data_ == other.data_; }
    int barIndex(qsizetype index) const { return data_->rows[size_t(index)].bar; }
    QuantReplaySnapshot snapshot(qsizetype index) const;
    // Every snapshot, in bar order, written out once on the first call and
    // kept: for small series (the screens read at and window).
    const std::vector<QuantReplaySnapshot> &snapshots() const;
    // The last snapshot at or before the bar, or nothing.
    std::optional<QuantReplaySnapshot> at(int barIndex) const;
    // The positions of the snapshots from the first to the last bar, both
    // inclusive: [begin, end), empty when last is below first.
    std::pair<qsizetype, qsizetype> windowRange(int first, int last) const;
    // Those snapshots, in bar order.
    std::vector<QuantReplaySnapshot> window(int first, int last) const;
    // The equity point of the snapshot at index as its record holds it
    // (without the cash cost or what an engine run's joins found).
    const JsonObject &point(qsizetype index) const
    {
        const int at = data_->rows[size_t(index)].point;
        return data_->cash ? data_->points.at(at).asObject() : data_->native.points[size_t(at)].record;
    }

private:
    // The fill figures after the fills up to some bar.
    struct FillFigures {
        std::optional<QuantDecimal> closed;
        QuantDecimal realized;
        QuantDecimal fees;
        std::optional<QuantDecimal> cost;
        int fills = 0;
        int sells = 0;
        int wins = 0;
        JsonObject statistics; // the engine's trade statistics
    };
    // The largest drawdown so far and its ratio: they change on few bars,
    // so rows name them by position.
    struct Drawdown {
        QuantDecimal amount;
        std::optional<QuantDecimal> ratio;
    };
    struct Row {
        int bar = 0;
        int point = 0;
        int figures = 0;
        int drawdown = 0;
    };
    struct Data {
        bool cash = false;
        QString currency;
        QString initialText;
        QuantDecimal initial;
        // A cash run's equity points (maps), shared with its record.
        JsonArray points;
        // An engine run's.
        QuantReplayPoints native;
        std::vector<FillFigures> figures;
        std::vector<Drawdown> drawdowns;
        std::vector<Row> rows;
        mutable std::once_flag written;
        mutable std::vector<QuantReplaySnapshot> snapshots;
    };
    class Builder;

    // Empty figures; a long run's are let go on a worker.
    static std::shared_ptr<Data> newData();

    // Works the figures of the series into data over the points' records,
    // each with its bar.
    static void addFigures(Data &data, const QString &currency, std::span<const JsonObject> fills,
                           const QString &initialEquity, std::span<const QuantReplayPoint> points,
                           const std::vector<int> &bars);

    explicit QuantReplayPerformance(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

    std::shared_ptr<const Data> data_;
};

// The figures of an engine run's series without its points yet.
class QuantReplayPerformance::NativeFigures {
private:
    friend class QuantReplayPerformance;
    std::shared_ptr<Data> data_;
};

} // namespace tavrin
