/*
 * Checks the performance figures and the replay that QuantCashReport builds, using hand-made
 * states and valuations instead of a running cash book. Tests pass record() a state from Frame, a
 * valuation, the operation, an event number and a batch id, then call build() with a valuation and
 * read the JSON it returns. The report gathers data from one record() to the next, so calls go in
 * event order and the fills of a later state must continue those already recorded.
 */
#include "app/quant/backtest/cash/report/quant_cash_report.h"
#include "app/utils/errors/exceptions.h"

#include "cash_book_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace cashtest;

// The fields of a committed state that the report reads.
struct Frame {
    const char *initialCash = "100000";
    JsonArray orders;
    JsonArray fills;
    // Counts the bars taken so far, so 0 means that no bar has been seen.
    int barIndex = 0;
    const char *cash = "100000";
    const char *quantity = "0";

    JsonObject state() const
    {
        JsonObject s;
        s.append(QStringLiteral("config"), JsonObject{{QStringLiteral("initial_cash"), initialCash}});
        s.append(QStringLiteral("orders"), orders);
        s.append(QStringLiteral("fills"), fills);
        s.append(QStringLiteral("bar_index"), barIndex);
        // The last bar has the number barIndex - 1, since bars are numbered from 0. Before the
        // first bar the member is present but null.
        s.append(QStringLiteral("last_bar"), barIndex == 0 ? JsonValue() : JsonValue(flatBar(barIndex - 1, "100")));
        s.append(QStringLiteral("cash"), cash);
        s.append(QStringLiteral("quantity"), quantity);
        return s;
    }
};

JsonObject valuation(const char *equity, const char *realized = "0", const char *unrealized = "0")
{
    // Equity is given freely and need not match the cash and quantity in the Frame, so a test can
    // move the equity curve while the state stays the same.
    return JsonObject{{QStringLiteral("account"), JsonObject{{QStringLiteral("realized_pnl"), realized}}},
                      {QStringLiteral("equity"), equity},
                      {QStringLiteral("unrealized_pnl"), unrealized}};
}

JsonObject initial()
{
    return JsonObject{{QStringLiteral("action"), "initial"}};
}

JsonObject barStep(int i, bool warmup = false)
{
    // After recording bar i the state has taken i + 1 bars, so callers set barIndex to i + 1
    // first.
    return barOp(flatBar(i, "100", warmup));
}

JsonObject performance(const JsonObject &report)
{
    return report.value(QStringLiteral("performance")).asObject();
}

JsonObject fillRecord(const char *orderId, const char *side, const char *fee, const char *cashFlow,
                      const char *allocated, const char *phase = nullptr)
{
    // The cash flow already includes the fee and is negative for a buy: 300 bought with a fee of
    // 0.3 is passed as -300.3.
    JsonObject f{{QStringLiteral("order_id"), orderId}, {QStringLiteral("side"), side},
                 {QStringLiteral("fee"), fee},          {QStringLiteral("cash_flow"), cashFlow},
                 {QStringLiteral("allocated_cost"), allocated}, {QStringLiteral("price"), "100"}};
    // Without a phase the key is left out altogether, not set to null.
    if (phase)
        f.insert(QStringLiteral("phase"), phase);
    return f;
}

TEST(QuantCashReport, OnlyWarmupBars)
{
    QuantCashReport report;
    Frame frame;
    report.record(frame.state(), valuation("100000"), initial(), 1, "batch:1");
    frame.barIndex = 1;
    report.record(frame.state(), valuation("100000"), barStep(0, true), 2, "batch:1");
    const JsonObject p = performance(report.build(valuation("100000")));
    // The single point is the initial one. A warmup bar adds neither a point to the curve nor a
    // close sample.
    EXPECT_EQ(p.value(QStringLiteral("equity_curve")).asArray().size(), 1);
    EXPECT_EQ(p.value(QStringLiteral("close_sample_count")), JsonValue(0));
    EXPECT_EQ(text(p, "max_drawdown_amount"), "0");
    EXPECT_EQ(text(p, "max_drawdown_ratio"), "0");
    EXPECT_EQ(text(p, "total_return_ratio"), "0");
    // With no sells there is nothing to divide by, so the ratio is null, while the amounts and the
    // other ratios are 0.
    EXPECT_EQ(p.value(QStringLiteral("win_ratio")), JsonValue());
    // Joining the keys checks their order as well as their presence.
    EXPECT_EQ(p.keys().join(u',').toStdString(),
              "format,sampling,ratio_unit,closed_trade_unit,initial_equity,final_equity,total_pnl,total_return_ratio,"
              "max_drawdown_amount,max_drawdown_ratio,realized_pnl,unrealized_pnl,buy_fees,sell_fees,total_fees,"
              "sell_fill_count,winning_sell_fills,losing_sell_fills,flat_sell_fills,win_ratio,close_sample_count,"
              "equity_curve,closed_trades");
}

TEST(QuantCashReport, ZeroInitialCashHasNoRatios)
{
    QuantCashReport report;
    Frame frame;
    frame.initialCash = "0";
    frame.cash = "0";
    report.record(frame.state(), valuation("0"), initial(), 1, "batch:1");
    frame.barIndex = 1;
    report.record(frame.state(), valuation("0"), barStep(0), 2, "batch:1");
    const JsonObject p = performance(report.build(valuation("0")));
    // Return and drawdown would both divide by an equity of 0 here. They are null, which differs
    // from the "0" of a run that simply did not move.
    EXPECT_EQ(p.value(QStringLiteral("total_return_ratio")), JsonValue());
    EXPECT_EQ(p.value(QStringLiteral("max_drawdown_ratio")), JsonValue());
    for (const JsonValue &point : p.value(QStringLiteral("equity_curve")).asArray())
        EXPECT_EQ(point.asObject().value(QStringLiteral("drawdown_ratio")), JsonValue());
}

TEST(QuantCashReport, DrawdownFollowsThePeak)
{
    QuantCashReport report;
    Frame frame;
    report.record(frame.state(), valuation("100000"), initial(), 1, "batch:1");
    // The peak is 110000 when equity falls to 99000, a drawdown of 11000, and 11000 / 110000 =
    // 0.1. The rise to 120000 sets a new peak: the current drawdown returns to 0 but the maximum
    // stays.
    const char *equities[] = {"100000", "110000", "99000", "120000"};
    for (int i = 0; i < 4; ++i) {
        frame.barIndex = i + 1;
        report.record(frame.state(), valuation(equities[i]), barStep(i), i + 2, "batch:1");
        // Building in the middle of the run must not disturb what is recorded after it; the
        // figures are checked again at the end.
        if (i == 2) {
            const JsonObject p = performance(report.build(valuation(equities[i])));
            EXPECT_EQ(text(p, "max_drawdown_amount"), "11000");
            EXPECT_EQ(text(p, "max_drawdown_ratio"), "0.1");
        }
    }
    const JsonObject p = performance(report.build(valuation("120000")));
    EXPECT_EQ(text(p, "max_drawdown_amount"), "11000");
    EXPECT_EQ(text(p, "max_drawdown_ratio"), "0.1");
    EXPECT_EQ(text(p, "total_pnl"), "20000");
    // The return is measured against the initial cash and not the peak: 20000 / 100000 = 0.2.
    EXPECT_EQ(text(p, "total_return_ratio"), "0.2");
    const JsonArray curve = p.value(QStringLiteral("equity_curve")).asArray();
    // Five points are the initial one and four closes, so at(3) is the third bar, recorded as
    // event 4. close_sample_count below is 4 because it leaves the initial point out.
    ASSERT_EQ(curve.size(), 5);
    EXPECT_EQ(Json::compact(curve.at(3)).toStdString(),
              R"({"event_seq":4,"bar_index":3,"time":"2024-01-01T00:03:00Z","equity":"99000","cash":"100000",)"
              R"("quantity":"0","drawdown_amount":"11000","drawdown_ratio":"0.1"})");
    EXPECT_EQ(text(curve.at(4).asObject(), "drawdown_amount"), "0");
    EXPECT_EQ(p.value(QStringLiteral("close_sample_count")), JsonValue(4));
}

TEST(QuantCashReport, OrderEventsOnChangeOnly)
{
    QuantCashReport report;
    Frame frame;
    frame.barIndex = 1;
    JsonObject o{{QStringLiteral("order_id"), "order:1"},  {QStringLiteral("client_order_id"), "c"},
                 {QStringLiteral("side"), "buy"},          {QStringLiteral("kind"), "market"},
                 {QStringLiteral("quantity"), "1"},        {QStringLiteral("limit_price"), JsonValue()},
                 {QStringLiteral("status"), "accepted"},   {QStringLiteral("reason"), ""},
                 {QStringLiteral("filled_quantity"), "0"}, {QStringLiteral("request_sha256"), "x"}};
    frame.orders = JsonArray{o};
    // The same order is recorded three times, but only the first gives an event, as nothing about
    // it changes afterwards.
    for (int seq = 1; seq <= 3; ++seq)
        report.record(frame.state(), valuation("100000"), submitOp(JsonObject{}), seq, "batch:1");
    // A new reason alone, with the status unchanged, is enough for a second event.
    o.insert(QStringLiteral("reason"), "X");
    frame.orders = JsonArray{o};
    report.record(frame.state(), valuation("100000"), submitOp(JsonObject{}), 4, "batch:2");
    const JsonObject replay = report.build(valuation("100000")).value(QStringLiteral("replay")).asObject();
    const JsonArray events = replay.value(QStringLiteral("order_events")).asArray();
    ASSERT_EQ(events.size(), 2);
    // The event leaves out the null limit_price and the request_sha256 that the order carries.
    EXPECT_EQ(Json::compact(events.at(0)).toStdString(),
              R"({"event_seq":1,"bar_index":1,"time":"2024-01-01T00:01:00Z","order_id":"order:1",)"
              R"("client_order_id":"c","side":"buy","kind":"market","quantity":"1","status":"accepted","reason":"",)"
              R"("filled_quantity":"0"})");
    EXPECT_EQ(replay.value(QStringLiteral("frame_count")), JsonValue(4));
    const JsonObject frameEntry = replay.value(QStringLiteral("frame")).asObject();
    EXPECT_EQ(frameEntry.keys().join(u',').toStdString(), "index,event_seq,batch_id,action,bar_index,time,state,valuation");
    EXPECT_EQ(text(frameEntry, "batch_id"), "batch:2");
    // Frames are numbered from 0, so the last of four is 3. The replay shows that last frame, as
    // its batch id also tells.
    EXPECT_EQ(frameEntry.value(QStringLiteral("index")), JsonValue(3));
}

TEST(QuantCashReport, SellFillsAreClosedTrades)
{
    QuantCashReport report;
    Frame frame;
    frame.barIndex = 1;
    report.record(frame.state(), valuation("100000"), initial(), 1, "batch:1");
    // The result of a sell is its cash flow less its allocated cost: 110 - 100 = 10, 90 - 100 =
    // -10 and 100.3 - 100.3 = 0. The buy adds to the fees but is not a closed trade.
    frame.fills = JsonArray{fillRecord("order:1", "buy", "0.3", "-300.3", "0"),
                            fillRecord("order:2", "sell", "0.1", "110", "100"),
                            fillRecord("order:3", "sell", "0.1", "90", "100"),
                            fillRecord("order:4", "sell", "0.1", "100.3", "100.3")};
    report.record(frame.state(), valuation("100000"), submitOp(JsonObject{}), 2, "batch:1");
    const JsonObject p = performance(report.build(valuation("100000", "-0.3")));
    EXPECT_EQ(text(p, "buy_fees"), "0.3");
    EXPECT_EQ(text(p, "sell_fees"), "0.3");
    EXPECT_EQ(text(p, "total_fees"), "0.6");
    EXPECT_EQ(p.value(QStringLiteral("sell_fill_count")), JsonValue(3));
    EXPECT_EQ(p.value(QStringLiteral("winning_sell_fills")), JsonValue(1));
    EXPECT_EQ(p.value(QStringLiteral("losing_sell_fills")), JsonValue(1));
    EXPECT_EQ(p.value(QStringLiteral("flat_sell_fills")), JsonValue(1));
    // One win among three sells: the flat one counts in the divisor too.
    EXPECT_EQ(text(p, "win_ratio"), "0.3333333333333333333333333333333333");
    // The realized figure is the one in the valuation given to build(); the three trades
    // themselves add up to 0.
    EXPECT_EQ(text(p, "realized_pnl"), "-0.3");
    const JsonArray trades = p.value(QStringLiteral("closed_trades")).asArray();
    ASSERT_EQ(trades.size(), 3);
    EXPECT_EQ(text(trades.at(0).asObject(), "order_id"), "order:2");
    EXPECT_EQ(text(trades.at(0).asObject(), "pnl"), "10");
    EXPECT_EQ(text(trades.at(1).asObject(), "pnl"), "-10");
    EXPECT_EQ(text(trades.at(2).asObject(), "pnl"), "0");

    // A state with fewer fills than were already recorded cannot follow the last one, so it is
    // refused and not read as a fresh start.
    frame.fills = JsonArray{};
    EXPECT_THROW(report.record(frame.state(), valuation("1"), submitOp(JsonObject{}), 3, "batch:1"), StateError);
}

TEST(QuantCashReport, FilledEventTimeFollowsTheFillPhase)
{
    for (const char *phase : {"close", "intrabar"}) {
        QuantCashReport report;
        Frame frame;
        frame.barIndex = 1;
        frame.orders = JsonArray{JsonObject{{QStringLiteral("order_id"), "order:1"},
                                            {QStringLiteral("status"), "filled"},
                                            {QStringLiteral("filled_quantity"), "1"},
                                            {QStringLiteral("reason"), "FILLED"}}};
        // The order itself has no price or fee; the event takes them from the fill with the same
        // order_id.
        frame.fills = JsonArray{fillRecord("order:1", "buy", "0.25", "-100.25", "0", phase)};
        report.record(frame.state(), valuation("100000"), barStep(0), 1, "batch:1");
        const JsonObject event = report.build(valuation("100000"))
                                     .value(QStringLiteral("replay")).asObject()
                                     .value(QStringLiteral("order_events")).asArray().at(0).asObject();
        // A fill at the close is dated to the end of the bar, 00:01. An intrabar fill has no exact
        // moment, so it gets the bar's opening time, 00:00.
        EXPECT_EQ(text(event, "time"), std::string(phase) == "close" ? "2024-01-01T00:01:00Z" : "2024-01-01T00:00:00Z");
        EXPECT_EQ(text(event, "price"), "100");
        EXPECT_EQ(text(event, "fee"), "0.25");
    }
}

TEST(QuantCashReport, BuildNeedsARecord)
{
    QuantCashReport report;
    // Catching by hand lets the message be checked as well as the type, and FAIL() covers the case
    // where nothing is thrown.
    try {
        report.build(valuation("1"));
        FAIL();
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.message().toStdString(), "Replay frame outside committed record");
    }
}

} // namespace
} // namespace tavrin
