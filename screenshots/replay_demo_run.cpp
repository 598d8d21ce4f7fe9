/*
 * Computes a complete replay from sine waves and a fixed trading rhythm, with no randomness, so
 * the same bar count gives the same run. One loop makes each bar, its log row, a possible fill
 * with an order row, and then the account's sample for that bar. Cash, holding, cost and fees
 * carry over from bar to bar. The fills and samples collected on the way are turned into the
 * performance after the loop.
 */
#include "screenshots/replay_demo_run.h"

#include "app/quant/presentation/replay/quant_replay_performance.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace tavrin {

namespace {

// Start of hour i in UTC: 0 gives 2026-01-01T00:00:00Z and 25 gives 2026-01-02T01:00:00Z. The cast
// makes the multiplication 64-bit.
QString demoHour(int i)
{
    return QDateTime::fromSecsSinceEpoch(1767225600 + qint64(i) * 3600, QTimeZone::utc()).toString(Qt::ISODate);
}

// Fixed notation with two decimals, so large amounts never turn into exponents.
QString demoMoney(double value) { return QString::number(value, 'f', 2); }

} // namespace

BacktestReplayController::NativeReplay replayDemoRun(int barCount)
{
    BacktestReplayController::NativeReplay replay;
    std::vector<JsonObject> points;
    std::vector<JsonObject> fillRecords;
    // The account between bars. The holding is either 0 or 0.5, and cost is the price paid for it
    // without the fee.
    double cash = 100000;
    double held = 0;
    double cost = 0;
    double fees = 0;
    for (int i = 0; i < barCount; ++i) {
        // A slow wave, a rise of 35 per bar and a fast ripple. Bar 0 has all sines at zero, so it
        // opens and closes at 42000 with a high of 42090 and a low of 41910.
        const double close = 42000 + 1800 * std::sin(i / 11.0) + 35 * i + 260 * std::sin(i * 1.7);
        const double open = close - 120 * std::sin(i * 2.3);
        replay.bars.push_back(JsonObject{{QStringLiteral("instrument_id"), "BTC-USDT"},
                                         {QStringLiteral("timeframe"), "1h"},
                                         {QStringLiteral("open_time"), demoHour(i)},
                                         {QStringLiteral("close_time"), demoHour(i + 1)},
                                         {QStringLiteral("open"), demoMoney(open)},
                                         {QStringLiteral("high"), demoMoney(std::max(open, close) + 90)},
                                         {QStringLiteral("low"), demoMoney(std::min(open, close) - 90)},
                                         {QStringLiteral("close"), demoMoney(close)},
                                         {QStringLiteral("volume"), demoMoney(40 + 25 * std::fabs(std::sin(i * 0.9)))}});
        // Bars are numbered from 1 in logs, fills and samples, while i counts from 0.
        const int bar = i + 1;
        QuantReplayLog log;
        log.id = QStringLiteral("bar-%1").arg(bar);
        log.time = QDateTime::fromSecsSinceEpoch(1767225600 + qint64(i) * 3600, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        log.title = QStringLiteral("K线推进");
        log.message = demoMoney(close);
        log.barIndex = bar;
        // Even numbers go to bars and the following odd number to the bar's order, so bar 4 has 6
        // and its fill 7.
        log.sequence = 2 * i;
        replay.logs.push_back(log);
        // Buys fall on bars 4, 20, 36 and sells on 12, 28, 44. A position is thus closed before
        // the next buy, which is why the buy branch may assign the holding instead of adding to
        // it.
        const bool buy = bar % 16 == 4;
        const bool sell = bar % 16 == 12 && held > 0;
        if (buy || sell) {
            // 0.1% of the traded value: at a close of 42000, half a unit is worth 21000 and the
            // fee is 21.
            const double fee = close * 0.5 * 0.001;
            fees += fee;
            ReplayOrderFill fill;
            fill.id = QStringLiteral("fill-%1").arg(bar);
            fill.barIndex = bar;
            fill.timeMs = QDateTime::fromString(demoHour(i), Qt::ISODate).toMSecsSinceEpoch();
            fill.isBuy = buy;
            fill.price = close;
            fill.quantity = 0.5;
            fill.fee = demoMoney(fee);
            if (sell) {
                // Must be worked out before held and cost are reset. With a cost of 21000 and a
                // close of 43000, the gain of 500 less the fee of 21.50 gives 478.50, a ratio of
                // 0.022786. The buy's fee has already come off cash and is not in this figure.
                const double pnl = (close - cost / held) * 0.5 - fee;
                fill.netPnl = demoMoney(pnl);
                fill.returnRatio = QString::number(pnl / cost, 'f', 6);
                cash += close * 0.5 - fee;
                held = 0;
                cost = 0;
            } else {
                cash -= close * 0.5 + fee;
                held = 0.5;
                cost = close * 0.5;
            }
            replay.fills.push_back(fill);
            fillRecords.push_back(JsonObject{{QStringLiteral("bar_index"), bar}, {QStringLiteral("side"), buy ? "buy" : "sell"}});
            QuantReplayLog order;
            order.id = QStringLiteral("order-%1").arg(bar);
            order.time = log.time;
            order.title = (buy ? QStringLiteral("买入") : QStringLiteral("卖出")) + QStringLiteral(" · 已成交");
            order.message = QStringLiteral("BTC-USDT ") + fill.quantityLabel() + QStringLiteral(" @ ") + demoMoney(close)
                            + QStringLiteral(" · ") + fill.id;
            order.barIndex = bar;
            order.sequence = 2 * i + 1;
            order.category = QuantReplayLogCategory::order;
            replay.logs.push_back(order);
        }
        // Sampled after the fill, so a fill's fee shows on its own bar: a first buy at 42000
        // leaves 78979 in cash and an equity of 99979.
        JsonObject point{{QStringLiteral("bar_index"), bar},
                         {QStringLiteral("equity"), demoMoney(cash + held * close)},
                         {QStringLiteral("fees"), demoMoney(fees)},
                         {QStringLiteral("unrealized_pnl"), demoMoney(held * close - cost)}};
        // A flat account still gets the key, with an empty array.
        JsonArray positions;
        if (held > 0)
            positions.append(JsonObject{{QStringLiteral("symbol"), "BTC-USDT"},
                                        {QStringLiteral("quantity"), "0.5"},
                                        {QStringLiteral("cost"), demoMoney(cost)},
                                        {QStringLiteral("mark"), demoMoney(close)}});
        point.insert(QStringLiteral("positions"), positions);
        points.push_back(point);
    }
    // The starting capital given here has to match the initial cash above.
    replay.performance = QuantReplayPerformance::native(QStringLiteral("USDT"), fillRecords, QStringLiteral("100000"), points);
    replay.name = QStringLiteral("趋势跟随");
    replay.runId = QStringLiteral("run:1767225600000000:42");
    replay.instrument = QStringLiteral("BTC-USDT");
    // The trades follow the bar number alone; fast and slow are not used in the loop, and quantity
    // repeats its 0.5.
    replay.parameters = JsonObject{{QStringLiteral("fast"), "8"}, {QStringLiteral("slow"), "21"}, {QStringLiteral("quantity"), "0.5"}};
    return replay;
}

} // namespace tavrin
