/*
 * Drives a cash book through CashRun, one bar or operation at a time, and checks the protection
 * groups that filled buys open. A protected buy is submitted after one bar and fills at the open
 * of the next, and the fill adds sell orders as the stop and take legs of a group. Later bars,
 * exits, cancels and the finish then change the group, its legs and the reserved quantity
 * together, which the tests read back from the book. Most tests start from entered(); with both
 * percentages set, the entry is order:1, the take order:2 and the stop order:3.
 */
#include "cash_book_fixture.h"

#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection.h"

#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using namespace cashtest;

const QString kProtectionModel = QStringLiteral("tavrin.quant.cash-protection/1");
const QString kGroup = QStringLiteral("group:order:1");

JsonObject protectionConfig()
{
    return config(kProtectionModel);
}

// A protection-model run whose first order, a buy of 10 with the given
// percentages, filled at the open of bar 1 at price.
CashRun entered(const char *stop = "5", const char *take = "10", const char *price = "100",
                const JsonObject &c = protectionConfig())
{
    // The first bar has to come before the order, which then waits for the second bar. Only that
    // second bar uses the price argument, so a test can choose the fill price, and with it both
    // levels, without changing the first bar. A percentage of "0" leaves that leg out.
    CashRun run(c);
    run.flat("100");
    run.submit(protectedBuy(QStringLiteral("e"), QStringLiteral("10"), QString::fromLatin1(stop),
                            QString::fromLatin1(take)));
    run.flat(price);
    return run;
}

TEST(QuantCashProtection, EntryOpensAGroupWithTwoLegs)
{
    CashRun run = entered();
    const JsonObject g = group(run.book, 0);
    // The whole text is compared, so the order of the members counts too. The levels come from the
    // fill price: 100 less 5 % is 95, and 100 plus 10 % is 110. The entry filled on the second
    // bar, and active_from_bar is 3, the third bar counted from one.
    EXPECT_EQ(Json::compact(g).toStdString(),
              R"({"group_id":"group:order:1","entry_order_id":"order:1","quantity":"10","original_quantity":"10",)"
              R"("status":"active","reason":"","active_from_bar":3,"stop_price":"95","take_price":"110",)"
              R"("take_order_id":"order:2","stop_order_id":"order:3"})");
    const JsonObject take = order(run.book, 2);
    EXPECT_EQ(text(take, "client_order_id"), "host:group:order:1:take");
    EXPECT_EQ(text(take, "kind"), "limit");
    EXPECT_EQ(text(take, "limit_price"), "110");
    EXPECT_EQ(text(take, "protection_leg"), "take");
    const JsonObject stop = order(run.book, 3);
    EXPECT_EQ(text(stop, "kind"), "market");
    EXPECT_EQ(text(stop, "protection_leg"), "stop");
    // The stop leg is a market order without a limit price; the level that triggers it is the
    // group's stop_price.
    EXPECT_FALSE(stop.contains(QStringLiteral("limit_price")));
    EXPECT_EQ(text(order(run.book, 1), "group_id"), "group:order:1");
    // Each leg is for 10, but only one of them can fill, so the position reserves 10 for the pair
    // and not 20.
    EXPECT_EQ(text(run.book.position(), "reserved_quantity"), "10");
    EXPECT_EQ(text(run.book.position(), "available_quantity"), "0");
    // The group holds the whole position: a plain sell finds none free.
    EXPECT_EQ(run.result(run.submit(market(QStringLiteral("s"), kSell, QStringLiteral("1"))), "code"),
              "INSUFFICIENT_POSITION");
}

TEST(QuantCashProtection, LegsWaitForTheNextBar)
{
    CashRun run(protectionConfig());
    run.flat("100");
    run.submit(protectedBuy(QStringLiteral("e"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("10")));
    // The high of 150 is above the take at 110 and the low of 50 is below the stop at 95, yet
    // neither leg may act before the following bar.
    run.bar("100", "150", "50", "100"); // the entry's own bar crosses both levels
    EXPECT_EQ(text(group(run.book, 0), "status"), "active");
    EXPECT_EQ(text(order(run.book, 2), "status"), "accepted");
    EXPECT_EQ(text(order(run.book, 3), "status"), "accepted");
}

TEST(QuantCashProtection, TriggersWithinABar)
{
    // The levels are 95 and 110 in each case. Touching a level is enough: a low of 95 or a high of
    // 110 fills, while 95.01 and 109.99 do not. An open beyond a level fills at the open, 90 or
    // 112, and not at the level. A bar does not tell which level was reached first, so when both
    // are touched within it the stop is taken.
    const struct {
        const char *name;
        const char *open, *high, *low, *close;
        int filledLeg; // order number of the filled leg, 0 for none
        const char *price;
        const char *phase;
    } cases[] = {
        {"both touched: the stop", "100", "111", "94", "100", 3, "95", "intrabar"},
        {"stop only", "100", "101", "95", "96", 3, "95", "intrabar"},
        {"take only", "100", "110", "96", "109", 2, "110", "intrabar"},
        {"gap through the stop", "90", "91", "89", "90", 3, "90", "open"},
        {"gap through the take", "112", "113", "111", "112", 2, "112", "open"},
        {"neither", "100", "109.99", "95.01", "100", 0, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        CashRun run = entered();
        const JsonObject record = run.bar(c.open, c.high, c.low, c.close);
        if (!c.filledLeg) {
            EXPECT_EQ(text(group(run.book, 0), "status"), "active") << c.name;
            continue;
        }
        // The two legs are orders 2 and 3, so the leg that did not fill is the other number.
        const int other = c.filledLeg == 2 ? 3 : 2;
        EXPECT_EQ(text(order(run.book, c.filledLeg), "status"), "filled") << c.name;
        EXPECT_EQ(text(order(run.book, other), "status"), "cancelled") << c.name;
        EXPECT_EQ(text(order(run.book, other), "reason"), "OCO_FILLED") << c.name;
        EXPECT_EQ(text(group(run.book, 0), "status"), "closed") << c.name;
        EXPECT_EQ(text(group(run.book, 0), "reason"), "OCO_FILLED") << c.name;
        EXPECT_EQ(text(group(run.book, 0), "quantity"), "0") << c.name;
        EXPECT_EQ(text(run.book.state(), "quantity"), "0") << c.name;
        // Fill 0 is the entry's buy, so the leg's sell is fill 1. fill() and group() count from 0
        // here, while order() takes the number in the id.
        const JsonObject f = fill(run.book, 1);
        EXPECT_EQ(text(f, "phase"), c.phase) << c.name;
        EXPECT_EQ(text(f, "price"), c.price) << c.name;
        const JsonArray steps = record.value(QStringLiteral("steps")).asArray();
        // The leg's fill, the cancelling of the other leg and the closing of the group belong to
        // one step of the bar's record. ASSERT is needed because steps.at(0) is read next.
        ASSERT_EQ(steps.size(), 1) << c.name;
        const JsonObject step = steps.at(0).asObject();
        EXPECT_EQ(step.value(QStringLiteral("groups")).asArray().size(), 1);
        EXPECT_EQ(step.value(QStringLiteral("orders")).asArray().size(), 3);
        EXPECT_FALSE(step.value(QStringLiteral("orders")).asArray().at(1).asObject().contains(
            QStringLiteral("protection_leg")));
    }
}

TEST(QuantCashProtection, StopsSellLessSlippageRoundedDown)
{
    // Five basis points raise the buy from 100 to 100 * 1.0005 = 100.05. The levels are computed
    // from this fill price, not from the open of the bar, and each is aligned away from it.
    const JsonObject slipping = with(protectionConfig(), QStringLiteral("slippage_bps"), "5");
    CashRun run = entered("5", "10", "100", slipping);
    // Filled at 100.05: stop 95.0475 down to 95.04, take 110.055 up to 110.06.
    EXPECT_EQ(text(group(run.book, 0), "stop_price"), "95.04");
    EXPECT_EQ(text(group(run.book, 0), "take_price"), "110.06");
    // This bar reaches both levels, so the stop fills, and the take ends with OCO_FILLED because
    // it was cancelled.
    run.bar("100", "111", "94", "100");
    // 95.04 * 0.9995 = 94.99248, aligned down.
    EXPECT_EQ(text(fill(run.book, 1), "price"), "94.99");
    EXPECT_EQ(text(order(run.book, 2), "reason"), "OCO_FILLED");

    CashRun gap = entered("5", "10", "100", slipping);
    // The open of 90 is already below the stop at 95.04, so the slippage is taken from the open:
    // 90 * 0.9995 = 89.955.
    gap.bar("90", "91", "89", "90");
    EXPECT_EQ(text(fill(gap.book, 1), "price"), "89.95"); // 89.955 down
    EXPECT_EQ(text(fill(gap.book, 1), "phase"), "open");
}

TEST(QuantCashProtection, OneLegAndInvalidPrices)
{
    // Without a take leg the stop becomes order:2, so a leg must be found through the group's ids
    // or its protection_leg and not by a fixed number.
    CashRun stopOnly = entered("5", "0");
    EXPECT_FALSE(group(stopOnly.book, 0).contains(QStringLiteral("take_price")));
    EXPECT_EQ(text(group(stopOnly.book, 0), "stop_order_id"), "order:2");
    EXPECT_EQ(stopOnly.book.state().value(QStringLiteral("orders")).asArray().size(), 2);

    // With both percentages at zero the buy still fills but opens no group, and nothing of the
    // position is reserved.
    CashRun none = entered("0", "0");
    EXPECT_EQ(none.book.state().value(QStringLiteral("groups")).asArray().size(), 0);
    EXPECT_EQ(text(none.book.position(), "reserved_quantity"), "0");

    // A stop of 5 % under 0.01 aligns down to 0: the entry is rejected.
    CashRun tiny = entered("5", "10", "0.01");
    EXPECT_EQ(text(order(tiny.book, 1), "status"), "rejected");
    EXPECT_EQ(text(order(tiny.book, 1), "reason"), "PROTECTION_INVALID");
    // The buy does not go through without its protection: the quantity stays 0 when the levels
    // cannot be set.
    EXPECT_EQ(text(tiny.book.state(), "quantity"), "0");

    const QuantCashConfig rules(QuantCashConfig::checkedConfig(protectionConfig(), validator()));
    // Calls the price computation directly to see the full message; the order in the book shows
    // only the code PROTECTION_INVALID as its reason.
    auto prices = [&](const char *stop, const char *take, const char *price) {
        return outcome([&] {
            QuantCashProtection::protectionPrices(rules,
                                        JsonObject{{QStringLiteral("stop_loss_percent"), stop},
                                                   {QStringLiteral("take_profit_percent"), take}},
                                        QuantDecimal::parse(QString::fromLatin1(price)));
        });
    };
    // When the factor rounds to 1, the level equals the entry price of 100. A stop must lie below
    // the entry and a take above it, so such a percentage is refused. It is not treated like "0",
    // which switches the leg off.
    const char *const negligible = "0.0000000000000000000000000000000000000001"; // 1 +- it rounds to 1
    EXPECT_EQ(prices("5", "10", "0.01"), "PROTECTION_INVALID: Invalid aligned stop");
    EXPECT_EQ(prices(negligible, "0", "100"), "PROTECTION_INVALID: Invalid aligned stop");
    EXPECT_EQ(prices("0", negligible, "100"), "PROTECTION_INVALID: Invalid aligned take");
    // Both levels are just valid: 100 less 99.99 % is 0.01, still above zero, and 100 plus 0.01 %
    // is 100.01, above the entry.
    EXPECT_EQ(prices("99.99", "0.01", "100"), "ok");
    CashRun negligibleTake = entered("0", negligible);
    EXPECT_EQ(text(order(negligibleTake.book, 1), "reason"), "PROTECTION_INVALID");
}

TEST(QuantCashProtection, ProtectedExits)
{
    CashRun run = entered();
    // The group shrinks when the exit is accepted, not when it fills: 10 - 3 leaves 7 for the
    // group and for both legs before another bar arrives.
    const JsonObject partial = run.step(exitOp(kGroup, QStringLiteral("3")));
    EXPECT_EQ(Json::compact(partial.value(QStringLiteral("result"))).toStdString(),
              R"({"order_id":"order:4","group_id":"group:order:1","remaining_quantity":"7"})");
    EXPECT_EQ(text(group(run.book, 0), "quantity"), "7");
    EXPECT_EQ(text(order(run.book, 2), "quantity"), "7");
    EXPECT_EQ(text(order(run.book, 3), "quantity"), "7");
    const JsonObject exit = order(run.book, 4);
    EXPECT_EQ(text(exit, "client_order_id"), "host:exit:4");
    EXPECT_EQ(text(exit, "side"), "sell");
    EXPECT_EQ(text(exit, "reserved_quantity"), "3");
    EXPECT_EQ(text(exit, "group_id"), "group:order:1");
    EXPECT_EQ(exit.value(QStringLiteral("protected_exit")), JsonValue(true));
    // The total stays at 10: 7 for the group and 3 for the waiting exit order. If the exit did not
    // reserve its share, those 3 could be sold twice.
    EXPECT_EQ(text(run.book.position(), "reserved_quantity"), "10");
    // A price of 101 lies between 95 and 110, so only the exit order fills and the legs go on
    // protecting the other 7.
    run.flat("101");
    EXPECT_EQ(text(order(run.book, 4), "status"), "filled");
    EXPECT_EQ(text(run.book.state(), "quantity"), "7");

    // Taking all that is left closes the group and cancels both legs at once. No bar runs before
    // the checks, so the exit order has not filled yet.
    const JsonObject full = run.step(exitOp(kGroup, QStringLiteral("7")));
    EXPECT_EQ(text(full.value(QStringLiteral("result")).asObject(), "remaining_quantity"), "0");
    EXPECT_EQ(text(group(run.book, 0), "status"), "closed");
    EXPECT_EQ(text(group(run.book, 0), "reason"), "EXPLICIT_EXIT");
    EXPECT_EQ(text(order(run.book, 2), "status"), "cancelled");
    EXPECT_EQ(text(order(run.book, 3), "reason"), "EXPLICIT_EXIT");
    EXPECT_EQ(run.refusal(exitOp(kGroup, QStringLiteral("1"))),
              "PROTECTION_INVALID: Inactive group or invalid exit quantity");
}

TEST(QuantCashProtection, ExitRefusals)
{
    // The group holds 10 and the instrument's minimum is 2, which applies both to the exit order
    // and to what the exit leaves protected.
    CashRun run = entered("5", "10", "100", withInstrument(protectionConfig(), QStringLiteral("minimum_quantity"), "2"));
    const char *const invalid = "PROTECTION_INVALID: Inactive group or invalid exit quantity";
    // An exit of 9 would leave 1, below the minimum of 2, and is refused; 8 leaves exactly 2 and
    // passes. An exit of 10 leaves nothing, so no residual has to meet the minimum. An exit of 1
    // leaves a valid 9, but the exit order itself is too small and fails with a different code.
    const struct {
        const char *name;
        JsonObject operation;
        const char *expected;
    } cases[] = {
        {"unknown group", exitOp(QStringLiteral("group:order:9"), QStringLiteral("1")),
         "PROTECTION_INVALID: Unknown protection group"},
        {"bad group id", exitOp(QStringLiteral("?"), QStringLiteral("1")), "violation: Invalid string"},
        {"negative", exitOp(kGroup, QStringLiteral("-1")), "violation: Invalid string"},
        {"zero", exitOp(kGroup, QStringLiteral("0")), invalid},
        {"above the group", exitOp(kGroup, QStringLiteral("11")), invalid},
        {"off the step", exitOp(kGroup, QStringLiteral("2.5")), invalid},
        {"residual below minimum", exitOp(kGroup, QStringLiteral("9")),
         "PROTECTION_INVALID: Residual protection below minimum quantity"},
        {"below the minimum order", exitOp(kGroup, QStringLiteral("1")),
         "INVALID_ARGUMENT: Quantity/step/minimum notional"},
        {"all of it", exitOp(kGroup, QStringLiteral("10")), "ok"},
        {"leaving the minimum", exitOp(kGroup, QStringLiteral("8")), "ok"},
    };
    // The cases share one run, which works because refusal() does not keep what it tries: the exit
    // of 10 is "ok", and the exit of 8 after it still finds the full group.
    for (const auto &c : cases)
        EXPECT_EQ(run.refusal(c.operation), c.expected) << c.name;
}

TEST(QuantCashProtection, CancellingALegCancelsTheGroup)
{
    for (const char *leg : {"order:2", "order:3"}) {
        CashRun run = entered();
        // Cancelling either leg ends the whole group; the other leg does not stay behind alone.
        // The reservation is released as well, so the quantity can be sold again by a plain order.
        const JsonObject record = run.step(cancelOp(QString::fromLatin1(leg)));
        EXPECT_EQ(text(record.value(QStringLiteral("result")).asObject(), "status"), "cancelled");
        EXPECT_EQ(text(group(run.book, 0), "status"), "cancelled");
        EXPECT_EQ(text(group(run.book, 0), "reason"), "USER_CANCEL");
        EXPECT_EQ(text(order(run.book, 2), "status"), "cancelled");
        EXPECT_EQ(text(order(run.book, 3), "status"), "cancelled");
        EXPECT_EQ(text(run.book.position(), "reserved_quantity"), "0");
    }
}

TEST(QuantCashProtection, RejectedStopLeavesTheTakeProtecting)
{
    // The stop's gross 950 falls below the minimum notional 960.
    CashRun run = entered("5", "10", "100", withInstrument(protectionConfig(), QStringLiteral("minimum_notional"), "960"));
    // The low of 94 triggers the stop at 95, and 95 * 10 = 950 is refused. The entry at 100 * 10 =
    // 1000 had passed the same minimum.
    run.bar("100", "101", "94", "100");
    EXPECT_EQ(text(order(run.book, 3), "reason"), "INVALID_FILL_PRICE");
    EXPECT_EQ(text(group(run.book, 0), "status"), "active");
    EXPECT_EQ(text(order(run.book, 2), "status"), "accepted");
    // The surviving take reaches its level here, and 110 * 10 = 1100 is above the minimum, so it
    // fills and closes the group.
    run.bar("100", "111", "99", "100");
    EXPECT_EQ(text(order(run.book, 2), "status"), "filled");
    EXPECT_EQ(text(group(run.book, 0), "status"), "closed");

    // With the stop only, its rejection fails the group.
    CashRun alone = entered("5", "0", "100", withInstrument(protectionConfig(), QStringLiteral("minimum_notional"), "960"));
    alone.bar("100", "101", "94", "100");
    EXPECT_EQ(text(group(alone.book, 0), "status"), "failed");
    EXPECT_EQ(text(group(alone.book, 0), "reason"), "INVALID_FILL_PRICE");
    // No leg is left to sell the position, so the failed group gives its reservation back and all
    // 10 are available.
    EXPECT_EQ(text(alone.book.position(), "available_quantity"), "10");
}

TEST(QuantCashProtection, FinishEndsGroups)
{
    CashRun run = entered();
    // The reason given to the finish becomes the group's reason. Group and legs get the status
    // "ended", which keeps them apart from those that were filled or cancelled.
    run.step(finishOp(QStringLiteral("END_OF_DATA")));
    EXPECT_EQ(text(group(run.book, 0), "status"), "ended");
    EXPECT_EQ(text(group(run.book, 0), "reason"), "END_OF_DATA");
    EXPECT_EQ(text(order(run.book, 2), "status"), "ended");
    EXPECT_EQ(text(order(run.book, 3), "status"), "ended");
    EXPECT_EQ(run.book.reservedQuantity().toString().toStdString(), "0");
}

TEST(QuantCashProtection, EntryBeyondTheOrderLimitIsRejected)
{
    CashRun run(protectionConfig());
    run.flat("100");
    // There is no position to sell, but each of these sells still takes an order number, so the
    // entry below becomes order 999.
    for (int i = 0; i < 998; ++i)
        run.submit(market(QStringLiteral("s:%1").arg(i), kSell, QStringLiteral("1")));
    run.submit(protectedBuy(QStringLiteral("e"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5")));
    run.flat("100");
    // The entry was taken as an order; it is rejected when the next bar would fill it, as its two
    // legs would need the numbers 1000 and 1001. The quantity stays 0, so no unprotected position
    // is left.
    EXPECT_EQ(text(order(run.book, 999), "status"), "rejected");
    EXPECT_EQ(text(order(run.book, 999), "reason"), "RESOURCE_LIMIT");
    EXPECT_EQ(text(run.book.state(), "quantity"), "0");
}

// A state's map is the same whether the states before it were read as
// maps (each then written from the last one's) or never read (each then
// written from all of its members at once), and so are the digests and
// the records.
TEST(QuantCashProtection, StatesReadTheSameWhetherTheStatesBeforeThemWereRead)
{
    // The first group closes when bar 2 reaches 110. The second has only a stop at 95, which 97
    // and 96 do not touch, so it is still active for the exit and for the finish. The limit buy at
    // 90 is never reached and stays open until the finish.
    const JsonObject operations[] = {
        barOp(flatBar(0, "100")),
        submitOp(protectedBuy(QStringLiteral("e1"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("10"))),
        barOp(flatBar(1, "100")),
        barOp(bar(2, "100", "111", "99", "105")),
        submitOp(protectedBuy(QStringLiteral("e2"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("0"))),
        barOp(flatBar(3, "100")),
        submitOp(limit(QStringLiteral("l"), kBuy, QStringLiteral("1"), QStringLiteral("90"))),
        barOp(flatBar(4, "97")),
        JsonObject(), // an exit of the last group, named when it is reached
        barOp(flatBar(5, "96")),
        finishOp(QStringLiteral("END_OF_DATA")),
    };
    QuantCashBook read = QuantCashBook::create(config(QStringLiteral("tavrin.quant.cash-protection/1")), validator());
    QuantCashBook unread = read;
    std::vector<QuantCashStage> unreadStages;
    std::vector<JsonObject> readStates;
    std::vector<JsonObject> readRecords;
    for (const JsonObject &planned : operations) {
        // The group id is taken from the book whose states are read anyway. Asking unread for its
        // state here would turn it into a map and defeat the comparison.
        const JsonArray groups = read.state().value(QStringLiteral("groups")).asArray();
        const JsonObject operation =
            planned.isEmpty()
                ? exitOp(groups.at(groups.size() - 1).asObject().value(QStringLiteral("group_id")).asString(),
                         QStringLiteral("2"))
                : planned;
        QuantCashStage staged = read.stage(operation);
        readRecords.push_back(staged.record);
        readStates.push_back(staged.book.state());
        read = staged.book;
        // Each stage is kept, so that its state and record can be written later, after the whole
        // run is over.
        unreadStages.push_back(unread.stage(operation));
        unread = unreadStages.back().book;
    }
    // Shows that the run got as far as the finish, so the comparison below covers the complete
    // sequence.
    ASSERT_TRUE(read.state().value(QStringLiteral("closed")).asBool());
    // Runs from the last state to the first, so each state is written while the ones before it are
    // still unread. Going forwards would let a state build on the map of its predecessor. The test
    // i-- > 0 compares before it decrements, which lets an unsigned index end at 0.
    for (std::size_t i = std::size(operations); i-- > 0;) {
        EXPECT_EQ(Json::compact(unreadStages[i].book.state()), Json::compact(readStates[i])) << i;
        EXPECT_EQ(Json::compact(unreadStages[i].record.json()), Json::compact(readRecords[i])) << i;
    }
    EXPECT_EQ(unread.stateDigest(), read.stateDigest());
}

} // namespace
} // namespace tavrin
