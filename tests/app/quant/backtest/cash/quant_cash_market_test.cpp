#include "cash_book_fixture.h"

#include "app/quant/backtest/cash/book/same_replay_value.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace cashtest;

TEST(QuantCashMarket, BuyFillsAtTheNextOpenWithSlippageFeeAndRounding)
{
    CashRun run(with(config(), QStringLiteral("slippage_bps"), "5"));
    run.flat("100");
    const JsonObject submitted = run.submit(market(QStringLiteral("c1"), kBuy, QStringLiteral("10")));
    EXPECT_EQ(Json::compact(submitted.value(QStringLiteral("result"))).toStdString(),
              R"({"order_id":"order:1","status":"accepted"})");
    // Reserved at the last close with slippage: 1000.5 plus the fee 1.
    EXPECT_EQ(text(order(run.book, 1), "reserved_cash"), "1001.5");
    EXPECT_EQ(run.book.reservedCash().toString().toStdString(), "1001.5");
    EXPECT_EQ(text(run.book.account(), "available_cash"), "98998.5");
    EXPECT_EQ(run.book.state().value(QStringLiteral("fills")).asArray().size(), 0);

    const JsonObject record = run.bar("100", "101", "99", "100.5");
    const JsonObject f = fill(run.book, 0);
    EXPECT_EQ(Json::compact(f).toStdString(),
              R"({"order_id":"order:1","side":"buy","quantity":"10","price":"100.05","gross":"1000.5","fee":"1",)"
              R"("cash_flow":"-1001.5","allocated_cost":"0","cash_rounding":"0","bar_index":2})");
    const JsonObject o = order(run.book, 1);
    EXPECT_EQ(text(o, "status"), "filled");
    EXPECT_EQ(text(o, "reason"), "FILLED");
    EXPECT_EQ(text(o, "fill_price"), "100.05");
    EXPECT_EQ(text(o, "reserved_cash"), "0");
    EXPECT_EQ(run.book.cash().toString().toStdString(), "98998.5");
    EXPECT_EQ(run.book.cost().toString().toStdString(), "1001.5");
    EXPECT_EQ(text(run.book.valuation(), "equity"), "100003.5");     // 98998.5 + 10 * 100.5
    EXPECT_EQ(text(run.book.valuation(), "unrealized_pnl"), "3.5"); // 1005 - 1001.5
    const JsonArray steps = record.value(QStringLiteral("steps")).asArray();
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(Json::compact(steps.at(0)).toStdString(),
              R"({"order_id":"order:1","status":"filled","reason":"FILLED","account":{"cash":"98998.5",)"
              R"("reserved_cash":"0","available_cash":"98998.5","position_quantity":"10","position_cost":"1001.5",)"
              R"("realized_pnl":"0"},"position":{"instrument_id":"BTCUSDT","quantity":"10",)"
              R"("available_quantity":"10","reserved_quantity":"0","cost":"1001.5"}})");
}

TEST(QuantCashMarket, SellsAllocateCostAndRealiseProfit)
{
    CashRun run;
    run.flat("10");
    run.submit(market(QStringLiteral("b"), kBuy, QStringLiteral("3")));
    run.flat("10"); // buy 3 @ 10: gross 30, fee 0.03, paid 30.03
    run.submit(market(QStringLiteral("s1"), kSell, QStringLiteral("1")));
    EXPECT_EQ(text(run.book.position(), "reserved_quantity"), "1");
    EXPECT_EQ(text(run.book.position(), "available_quantity"), "2");
    run.flat("12"); // sell 1 @ 12: 12 - 0.012 -> 11.99; cost 30.03 / 3 = 10.01
    JsonObject f = fill(run.book, 1);
    EXPECT_EQ(text(f, "cash_flow"), "11.99");
    EXPECT_EQ(text(f, "allocated_cost"), "10.01");
    EXPECT_EQ(text(f, "fee"), "0.01"); // 0.012 aligned half up
    EXPECT_EQ(text(f, "cash_rounding"), "0");
    EXPECT_EQ(text(run.book.state(), "realized_pnl"), "1.98");
    run.submit(market(QStringLiteral("s2"), kSell, QStringLiteral("2")));
    run.flat("9"); // the whole position: the whole remaining cost 20.02
    f = fill(run.book, 2);
    EXPECT_EQ(text(f, "allocated_cost"), "20.02");
    EXPECT_EQ(text(f, "cash_flow"), "17.98"); // 18 - 0.018
    EXPECT_EQ(text(run.book.state(), "cost"), "0");
    EXPECT_EQ(text(run.book.state(), "quantity"), "0");
    EXPECT_EQ(text(run.book.state(), "realized_pnl"), "-0.06"); // 1.98 + 17.98 - 20.02
    EXPECT_EQ(text(run.book.state(), "cash"), "99999.94");
}

TEST(QuantCashMarket, CashRoundingOfPricesFinerThanMoney)
{
    CashRun run(withInstrument(config(), QStringLiteral("price_step"), "0.001"));
    run.flat("10.005");
    run.submit(market(QStringLiteral("b"), kBuy, QStringLiteral("3")));
    run.flat("10.005"); // 30.015 + 0.03 = 30.045, paid 30.05
    JsonObject f = fill(run.book, 0);
    EXPECT_EQ(text(f, "gross"), "30.015");
    EXPECT_EQ(text(f, "cash_flow"), "-30.05");
    EXPECT_EQ(text(f, "cash_rounding"), "0.005");
    run.submit(market(QStringLiteral("s"), kSell, QStringLiteral("3")));
    run.flat("10.001"); // 30.003 - 0.03 = 29.973, received 29.97
    f = fill(run.book, 1);
    EXPECT_EQ(text(f, "cash_flow"), "29.97");
    EXPECT_EQ(text(f, "cash_rounding"), "-0.003");
    EXPECT_EQ(text(run.book.state(), "realized_pnl"), "-0.08");
}

TEST(QuantCashMarket, SubmissionOutcomesAndRefusals)
{
    CashRun run(with(config(), QStringLiteral("initial_cash"), "1000"));
    EXPECT_EQ(run.refusal(submitOp(market(QStringLiteral("c"), kBuy, QStringLiteral("1")))),
              "PERMISSION_DENIED: Orders require a normal close callback");
    run.flat("100", true);
    EXPECT_EQ(run.refusal(submitOp(market(QStringLiteral("c"), kBuy, QStringLiteral("1")))),
              "PERMISSION_DENIED: Orders require a normal close callback");
    run.flat("100");

    // 10 @ 100 with the fee needs 1001 of 1000: rejected, and kept.
    const JsonObject rejected = run.submit(market(QStringLiteral("big"), kBuy, QStringLiteral("10")));
    EXPECT_EQ(Json::compact(rejected.value(QStringLiteral("result"))).toStdString(),
              R"({"order_id":"order:1","status":"rejected","code":"INSUFFICIENT_CASH"})");
    EXPECT_EQ(text(order(run.book, 1), "submission_code"), "INSUFFICIENT_CASH");
    const JsonObject noPosition = run.submit(market(QStringLiteral("s"), kSell, QStringLiteral("1")));
    EXPECT_EQ(run.result(noPosition, "code"), "INSUFFICIENT_POSITION");
    const JsonObject fits = run.submit(market(QStringLiteral("ok"), kBuy, QStringLiteral("9")));
    EXPECT_EQ(run.result(fits, "status"), "accepted");
    EXPECT_EQ(text(order(run.book, 3), "reserved_cash"), "900.9");
    // The reservation counts: a second buy no longer fits.
    EXPECT_EQ(run.result(run.submit(market(QStringLiteral("more"), kBuy, QStringLiteral("1"))), "code"),
              "INSUFFICIENT_CASH");

    const struct {
        const char *name;
        JsonObject operation;
        const char *expected;
    } refusals[] = {
        {"zero quantity", submitOp(market(QStringLiteral("q"), kBuy, QStringLiteral("0"))),
         "violation: Quantity must be positive"},
        {"off the step", submitOp(market(QStringLiteral("q"), kBuy, QStringLiteral("1.5"))),
         "INVALID_ARGUMENT: Quantity/step/minimum notional"},
        {"limit order", submitOp(limit(QStringLiteral("l"), kBuy, QStringLiteral("1"), QStringLiteral("99"))),
         "UNSUPPORTED_CAPABILITY: Selected cash model does not support this order/protection"},
        {"protection", submitOp(protectedBuy(QStringLiteral("p"), QStringLiteral("1"), QStringLiteral("5"),
                                             QStringLiteral("5"))),
         "UNSUPPORTED_CAPABILITY: Selected cash model does not support this order/protection"},
        {"reused client id", submitOp(market(QStringLiteral("ok"), kBuy, QStringLiteral("8"))),
         "INVALID_ARGUMENT: Client order key conflict"},
        {"not an order", submitOp(JsonObject{{QStringLiteral("side"), "buy"}}), "violation: Missing field client_order_id"},
    };
    for (const auto &r : refusals)
        EXPECT_EQ(run.refusal(r.operation), r.expected) << r.name;

    // The same request again answers with the first submission.
    const qint64 revision = *run.book.state().value(QStringLiteral("revision")).asNumber().toInt64();
    const JsonObject again = run.submit(market(QStringLiteral("ok"), kBuy, QStringLiteral("9")));
    EXPECT_EQ(Json::compact(again.value(QStringLiteral("result"))).toStdString(),
              R"({"order_id":"order:3","status":"accepted"})");
    EXPECT_EQ(run.book.state().value(QStringLiteral("orders")).asArray().size(), 4);
    EXPECT_EQ(*run.book.state().value(QStringLiteral("revision")).asNumber().toInt64(), revision + 1);
}

TEST(QuantCashMarket, MinimumQuantityAndNotional)
{
    JsonObject c = withInstrument(config(), QStringLiteral("minimum_quantity"), "2");
    c = withInstrument(c, QStringLiteral("minimum_notional"), "150");
    CashRun run(c);
    run.flat("100");
    const char *const quantityRefusal = "INVALID_ARGUMENT: Quantity/step/minimum notional";
    EXPECT_EQ(run.refusal(submitOp(market(QStringLiteral("a"), kBuy, QStringLiteral("1")))), quantityRefusal);
    EXPECT_EQ(run.result(run.submit(market(QStringLiteral("b"), kBuy, QStringLiteral("2"))), "status"), "accepted");
    // Filled below the minimum notional: the fill price is refused.
    run.flat("70");
    EXPECT_EQ(text(order(run.book, 1), "status"), "rejected");
    EXPECT_EQ(text(order(run.book, 1), "reason"), "INVALID_FILL_PRICE");
    EXPECT_EQ(text(order(run.book, 1), "submission_status"), "accepted");
    EXPECT_EQ(run.book.cash().toString().toStdString(), "100000");
}

TEST(QuantCashMarket, FillPriceAlignedToZeroIsRefused)
{
    CashRun run(with(config(), QStringLiteral("slippage_bps"), "9999"));
    run.flat("1");
    run.submit(market(QStringLiteral("b"), kBuy, QStringLiteral("1")));
    run.flat("1");
    run.submit(market(QStringLiteral("s"), kSell, QStringLiteral("1")));
    run.flat("0.01"); // 0.01 * 0.0001 aligned down is 0
    EXPECT_EQ(text(order(run.book, 2), "reason"), "INVALID_FILL_PRICE");
    EXPECT_EQ(text(run.book.state(), "quantity"), "1");
}

TEST(QuantCashMarket, SellWithMinimumFeeAboveGrossNeedsCash)
{
    JsonObject c = with(config(), QStringLiteral("initial_cash"), "1000");
    c = with(c, QStringLiteral("minimum_fee"), "50");
    CashRun run(c);
    run.flat("10");
    run.submit(market(QStringLiteral("b"), kBuy, QStringLiteral("1")));
    run.flat("10"); // 10 + 50: cash 940
    run.submit(market(QStringLiteral("s"), kSell, QStringLiteral("1")));
    run.submit(market(QStringLiteral("b2"), kBuy, QStringLiteral("88"))); // reserves 880 + 50
    run.flat("10");
    // The sell brings 10 - 50 = -40: cash 900 would fall below the 930 reserved.
    EXPECT_EQ(text(order(run.book, 2), "reason"), "INSUFFICIENT_CASH");
    EXPECT_EQ(text(order(run.book, 3), "status"), "filled");
    EXPECT_EQ(text(run.book.state(), "cash"), "10");
}

TEST(QuantCashMarket, BarBindingAndTimeOrder)
{
    CashRun run;
    run.flat("100", true);
    auto barWith = [](int i, const QString &key, JsonValue value, bool warmup = false) {
        return barOp(with(flatBar(i, "100", warmup), key, std::move(value)));
    };
    const char *const order = "INVALID_ARGUMENT: Bound bar/time/warmup order";
    EXPECT_EQ(run.refusal(barWith(1, QStringLiteral("instrument_id"), "ETHUSDT")), order);
    EXPECT_EQ(run.refusal(barWith(1, QStringLiteral("timeframe"), "5m")), order);
    EXPECT_EQ(run.refusal(barWith(1, QStringLiteral("open_time"), "2023-12-31T23:59:59Z")), order);
    EXPECT_EQ(run.refusal(barOp(with(flatBar(1, "100"), QStringLiteral("low"), "101"))),
              "violation: Invalid positive OHLC range");
    EXPECT_EQ(run.refusal(barOp(flatBar(0, "100"))), order); // opens before the last close
    EXPECT_EQ(run.refusal(barOp(flatBar(1, "100"))), "ok");  // opens at the last close
    run.flat("100");
    EXPECT_EQ(run.refusal(barOp(flatBar(5, "100", true))), order); // warm-up after trading
}

TEST(QuantCashMarket, OrdersAreCappedAtOneThousand)
{
    CashRun run;
    run.flat("100");
    for (int i = 0; i < 1000; ++i)
        run.submit(market(QStringLiteral("s:%1").arg(i), kSell, QStringLiteral("1")));
    EXPECT_EQ(run.refusal(submitOp(market(QStringLiteral("s:x"), kSell, QStringLiteral("1")))),
              "RESOURCE_LIMIT: Market foundation 1000 orders");
    // A repeated request is still answered.
    EXPECT_EQ(run.refusal(submitOp(market(QStringLiteral("s:7"), kSell, QStringLiteral("1")))), "ok");
}

TEST(QuantCashMarket, CancelAndFinish)
{
    CashRun run;
    run.flat("100");
    run.submit(market(QStringLiteral("a"), kBuy, QStringLiteral("1")));
    run.submit(market(QStringLiteral("b"), kBuy, QStringLiteral("2")));
    EXPECT_EQ(run.refusal(cancelOp(QStringLiteral("order:3"))), "INVALID_ARGUMENT: Unknown order");
    EXPECT_EQ(run.refusal(cancelOp(QStringLiteral(" "))), "violation: Invalid string");
    const JsonObject cancelled = run.step(cancelOp(QStringLiteral("order:1")));
    const JsonObject form = cancelled.value(QStringLiteral("result")).asObject();
    EXPECT_EQ(text(form, "status"), "cancelled");
    EXPECT_EQ(text(form, "reason"), "USER_CANCEL");
    EXPECT_FALSE(form.contains(QStringLiteral("request_sha256")));
    EXPECT_FALSE(form.contains(QStringLiteral("submit_seq")));
    EXPECT_EQ(run.book.reservedCash().toString().toStdString(), "200.2");
    // A finished order does not change.
    EXPECT_EQ(run.result(run.step(cancelOp(QStringLiteral("order:1"))), "status"), "cancelled");

    EXPECT_EQ(run.refusal(finishOp(QStringLiteral("DONE"))), "INVALID_ARGUMENT: Finish reason");
    const JsonObject finished = run.step(finishOp(QStringLiteral("USER_STOP")));
    EXPECT_EQ(text(finished.value(QStringLiteral("result")).asObject(), "equity"), "100000");
    EXPECT_EQ(text(order(run.book, 2), "status"), "ended");
    EXPECT_EQ(text(order(run.book, 2), "reason"), "USER_STOP");
    EXPECT_EQ(run.book.reservedCash().toString().toStdString(), "0");
    EXPECT_TRUE(run.book.state().value(QStringLiteral("closed")).asBool());
    EXPECT_EQ(text(run.book.state(), "finish_reason"), "USER_STOP");

    const std::string stopping = "STOPPING: Cash book has finished";
    EXPECT_EQ(run.refusal(barOp(flatBar(1, "100"))), stopping);
    EXPECT_EQ(run.refusal(cancelOp(QStringLiteral("order:2"))), stopping);
    EXPECT_EQ(run.refusal(JsonObject{}), stopping);
    const QString digest = run.book.stateDigest();
    run.step(finishOp(QStringLiteral("END_OF_DATA")));
    EXPECT_EQ(text(run.book.state(), "finish_reason"), "USER_STOP");
    EXPECT_EQ(run.refusal(finishOp(QStringLiteral("x"))), "INVALID_ARGUMENT: Finish reason");
    EXPECT_NE(run.book.stateDigest(), digest); // only the revision moved
}

TEST(QuantCashMarket, OperationShapes)
{
    CashRun run;
    const struct {
        const char *name;
        JsonObject operation;
        const char *expected;
    } cases[] = {
        {"empty", JsonObject{}, "INVALID_ARGUMENT: Unknown cash operation"},
        {"unknown action", JsonObject{{QStringLiteral("action"), "buy"}}, "INVALID_ARGUMENT: Cash operation fields"},
        {"action not text", JsonObject{{QStringLiteral("action"), 1}}, "INVALID_ARGUMENT: Cash operation fields"},
        {"missing key", JsonObject{{QStringLiteral("action"), "bar"}}, "INVALID_ARGUMENT: Cash operation fields"},
        {"extra key", with(barOp(flatBar(0, "1")), QStringLiteral("note"), "x"),
         "INVALID_ARGUMENT: Cash operation fields"},
        {"no action", JsonObject{{QStringLiteral("bar"), flatBar(0, "1")}}, "INVALID_ARGUMENT: Cash operation fields"},
        {"bar not a bar", JsonObject{{QStringLiteral("action"), "bar"}, {QStringLiteral("bar"), 1}},
         "violation: Expected object"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run.refusal(c.operation), c.expected) << c.name;
}

TEST(QuantCashMarket, StagingLeavesTheBookAndSharesItsHistory)
{
    CashRun run;
    run.flat("100");
    run.submit(market(QStringLiteral("a"), kBuy, QStringLiteral("1")));
    run.flat("100");
    const QuantCashBook before = run.book;
    const QString digest = before.stateDigest();
    const QuantCashStage staged = before.stage(submitOp(market(QStringLiteral("b"), kBuy, QStringLiteral("1"))));
    EXPECT_EQ(before.stateDigest(), digest);
    EXPECT_EQ(before.state().value(QStringLiteral("orders")).asArray().size(), 1);
    const JsonObject &state = staged.book.state();
    EXPECT_EQ(state.keys(), before.state().keys());
    EXPECT_TRUE(state.value(QStringLiteral("config")).asObject().isSharedWith(
        before.state().value(QStringLiteral("config")).asObject()));
    EXPECT_TRUE(state.value(QStringLiteral("fills")).asArray().isSharedWith(
        before.state().value(QStringLiteral("fills")).asArray()));
    EXPECT_TRUE(order(staged.book, 1).isSharedWith(order(before, 1)));
    EXPECT_EQ(staged.record.keys().join(u',').toStdString(), "operation,result,steps,state");
    EXPECT_EQ(staged.record.value(QStringLiteral("state")).asObject(), state);
    EXPECT_EQ(*state.value(QStringLiteral("revision")).asNumber().toInt64(),
              *before.state().value(QStringLiteral("revision")).asNumber().toInt64() + 1);
    // A refused operation leaves nothing behind either.
    EXPECT_ANY_THROW(before.stage(cancelOp(QStringLiteral("order:9"))));
    EXPECT_EQ(before.stateDigest(), digest);
}

TEST(QuantCashMarket, MarketOrdersFillOnlyOnTheNextBar)
{
    CashRun run;
    run.flat("100");
    run.submit(market(QStringLiteral("a"), kBuy, QStringLiteral("1")));
    EXPECT_EQ(text(order(run.book, 1), "status"), "accepted");
    run.bar("90", "120", "80", "110");
    EXPECT_EQ(text(fill(run.book, 0), "price"), "90");
    EXPECT_EQ(fill(run.book, 0).value(QStringLiteral("bar_index")), JsonValue(2));
}

TEST(SameReplayValue, StructuralEquality)
{
    EXPECT_TRUE(sameReplayValue(json(R"({"a":1,"b":[true,null,"x"]})"), json(R"({"b":[true,null,"x"],"a":1})")));
    EXPECT_FALSE(sameReplayValue(json("1"), json(R"("1")")));
    EXPECT_FALSE(sameReplayValue(json("1.0"), json("1.0")));
    EXPECT_FALSE(sameReplayValue(json("9007199254740992"), json("9007199254740992")));
    EXPECT_TRUE(sameReplayValue(json("-9007199254740991"), json("-9007199254740991")));
    EXPECT_FALSE(sameReplayValue(json("[1,2]"), json("[2,1]")));
    EXPECT_FALSE(sameReplayValue(json(R"({"a":1})"), json(R"({"a":1,"b":2})")));
    EXPECT_FALSE(sameReplayValue(json(R"({"a":null})"), json(R"({"b":null})")));
}

// Over a run of records whose lists share unchanged entries from one
// record to the next, the kept proofs give sameReplayValue's answer: an
// entry changed on either side, also one that stays shared on the other,
// is compared again.
TEST(SameReplayValue, RunOfRecordsKeepsItsAnswer)
{
    SameReplayValueRun table;
    for (const auto &[a, b] : std::vector<std::pair<const char *, const char *>>{
             {R"({"a":1,"b":[true,null,"x"]})", R"({"b":[true,null,"x"],"a":1})"},
             {"[1.0]", "[1.0]"},
             {R"([{"a":1.0}])", R"([{"a":1.0}])"},
             {R"([{"a":1},{"b":2}])", R"([{"a":1},{"b":3}])"}})
        EXPECT_EQ(table.same(json(a), json(b)), sameReplayValue(json(a), json(b))) << a;

    CashRun run;
    run.flat("100");
    SameReplayValueRun records;
    JsonArray mine;
    JsonArray theirs;
    for (int i = 0; i < 6; ++i) {
        JsonObject record = run.submit(market(QStringLiteral("m%1").arg(i), kBuy, QStringLiteral("1")));
        mine.append(record);
        // The other side decoded from text: its own storage, shared from
        // one list to the next as a reader's would be.
        theirs.append(Json::parse(Json::compact(record)));
        EXPECT_TRUE(records.same(mine, theirs));
        run.flat("100");
    }
    JsonObject changed = theirs.at(2).asObject();
    changed.insert(QStringLiteral("result"), "other");
    JsonArray tampered = theirs;
    tampered.replace(2, changed);
    EXPECT_FALSE(records.same(mine, tampered));
    EXPECT_TRUE(records.same(mine, theirs));
    JsonArray mineChanged = mine;
    JsonObject own = mine.at(4).asObject();
    own.insert(QStringLiteral("result"), "other");
    mineChanged.replace(4, own);
    EXPECT_FALSE(records.same(mineChanged, theirs));
}

} // namespace
} // namespace tavrin
