/*
 * Checks the bar-by-bar account figures that a cash replay derives from a record's equity curve
 * and fills, and the text in which they are shown. Small records written by hand pin single rules,
 * a curve of 12000 points pins which fault is reported, and a real backtest is compared with an
 * independent recomputation in Python. Amounts travel as decimal text and are compared as text, so
 * a difference in the last digit or a stray trailing zero fails a test. The record builders at the
 * top feed the hand-written cases, while the backtest record comes from replayCashRun().
 */
#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include "replay_cash_run.h"
#include "replay_failure.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <tuple>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Turns a JSON literal into an object, so the cases can state records and faulty points as they
// would appear in a file.
JsonObject cashObject(const char *json)
{
    return Json::parse(QByteArrayView(json)).asObject();
}

// A cash record of the points and fills, in USDT from 100.
JsonObject cashRecord(const char *points, const char *fills)
{
    // Initial equity is fixed at 100, so a point's total profit is its equity minus 100: equity
    // 104 means a profit of 4.
    return JsonObject{
        {u"performance"_s, JsonObject{{u"initial_equity"_s, "100"}, {u"equity_curve"_s, Json::parse(QByteArrayView(points))}}},
        {u"state"_s, JsonObject{{u"config"_s, cashObject(R"({"instrument": {"quote_currency": "USDT"}})")},
                                {u"fills"_s, Json::parse(QByteArrayView(fills))}}}};
}

// Two profit figures run side by side. Closed profit leaves out fees and uses the average cost
// held: the sell at bar 2 takes 60 and releases half of 100, giving 10. Realized profit is cash
// flow minus allocated cost: 59.5 - 50.5 = 9. Unrealized profit is total profit minus realized,
// here 4 - 9 = -5.
TEST(QuantReplayCashPerformance, FillFiguresPerBar)
{
    // Bar 1 buys 2 for 100 (fee 1); bar 2 sells 1 at a gain, bar 3 sells 3
    // (more than held) at a loss, bar 4 buys without a cash flow.
    const QuantReplayPerformance series = QuantReplayPerformance::cash(cashRecord(
        R"([{"bar_index": 0, "equity": "100"}, {"bar_index": 1, "equity": "99"}, {"bar_index": 2, "equity": "104"},
            {"bar_index": 3, "equity": "90"}, {"bar_index": 4, "equity": "91"}])",
        R"([{"bar_index": 1, "side": "buy", "quantity": "2", "gross": "100", "fee": "1", "cash_flow": "-101", "allocated_cost": "0"},
            {"bar_index": 2, "side": "sell", "quantity": "1", "price": "60", "fee": "0.5", "cash_flow": "59.5", "allocated_cost": "50.5"},
            {"bar_index": 3, "side": "sell", "quantity": "3", "gross": "120", "fee": "1", "cash_flow": "10", "allocated_cost": "50.5"},
            {"bar_index": 4, "side": "buy", "quantity": "1", "gross": "1", "fee": "0"}])"));
    // Expected figures after one bar. A null closed means the closed profit is unknown, which
    // differs from "0".
    struct Row {
        const char *closed;
        const char *realized;
        const char *unrealized;
        const char *fees;
        int fills;
        // Null until the first sell, as there is nothing to divide by.
        JsonValue winRatio;
        // Open cost: buys add the cash they spent, sells take off their allocated cost. It goes
        // 101, 50.5, 0, and turns null at bar 4, whose buy has no cash flow.
        JsonValue cost;
    };
    // Selling 3 with 1 held makes the closed profit null, and a later buy does not bring it back.
    // Realized profit still moves: 9 + (10 - 50.5) = -31.5. The win ratio falls to one gain in two
    // sells, 0.5.
    const std::vector<Row> rows = {
        {"0", "0", "0", "0", 0, JsonValue(), "0"},
        {"0", "0", "-1", "1", 1, JsonValue(), "101"},
        {"10", "9", "-5", "1.5", 2, "1", "50.5"},
        {nullptr, "-31.5", "21.5", "2.5", 3, "0.5", "0"},
        {nullptr, "-31.5", "22.5", "2.5", 4, "0.5", JsonValue()},
    };
    // Fatal, because the loop below indexes the series by row number.
    ASSERT_EQ(series.size(), qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const QuantReplaySnapshot snapshot = series.snapshot(qsizetype(i));
        const JsonObject metrics = snapshot.result.performance();
        const Row &row = rows[i];
        // A null pointer stands for a JSON null here and must not be passed on as text.
        EXPECT_EQ(metrics.value(u"closed_pnl"), row.closed ? JsonValue(row.closed) : JsonValue()) << i;
        EXPECT_EQ(metrics.value(u"realized_pnl"), JsonValue(row.realized)) << i;
        EXPECT_EQ(metrics.value(u"unrealized_pnl"), JsonValue(row.unrealized)) << i;
        EXPECT_EQ(metrics.value(u"total_fees"), JsonValue(row.fees)) << i;
        EXPECT_EQ(metrics.value(u"fill_count"), JsonValue(row.fills)) << i;
        EXPECT_EQ(metrics.value(u"win_ratio"), row.winRatio) << i;
        EXPECT_EQ(snapshot.values.value(u"cost"), row.cost) << i;
    }
    // The peak is the highest equity so far, 104 at bar 2, and bar 3 stands at 90: 14 / 104,
    // carried to 34 significant digits.
    EXPECT_EQ(series.snapshot(3).result.performance().value(u"max_drawdown_ratio"),
              JsonValue(u"0.1346153846153846153846153846153846"_s))
        << "14 below the peak of 104";

    try {
        // The cost is left out of a sell, where realized profit needs it, so the whole record is
        // refused instead of yielding a null figure.
        QuantReplayPerformance::cash(cashRecord(R"([{"bar_index": 1, "equity": "1"}])",
                                                R"([{"bar_index": 1, "side": "sell", "quantity": "1", "gross": "1", "fee": "0", "cash_flow": "1"}])"));
        ADD_FAILURE() << "a sell without an allocated cost";
    } catch (const StateError &failure) {
        EXPECT_EQ(failure.message(), u"allocated_cost must be decimal text"_s);
    }
    // Unlike a buy's missing cash flow, which just empties the cost, a missing fee is an error.
    EXPECT_THROW(QuantReplayPerformance::cash(cashRecord(R"([{"bar_index": 1, "equity": "1"}])",
                                                         R"([{"bar_index": 1, "side": "buy", "quantity": "1", "gross": "1"}])")),
                 StateError)
        << "a fill without its fee";
    // Equity given as a JSON number is refused even when it is a whole number; it has to be text.
    EXPECT_THROW(QuantReplayPerformance::cash(cashRecord(R"([{"bar_index": 1, "equity": 1}])", "[]")), StateError);
    // Bar indexes may not go backwards from one point to the next.
    EXPECT_THROW(QuantReplayPerformance::cash(cashRecord(R"([{"bar_index": 2, "equity": "1"}, {"bar_index": 1, "equity": "1"}])", "[]")),
                 StateError);
    // An empty record is an error too, not an empty series.
    EXPECT_THROW(QuantReplayPerformance::cash(JsonObject{}), StateError);
}

// A long curve's points are read in parts side by side: its figures are
// the single pass's, and of two faults the one a single pass meets first is
// told (every point is a map before anything else is read).
TEST(QuantReplayCashPerformance, ALongCurveTellsTheFaultASinglePassMeetsFirst)
{
    // Builds a curve whose equity repeats every 13 bars and sinks by 1 every 1000, so the expected
    // figures can be worked out by hand: bar 1000 gives 100 + 6 - 1 = 105. Each fault then
    // replaces the whole point at its position, leaving its neighbours as they were.
    const auto curve = [](const std::vector<std::pair<int, JsonValue>> &faults) {
        JsonArray points;
        for (int i = 0; i < 12000; ++i)
            points.append(JsonObject{{u"bar_index"_s, i}, {u"equity"_s, QString::number(100 + (i * 7) % 13 - i / 1000)}});
        for (const auto &[at, point] : faults)
            points.replace(at, point);
        // The record starts with an empty curve because cashRecord() takes JSON text; the
        // generated points are put in afterwards.
        JsonObject record = cashRecord("[]", R"([{"bar_index": 5000, "side": "buy", "quantity": "1", "gross": "100", "fee": "1", "cash_flow": "-101", "allocated_cost": "0"}])");
        JsonObject performance = record.value(u"performance"_s).toObject();
        performance.insert(u"equity_curve"_s, std::move(points));
        record.insert(u"performance"_s, std::move(performance));
        return record;
    };
    const QuantReplayPerformance series = QuantReplayPerformance::cash(curve({}));
    ASSERT_EQ(series.size(), 12000);
    // The single fill sits at bar 5000, so the count must change exactly between these two
    // neighbouring snapshots, far from either end of the curve.
    EXPECT_EQ(series.snapshot(4999).result.performance().value(u"fill_count"), JsonValue(0));
    EXPECT_EQ(series.snapshot(5000).result.performance().value(u"fill_count"), JsonValue(1));
    // The lowest equity, 100 + 0 - 11 (from bar 11000), lies 23 below the
    // peak of 112 at bar 11.
    EXPECT_EQ(series.snapshot(10999).result.performance().value(u"max_drawdown_amount"), JsonValue(u"22"_s));
    // Bar 10998 is the last multiple of 13 below 11000 and stands at 90, 22 under the peak. The
    // next one, bar 11011, stands at 89, which makes it 23.
    EXPECT_EQ(series.snapshot(11999).result.performance().value(u"max_drawdown_amount"), JsonValue(u"23"_s));

    const JsonValue notAMap(3);
    const JsonValue noBar = cashObject(R"({"equity": "1"})");
    // Bar 20000 lies beyond the generated indexes, so this point is not out of order where it is
    // placed and its numeric equity is the fault that counts.
    const JsonValue numberEquity = cashObject(R"({"bar_index": 20000, "equity": 1})");
    // Well formed in itself. It is at fault because bar 1 follows bar 7999 at position 8000.
    const JsonValue early = cashObject(R"({"bar_index": 1, "equity": "1"})");
    // Each case pairs an earlier and a later fault. Normally the earlier one is reported, but a
    // point that is not a map wins from any position: at 11000 it beats the missing bar index at
    // 3000. The 8000 and 8001 pair shows that order is checked along with a point's fields, since
    // the order fault is told before the next point's missing index.
    const std::vector<std::tuple<int, JsonValue, int, JsonValue, QString>> cases = {
        {3000, noBar, 11000, notAMap, u"equity point must be a map"_s},
        {3000, noBar, 11000, numberEquity, u"bar_index must be an integer"_s},
        {3000, numberEquity, 11000, noBar, u"equity must be decimal text"_s},
        {8000, early, 8001, noBar, u"回放账户采样顺序错误"_s},
        {11998, numberEquity, 11999, notAMap, u"equity point must be a map"_s},
    };
    for (const auto &[first, firstFault, second, secondFault, message] : cases) {
        EXPECT_EQ(replaytest::failureOf([&] { (void)QuantReplayPerformance::cash(curve({{first, firstFault}, {second, secondFault}})); }),
                  message)
            << first;
    }
}

// The three sells gain 1, -0.5 and 0 against an allocated cost of 1 each. Breaking even is not a
// win, so the ratio is 1 / 3, and the gains add up to 0.5.
TEST(QuantReplayCashPerformance, WinRatioOfOneInThree)
{
    const QuantReplayPerformance series = QuantReplayPerformance::cash(cashRecord(
        R"([{"bar_index": 1, "equity": "100"}])",
        R"([{"bar_index": 1, "side": "buy", "quantity": "3", "gross": "3", "fee": "0", "cash_flow": "-3", "allocated_cost": "0"},
            {"bar_index": 1, "side": "sell", "quantity": "1", "gross": "2", "fee": "0", "cash_flow": "2", "allocated_cost": "1"},
            {"bar_index": 1, "side": "sell", "quantity": "1", "gross": "0.5", "fee": "0", "cash_flow": "0.5", "allocated_cost": "1"},
            {"bar_index": 1, "side": "sell", "quantity": "1", "gross": "1", "fee": "0", "cash_flow": "1", "allocated_cost": "1"}])"));
    // at() is asked for the bar index, not the position: the curve has one point, at position 0,
    // and its bar is 1. The four fills share that bar and are all counted in it.
    const QuantReplayResultView view = series.at(1)->result;
    // The full 34 digits are kept in the figure; rounding to two places happens in the view's
    // percent text.
    EXPECT_EQ(view.performance().value(u"win_ratio"), JsonValue(u"0."_s + QString(34, u'3')));
    EXPECT_EQ(view.percent(u"win_ratio"), u"33.33%"_s);
    EXPECT_EQ(view.amount(u"realized_pnl", true), u"+0.50 USDT"_s);
    // The closed profit agrees with the realized one because the fees are zero and the average
    // cost per unit, 3 / 3 = 1, equals the allocated cost.
    EXPECT_EQ(view.closedAmount(), u"+0.50 USDT"_s);
}

// The same figures recomputed by python3's decimal module (34 digits,
// half-even) from the record's equity curve and fills.
QString pythonFigures(const JsonObject &record)
{
    // Walks the curve once, taking in the fills up to each point's bar before reading its equity.
    // It prints one list per point, whose order must match the array built in the backtest test
    // below. t() strips trailing zeros, avoids exponents and turns -0 into 0, so equal values have
    // equal text. It reads gross and the cash amounts directly, so the fills must carry them.
    const char *script = R"PY(
import json, sys
from decimal import Decimal as D, getcontext, ROUND_HALF_EVEN
getcontext().prec = 34
getcontext().rounding = ROUND_HALF_EVEN
def t(d):
    if d is None: return None
    s = format(d.normalize(), 'f')
    return '0' if s in ('-0', '0') else s
r = json.load(sys.stdin)
p = r['performance']; fills = r['state']['fills']
I = D(p['initial_equity']); peak = I; big = D(0); ratio = None
held_q = held_c = closed = D(0); valid = True
fees = realized = D(0); cost = D(0); sells = wins = n = 0; k = 0; out = []
for point in p['equity_curve']:
    b = point['bar_index']
    while k < len(fills) and fills[k]['bar_index'] <= b:
        f = fills[k]; k += 1; n += 1
        q = D(f['quantity']); a = D(f['gross'])
        if valid:
            if f['side'] == 'buy': held_q += q; held_c += a
            elif q <= held_q:
                rel = held_c if q == held_q else held_c * q / held_q
                closed += a - rel; held_c -= rel; held_q -= q
            else: valid = False
        fees += D(f['fee'])
        cost -= D(f['cash_flow'] if f['side'] == 'buy' else f['allocated_cost'])
        if f['side'] == 'sell':
            h = D(f['cash_flow']) - D(f['allocated_cost']); realized += h; sells += 1; wins += h > 0
    e = D(point['equity']); peak = max(peak, e); d = peak - e; big = max(big, d)
    if peak > 0: ratio = max(ratio, d / peak) if ratio is not None else d / peak
    pnl = e - I
    out.append([b, t(pnl), t(pnl / I), t(big), t(ratio), t(closed if valid else None), t(realized),
                t(pnl - realized), t(fees), n, sells, t(D(wins) / D(sells)) if sells else None, t(cost)])
print(json.dumps(out))
)PY";
    QProcess python;
    python.start(QStandardPaths::findExecutable(u"python3"_s), {u"-c"_s, QString::fromUtf8(script)});
    python.write(Json::compact(record));
    // The script reads its input to the end before parsing, so it would keep waiting if the
    // channel stayed open.
    python.closeWriteChannel();
    if (!python.waitForFinished(60000))
        return u"python3 did not finish"_s;
    // Error output is appended, so a Python traceback shows up in the failed comparison instead of
    // being lost.
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError()).trimmed();
}

// Uses a backtest's own record, so the figures face amounts that were not chosen to come out even.
TEST(QuantReplayCashPerformance, RealBacktestEqualsADecimalRecomputationBarByBar)
{
    const JsonObject record = replaytest::replayCashRun(120);
    const QuantReplayPerformance series = QuantReplayPerformance::cash(record);
    JsonArray ours;
    for (const QuantReplaySnapshot &snapshot : series.snapshots()) {
        const JsonObject m = snapshot.result.performance();
        // Thirteen columns in the script's order. A figure added or moved here needs the same
        // change there, as the lists are compared by position.
        ours.append(JsonArray{snapshot.barIndex, m.value(u"total_pnl"), m.value(u"total_return_ratio"),
                              m.value(u"max_drawdown_amount"), m.value(u"max_drawdown_ratio"), m.value(u"closed_pnl"),
                              m.value(u"realized_pnl"), m.value(u"unrealized_pnl"), m.value(u"total_fees"),
                              m.value(u"fill_count"), m.value(u"sell_fill_count"), m.value(u"win_ratio"),
                              snapshot.values.value(u"cost")});
    }
    // Checked first so that a series of the wrong length stops here and not in a long text
    // difference.
    ASSERT_EQ(series.size(), record.value(u"performance").toObject().value(u"equity_curve").toArray().size());
    // Python's json.dumps puts a space after each comma and the compact writer does not. Replacing
    // each comma is enough because no value in these lists contains one.
    EXPECT_EQ(pythonFigures(record), QString::fromUtf8(Json::compact(ours)).replace(u","_s, u", "_s));
    // The last bar agrees with the report's own totals.
    const JsonObject report = record.value(u"performance").toObject();
    // The last snapshot has taken in the whole curve, so its running figures must equal the totals
    // the backtest reported itself.
    const JsonObject last = series.snapshot(series.size() - 1).result.performance();
    for (const char16_t *key : {u"total_pnl", u"realized_pnl", u"max_drawdown_amount", u"max_drawdown_ratio", u"win_ratio"})
        EXPECT_EQ(last.value(key), report.value(key)) << QString::fromUtf16(key).toStdString();
}

TEST(QuantReplayResultView, FormatsDecimalsMoneyAndRatios)
{
    // Ties go to the even digit: -1234.565 shows -1234.56, while 2.675 shows 2.68. Small values
    // keep more places, up to eight, so 0.0000004449 becomes 0.00000044, and anything too small
    // for that is shown as below 0.00000001 and not as zero. A plus sign is added on request, but
    // not to zero.
    const std::vector<std::tuple<const char *, bool, const char *>> decimals = {
        {"0", true, "0.00"},           {"12.3", false, "12.30"},        {"-0.004", false, "-0.004"},
        {"0.0045", false, "0.0045"},   {"0.000000001", false, "<0.00000001"}, {"0.000000004", true, "+<0.00000001"},
        {"1234.5", false, "1234.50"},  {"-1234.565", true, "-1234.56"}, {"0.00000005", false, "0.00000005"},
        {"0.0000004449", false, "0.00000044"}, {"1e3", true, "+1000.00"},  {"2.675", false, "2.68"},
    };
    for (const auto &[text, isSigned, shown] : decimals)
        EXPECT_EQ(QuantReplayResultView::decimal(QString::fromLatin1(text), isSigned), QString::fromUtf8(shown)) << text;
    EXPECT_EQ(QuantReplayResultView::money(u"5"_s, u"USDT"_s, true), u"+5.00 USDT"_s);
    // Without a currency the amount stands alone, with no trailing space.
    EXPECT_EQ(QuantReplayResultView::money(u"5"_s, QString()), u"5.00"_s);
    // A missing amount shows as dashes, so it cannot be mistaken for a zero.
    EXPECT_EQ(QuantReplayResultView::money(std::nullopt, u"USDT"_s), u"--"_s);
    EXPECT_EQ(QuantReplayResultView::ratio(u"0.125"_s, true), u"+12.50%"_s);
    EXPECT_EQ(QuantReplayResultView::ratio(std::nullopt), u"--"_s);
    // A comma is not accepted as a decimal separator.
    EXPECT_THROW(QuantReplayResultView::decimal(u"1,5"_s), FormatException);

    // The performance has no closed profit, so the view must derive it from the fills. The buy has
    // no gross either and counts as 2 x 10 = 20; selling 1 of 2 releases 10 against 7 received,
    // giving -3.
    const QuantReplayResultView view(cashObject(R"({"performance": {"total_pnl": "-2.5", "max_drawdown_ratio": null},
        "state": {"config": {"instrument": {"quote_currency": "USDT"}},
                  "fills": [{"side": "buy", "quantity": "2", "price": "10"}, {"side": "sell", "quantity": "1", "gross": "7"}]}})"));
    EXPECT_EQ(view.pnl()->toString(), u"-2.5"_s);
    EXPECT_EQ(view.closedPnl()->toString(), u"-3"_s) << "closed profit worked out over the fills";
    // A figure present as null is shown the same way as a missing one.
    EXPECT_EQ(view.percent(u"max_drawdown_ratio"), u"--"_s);
    EXPECT_EQ(view.amount(u"total_pnl", true), u"-2.50 USDT"_s);
    // Text that is no number is a format error, while a record without an instrument currency is a
    // state error; callers can tell the two apart by type.
    EXPECT_THROW(QuantReplayResultView(cashObject(R"({"performance": {"total_pnl": "x"}})")).pnl(), FormatException);
    EXPECT_THROW(QuantReplayResultView(cashObject(R"({})")).currency(), StateError);
}

} // namespace
} // namespace tavrin
