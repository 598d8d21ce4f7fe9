#include "app/quant/presentation/replay/quant_replay_performance.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/presentation/replay/quant_native_trade_statistics.h"
#include "app/utils/errors/exceptions.h"

#include <algorithm>
#include <climits>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

int barOf(const JsonObject &row)
{
    const JsonValue bar = row.value(u"bar_index");
    const std::optional<qint64> index = bar.isInteger() ? bar.asNumber().toInt64() : std::nullopt;
    if (!index || *index < INT_MIN || *index > INT_MAX)
        throw StateError(u"bar_index must be an integer"_s);
    return int(*index);
}

QuantDecimal decimalOf(const JsonValue &value, const char16_t *key)
{
    if (!value.isString())
        throw StateError(QString::fromUtf16(key) + u" must be decimal text"_s);
    return QuantDecimal::parse(value.asString());
}

JsonValue textOrNull(const JsonValue &value)
{
    return value.isString() ? value : JsonValue();
}

} // namespace

QuantReplayPerformance QuantReplayPerformance::native(const QString &currency, std::span<const JsonObject> fills,
                                                      const QString &initialEquity,
                                                      std::span<const JsonObject> points)
{
    const QuantDecimal initial = QuantDecimal::parse(initialEquity);
    QuantDecimal peak = initial;
    QuantDecimal largestDrawdown;
    std::optional<QuantDecimal> largestRatio;
    QuantNativeTradeStatistics statistics;
    size_t fill = 0;
    int previous = -1;
    const JsonObject state{{u"config"_s, JsonObject{{u"instrument"_s, JsonObject{{u"quote_currency"_s, currency}}}}}};
    std::vector<QuantReplaySnapshot> snapshots;
    snapshots.reserve(points.size());
    for (const JsonObject &point : points) {
        const int bar = barOf(point);
        if (bar < previous)
            throw StateError(u"回放账户采样顺序错误"_s);
        while (fill < fills.size() && barOf(fills[fill]) <= bar)
            statistics.record(fills[fill++]);
        const QuantDecimal equity = decimalOf(point.value(u"equity"), u"equity");
        if (peak < equity)
            peak = equity;
        const QuantDecimal drawdown = peak - equity;
        if (largestDrawdown < drawdown)
            largestDrawdown = drawdown;
        // At the peak the ratio is 0, which never raises the largest.
        if (peak > QuantDecimal::zero && (drawdown > QuantDecimal::zero || !largestRatio)) {
            const QuantDecimal ratio = drawdown / peak;
            if (!largestRatio || *largestRatio < ratio)
                largestRatio = ratio;
        }
        const QuantDecimal pnl = equity - initial;
        JsonObject metrics;
        metrics.reserve(13);
        metrics.append(u"initial_equity"_s, initialEquity);
        metrics.append(u"final_equity"_s, point.value(u"equity"));
        metrics.append(u"total_pnl"_s, pnl.toString());
        metrics.append(u"total_return_ratio"_s,
                       initial > QuantDecimal::zero ? JsonValue((pnl / initial).toString()) : JsonValue());
        metrics.append(u"max_drawdown_amount"_s, largestDrawdown.toString());
        metrics.append(u"max_drawdown_ratio"_s,
                       peak > QuantDecimal::zero && largestRatio ? JsonValue(largestRatio->toString()) : JsonValue());
        metrics.append(u"closed_pnl"_s, textOrNull(point.value(u"closed_pnl")));
        metrics.append(u"realized_pnl"_s, textOrNull(point.value(u"realized_pnl")));
        metrics.append(u"unrealized_pnl"_s, textOrNull(point.value(u"unrealized_pnl")));
        metrics.append(u"total_fees"_s, point.value(u"fees"));
        for (const JsonMember &member : statistics.metrics())
            metrics.append(member.key, member.value);
        snapshots.push_back(QuantReplaySnapshot{
            bar, point,
            QuantReplayResultView(JsonObject{{u"performance"_s, std::move(metrics)}, {u"state"_s, state}})});
        previous = bar;
    }
    return QuantReplayPerformance(std::move(snapshots));
}

const QuantReplaySnapshot *QuantReplayPerformance::at(int barIndex) const
{
    const auto after = std::upper_bound(snapshots_->begin(), snapshots_->end(), barIndex,
                                        [](int bar, const QuantReplaySnapshot &s) { return bar < s.barIndex; });
    return after == snapshots_->begin() ? nullptr : &*(after - 1);
}

std::span<const QuantReplaySnapshot> QuantReplayPerformance::window(int first, int last) const
{
    if (last < first)
        return {};
    const auto begin = std::lower_bound(snapshots_->begin(), snapshots_->end(), first,
                                        [](const QuantReplaySnapshot &s, int bar) { return s.barIndex < bar; });
    const auto end = std::upper_bound(begin, snapshots_->end(), last,
                                      [](int bar, const QuantReplaySnapshot &s) { return bar < s.barIndex; });
    return {snapshots_->data() + (begin - snapshots_->begin()), size_t(end - begin)};
}

} // namespace tavrin
