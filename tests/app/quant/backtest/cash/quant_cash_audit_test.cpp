#include "cash_book_fixture.h"

#include "app/quant/backtest/cash/audit/quant_cash_audit.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_state_head.h"
#include "app/quant/backtest/cash/book/quant_cash_state_image.h"
#include "app/quant/persistence/quant_encoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace tavrin {
namespace {

using namespace cashtest;

// Orders: 1 buy 2 filled, 2 sell 1 filled, 3 sell 5 rejected, 4 buy 1
// accepted. Fills: 1 and 2.
QuantCashBook marketHistory()
{
    CashRun run;
    run.flat("100");
    run.submit(market(QStringLiteral("a"), kBuy, QStringLiteral("2")));
    run.flat("100");
    run.submit(market(QStringLiteral("b"), kSell, QStringLiteral("1")));
    run.flat("101");
    run.submit(market(QStringLiteral("c"), kSell, QStringLiteral("5")));
    run.submit(market(QStringLiteral("d"), kBuy, QStringLiteral("1")));
    return run.book;
}

// A take leg filled (group closed), then a second entry with an active
// group.
QuantCashBook protectionHistory()
{
    CashRun run(config(QStringLiteral("tavrin.quant.cash-protection/1")));
    run.flat("100");
    run.submit(protectedBuy(QStringLiteral("e1"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("10")));
    run.flat("100");
    run.bar("100", "111", "99", "105");
    run.submit(protectedBuy(QStringLiteral("e2"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("0")));
    run.flat("100");
    return run.book;
}

using Edit = std::function<void(JsonObject &)>;

// The state with a second, arithmetically sound copy of the buy fill of
// marketHistory() under orderId, the balances moved to match.
Edit soundFillCopy(const QuantCashBook &book, const char *orderId)
{
    return [&book, orderId](JsonObject &state) {
        JsonArray fills = state.value(QStringLiteral("fills")).asArray();
        fills.append(with(fill(book, 0), QStringLiteral("order_id"), orderId));
        state.insert(QStringLiteral("fills"), fills);
        state.insert(QStringLiteral("cash"), (book.cash() - QuantDecimal::parse(u"200.2")).toString());
        state.insert(QStringLiteral("quantity"), "3");
        state.insert(QStringLiteral("cost"), (book.cost() + QuantDecimal::parse(u"200.2")).toString());
    };
}

// The state with one list entry's field changed.
Edit setIn(const char *list, int index, const char *key, JsonValue value)
{
    return [=](JsonObject &state) {
        const QString name = QString::fromLatin1(list);
        JsonArray entries = state.value(name).asArray();
        JsonObject entry = entries.at(index).asObject();
        entry.insert(QString::fromLatin1(key), value);
        entries.replace(index, entry);
        state.insert(name, entries);
    };
}

Edit set(const char *key, JsonValue value)
{
    return [=](JsonObject &state) { state.insert(QString::fromLatin1(key), value); };
}

Edit both(Edit a, Edit b)
{
    return [=](JsonObject &state) {
        a(state);
        b(state);
    };
}

std::string restored(const QuantCashBook &book, const Edit &edit)
{
    JsonObject state = book.snapshot();
    edit(state);
    return outcome([&] { QuantCashBook::restore(state, validator()); });
}

TEST(QuantCashAudit, RestoreProvesMarketStates)
{
    const QuantCashBook book = marketHistory();
    ASSERT_EQ(text(order(book, 4), "status"), "accepted");
    const JsonObject lastBar = book.state().value(QStringLiteral("last_bar")).asObject();
    const JsonObject duplicate = fill(book, 0);
    const struct {
        const char *name;
        Edit edit;
        const char *expected;
    } cases[] = {
        {"untouched", [](JsonObject &) {}, "ok"},
        {"numerically equal texts", setIn("fills", 0, "gross", "200.00"), "ok"},
        {"extra key", set("note", "x"), "state: Cash metadata invariant"},
        {"groups outside protection", set("groups", JsonArray()), "state: Cash metadata invariant"},
        {"last bar without bar index", set("bar_index", 0), "state: Cash metadata invariant"},
        {"negative revision", set("revision", -1), "state: Cash metadata invariant"},
        {"closed without reason", set("closed", true), "state: Cash metadata invariant"},
        {"open with a reason", set("finish_reason", "USER_STOP"), "state: Cash metadata invariant"},
        {"bar of another instrument", set("last_bar", with(lastBar, QStringLiteral("instrument_id"), "ETHUSDT")),
         "state: Restored bar binding differs"},
        {"bar breaking its contract", set("last_bar", with(lastBar, QStringLiteral("high"), "1")),
         "violation: Invalid positive OHLC range"},
        {"format of another model", set("format", "tavrin.quant.cash-limit/1"),
         "state: Cash/reservation/cost invariant"},
        {"reservation above cash", setIn("orders", 3, "reserved_cash", "1000000"),
         "state: Cash/reservation/cost invariant"},
        {"cost of a flat position", both(set("quantity", "0"), set("cost", "0.01")),
         "state: Cash/reservation/cost invariant"},
        {"fee one step off", setIn("fills", 1, "fee", "0.11"), "state: Fill price/fee/cost invariant"},
        {"gross off", setIn("fills", 0, "gross", "200.01"), "state: Fill price/fee/cost invariant"},
        {"allocated cost off", setIn("fills", 1, "allocated_cost", "100"), "state: Fill price/fee/cost invariant"},
        {"rounding off", setIn("fills", 0, "cash_rounding", "0.01"), "state: Fill price/fee/cost invariant"},
        {"cash off", set("cash", "99900"), "state: Fill conservation invariant"},
        {"realised profit off", set("realized_pnl", "1"), "state: Fill conservation invariant"},
        {"duplicate fill", [duplicate](JsonObject &state) {
             JsonArray fills = state.value(QStringLiteral("fills")).asArray();
             fills.append(duplicate);
             state.insert(QStringLiteral("fills"), fills);
         }, "state: Duplicate fill"},
        {"filled order accepted again", both(setIn("orders", 0, "status", "accepted"),
                                             both(setIn("orders", 0, "reason", ""),
                                                  setIn("orders", 0, "reserved_cash", "1"))),
         "state: Order ownership/reservation invariant"},
        {"accepted buy without reservation", setIn("orders", 3, "reserved_cash", "0"),
         "state: Order ownership/reservation invariant"},
        {"order out of place", setIn("orders", 2, "order_id", "order:9"),
         "state: Order ownership/reservation invariant"},
        {"sequence out of place", setIn("orders", 2, "submit_seq", 9), "state: Order ownership/reservation invariant"},
        {"other run", setIn("orders", 2, "run_id", "run:2:2"), "state: Order ownership/reservation invariant"},
        {"unknown submission code", setIn("orders", 2, "submission_code", "NO"),
         "state: Order ownership/reservation invariant"},
        {"finished order reserving", setIn("orders", 2, "reserved_quantity", "0.5"),
         "state: Order ownership/reservation invariant"},
        {"order breaking its contract", setIn("orders", 0, "filled_quantity", "3"),
         "violation: Invalid order quantity"},
        {"bad request digest", setIn("orders", 0, "request_sha256", "00"), "violation: Invalid string"},
        {"exponent text", set("cash", "1e3"), "state: Fill conservation invariant"},
        {"bad decimal text", set("cash", "abc"), "format: Finite decimal required"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(restored(book, c.edit), c.expected) << c.name;
}

TEST(QuantCashAudit, FillWithoutItsOrder)
{
    const QuantCashBook book = marketHistory();
    // Under an order id the book does not have.
    EXPECT_EQ(restored(book, soundFillCopy(book, "order:99")), "state: Unowned fill invariant");
}

TEST(QuantCashAudit, RestoreProvesProtectionStates)
{
    const QuantCashBook book = protectionHistory();
    ASSERT_EQ(text(group(book, 0), "status"), "closed");
    ASSERT_EQ(text(group(book, 1), "status"), "active");
    const struct {
        const char *name;
        Edit edit;
        const char *expected;
    } cases[] = {
        {"untouched", [](JsonObject &) {}, "ok"},
        {"groups missing", [](JsonObject &state) { state.remove(QStringLiteral("groups")); },
         "state: Cash metadata invariant"},
        {"activation moved", setIn("groups", 1, "active_from_bar", 9),
         "state: Protection group identity/quantity invariant"},
        {"closed group reserving", setIn("groups", 0, "quantity", "1"), "state: Cash/reservation/cost invariant"},
        {"active group of another entry", setIn("groups", 1, "entry_order_id", "order:1"),
         "state: Protection group identity/quantity invariant"},
        {"disabled leg priced", setIn("groups", 1, "take_price", "110"), "state: Disabled protection leg exists"},
        {"stop price moved", setIn("groups", 1, "stop_price", "94"),
         "state: Protection child/shared reservation invariant"},
        {"leg of another kind", setIn("orders", 4, "kind", "limit"),
         "violation: Limit price mismatch"},
        {"leg quantity differs", setIn("orders", 4, "quantity", "4"),
         "state: Protection child/shared reservation invariant"},
        {"filled leg of a cancelled group", both(setIn("groups", 0, "status", "cancelled"),
                                                 setIn("groups", 0, "reason", "USER_CANCEL")),
         "state: Protection OCO invariant"},
        {"entry posing as a leg", setIn("orders", 0, "protection_leg", "take"), "state: Unowned protection leg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(restored(book, c.edit), c.expected) << c.name;
}

// A fill is read once, but a member that does not read fails where the
// replay reads it, as the reading of the map did: after the id and the
// duplicate checks, and a later amount only once the earlier ones hold.
// A member the book does not read stays in the state as it was given.
TEST(QuantCashAudit, AFillMemberThatDoesNotReadFailsWhereTheReplayReadsIt)
{
    const QuantCashBook book = marketHistory();
    const JsonObject duplicate = with(fill(book, 0), QStringLiteral("quantity"), "two");
    const struct {
        const char *name;
        Edit edit;
        const char *expected;
    } cases[] = {
        {"quantity no text", setIn("fills", 0, "quantity", 2), "format: Finite decimal required"},
        {"price no decimal", setIn("fills", 1, "price", "1.2.3"), "format: Finite decimal required"},
        {"fee missing",
         [](JsonObject &state) {
             JsonArray fills = state.value(QStringLiteral("fills")).asArray();
             JsonObject first = fills.at(0).asObject();
             first.remove(QStringLiteral("fee"));
             fills.replace(0, first);
             state.insert(QStringLiteral("fills"), fills);
         },
         "format: Finite decimal required"},
        {"cash flow off before a broken allocated cost",
         both(setIn("fills", 0, "cash_flow", "1"), setIn("fills", 0, "allocated_cost", "x")),
         "state: Fill price/fee/cost invariant"},
        {"broken rounding after sound amounts", setIn("fills", 1, "cash_rounding", JsonValue()),
         "format: Finite decimal required"},
        {"order id no text before a broken quantity",
         both(setIn("fills", 0, "order_id", 1), setIn("fills", 0, "quantity", "x")),
         "state: Fill price/fee/cost invariant"},
        {"duplicate before its broken quantity",
         [duplicate](JsonObject &state) {
             JsonArray fills = state.value(QStringLiteral("fills")).asArray();
             fills.append(duplicate);
             state.insert(QStringLiteral("fills"), fills);
         },
         "state: Duplicate fill"},
        {"fill no map",
         [](JsonObject &state) {
             JsonArray fills = state.value(QStringLiteral("fills")).asArray();
             fills.replace(1, "fill");
             state.insert(QStringLiteral("fills"), fills);
         },
         "state: Cash metadata invariant"},
        {"side of neither kind", setIn("fills", 0, "side", "hold"), "state: Fill price/fee/cost invariant"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(restored(book, c.edit), c.expected) << c.name;

    JsonObject state = book.snapshot();
    setIn("fills", 1, "note", "kept")(state);
    setIn("fills", 0, "gross", "200.00")(state);
    const QuantCashBook kept = QuantCashBook::restore(state, validator());
    EXPECT_EQ(quantCanonicalUtf8(kept.state()), quantCanonicalUtf8(state));
    EXPECT_EQ(quantCanonicalUtf8(apply(kept, barOp(flatBar(3, "100"))).state().value(QStringLiteral("fills"))
                                     .asArray().at(1)),
              quantCanonicalUtf8(state.value(QStringLiteral("fills")).asArray().at(1)));
}

// A stage adds its fill to the records it was given, which it shares; a
// stage that fills nothing shares the list itself.
TEST(QuantCashAudit, AStageSharesTheFillRecordsItDidNotMake)
{
    const QuantCashBook book = marketHistory();
    const QuantCashFills &before = *book.stateHead().fills();
    ASSERT_EQ(before.size(), 2);
    const QuantCashBook quiet = apply(book, submitOp(market(QStringLiteral("q"), kBuy, QStringLiteral("2"))));
    EXPECT_TRUE(quiet.stateHead().fills()->isSharedWith(before));
    const QuantCashBook filled = apply(quiet, barOp(flatBar(3, "100")));
    const QuantCashFills &after = *filled.stateHead().fills();
    ASSERT_EQ(after.size(), 4);
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(after.handle(i), before.handle(i)) << i;
    EXPECT_TRUE(filled.historyAudit()->auditedFills.isSharedWith(after));
    // Read back from the map the book wrote, the records are the audited
    // ones, and they replay to the same balances.
    const QuantCashStateHead read(filled.state(), &filled.historyAudit()->auditedHead);
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(read.fills()->handle(i), after.handle(i)) << i;
    EXPECT_EQ(outcome([&] { QuantCashBook::restore(filled.state(), validator()); }), "ok");
}

// A group is read once, but a member that does not read fails where the
// audit reads it, as the reading of the map did: a quantity where the
// reservations are summed, an original quantity or a price only after the
// checks before it hold. A member the book does not read, and a text
// written another way, stay as given until a stage changes the group,
// which sets its changed members in their place.
TEST(QuantCashAudit, AGroupMemberThatDoesNotReadFailsWhereTheAuditReadsIt)
{
    const QuantCashBook book = protectionHistory();
    ASSERT_EQ(text(group(book, 1), "stop_order_id"), "order:5");
    const struct {
        const char *name;
        Edit edit;
        const char *expected;
    } cases[] = {
        {"active quantity no text", setIn("groups", 1, "quantity", 5), "format: Finite decimal required"},
        {"closed quantity no decimal", setIn("groups", 0, "quantity", "x"), "format: Finite decimal required"},
        {"original quantity no decimal", setIn("groups", 0, "original_quantity", "1.2.3"),
         "format: Finite decimal required"},
        {"stop price no text", setIn("groups", 1, "stop_price", 95), "format: Finite decimal required"},
        {"status of no kind before a broken stop price",
         both(setIn("groups", 0, "status", "paused"), setIn("groups", 0, "stop_price", "x")),
         "state: Protection group identity/quantity invariant"},
        {"entry of no text before a broken original quantity",
         both(setIn("groups", 1, "entry_order_id", 4), setIn("groups", 1, "original_quantity", "x")),
         "state: Protection group identity/quantity invariant"},
        {"disabled leg's id no text", setIn("groups", 1, "take_order_id", 2), "state: Disabled protection leg exists"},
        {"stop id no text", setIn("groups", 1, "stop_order_id", 5),
         "state: Protection child/shared reservation invariant"},
        {"group no map",
         [](JsonObject &state) {
             JsonArray groups = state.value(QStringLiteral("groups")).asArray();
             groups.replace(1, "group");
             state.insert(QStringLiteral("groups"), groups);
         },
         "state: Cash metadata invariant"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(restored(book, c.edit), c.expected) << c.name;

    JsonObject state = book.snapshot();
    setIn("groups", 1, "note", "kept")(state);
    setIn("groups", 0, "original_quantity", "10.0")(state);
    const QuantCashBook kept = QuantCashBook::restore(state, validator());
    EXPECT_EQ(quantCanonicalUtf8(kept.state()), quantCanonicalUtf8(state));
    const JsonArray given = state.value(QStringLiteral("groups")).asArray();
    const JsonArray ended = apply(kept, finishOp(QStringLiteral("END_OF_DATA"))).state().value(QStringLiteral("groups")).asArray();
    JsonObject closed = given.at(1).asObject();
    closed.insert(QStringLiteral("quantity"), "0");
    closed.insert(QStringLiteral("status"), "ended");
    closed.insert(QStringLiteral("reason"), "END_OF_DATA");
    EXPECT_EQ(quantCanonicalUtf8(ended.at(0)), quantCanonicalUtf8(given.at(0)));
    EXPECT_EQ(quantCanonicalUtf8(ended.at(1)), quantCanonicalUtf8(closed));
}

// A stage that changes one group shares every other group's record with
// the state before it, and one that changes none shares the list.
TEST(QuantCashAudit, AStageSharesTheGroupRecordsItDidNotChange)
{
    const QuantCashBook book = protectionHistory();
    const QuantCashGroups &before = *book.stateHead().groups();
    ASSERT_EQ(before.size(), 2);
    const QuantCashBook quiet = apply(book, barOp(flatBar(4, "100")));
    EXPECT_TRUE(quiet.stateHead().groups()->isSharedWith(before));
    const QuantCashBook exited = apply(quiet, exitOp(QStringLiteral("group:order:4"), QStringLiteral("2")));
    const QuantCashGroups &after = *exited.stateHead().groups();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after.handle(0), before.handle(0));
    EXPECT_NE(after.handle(1), before.handle(1));
    EXPECT_EQ(text(group(exited, 1), "quantity"), "3");
    EXPECT_TRUE(exited.historyAudit()->auditedGroups.isSharedWith(after));
    // Read back from the map the book wrote, the records are the audited
    // ones.
    const QuantCashStateHead read(exited.state(), &exited.historyAudit()->auditedHead);
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(read.groups()->handle(i), after.handle(i)) << i;
    EXPECT_EQ(outcome([&] { QuantCashBook::restore(exited.state(), validator()); }), "ok");
}

// An order is read once, but a member that does not read fails where the
// audit reads it, as the reading of the map did: a reservation where the
// reservations are summed (before any order's contract check), a member
// the contracts do not see where its invariant is checked. A text written
// another way stays as given until a stage changes the order, which sets
// its changed members in their place (and a member it lacked last).
TEST(QuantCashAudit, AnOrderMemberThatDoesNotReadFailsWhereTheAuditReadsIt)
{
    const QuantCashBook plain = marketHistory();
    const QuantCashBook guarded = protectionHistory();
    ASSERT_EQ(text(group(guarded, 1), "stop_order_id"), "order:5");
    const struct {
        const char *name;
        const QuantCashBook &book;
        Edit edit;
        const char *expected;
    } cases[] = {
        {"accepted reserved cash no text", plain, setIn("orders", 3, "reserved_cash", 5),
         "format: Finite decimal required"},
        {"finished reserved quantity no decimal", plain, setIn("orders", 1, "reserved_quantity", "x"),
         "format: Finite decimal required"},
        {"order no map", plain,
         [](JsonObject &state) {
             JsonArray orders = state.value(QStringLiteral("orders")).asArray();
             orders.replace(2, "order");
             state.insert(QStringLiteral("orders"), orders);
         },
         "state: Cash metadata invariant"},
        {"submit sequence no integer", plain, setIn("orders", 1, "submit_seq", "2"),
         "state: Order ownership/reservation invariant"},
        {"submission status no text", plain, setIn("orders", 0, "submission_status", 1),
         "state: Order ownership/reservation invariant"},
        {"submission code of no kind", plain, setIn("orders", 2, "submission_code", "NO_CASH"),
         "state: Order ownership/reservation invariant"},
        {"leg member no text", guarded, setIn("orders", 4, "protection_leg", 1),
         "state: Protection child/shared reservation invariant"},
        {"entry's protection no map", guarded, setIn("orders", 0, "attached_protection", "none"),
         "state: Protection group identity/quantity invariant"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(restored(c.book, c.edit), c.expected) << c.name;

    JsonObject state = plain.snapshot();
    setIn("orders", 3, "quantity", "1.0")(state);
    const QuantCashBook kept = QuantCashBook::restore(state, validator());
    EXPECT_EQ(quantCanonicalUtf8(kept.state()), quantCanonicalUtf8(state));
    const JsonArray given = state.value(QStringLiteral("orders")).asArray();
    const JsonArray filled = apply(kept, barOp(flatBar(3, "100"))).state().value(QStringLiteral("orders")).asArray();
    JsonObject expected = given.at(3).asObject();
    for (const JsonMember &member : order(apply(plain, barOp(flatBar(3, "100"))), 4)) {
        if (member.key != u"quantity")
            expected.insert(member.key, member.value);
    }
    ASSERT_EQ(text(expected, "status"), "filled");
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_EQ(quantCanonicalUtf8(filled.at(i)), quantCanonicalUtf8(given.at(i))) << i;
    EXPECT_EQ(quantCanonicalUtf8(filled.at(3)), quantCanonicalUtf8(expected));
}

// A stage that changes some orders shares every other order's record with
// the state before it, and one that changes none shares the list; read
// back from the map the book wrote, the records are the audited ones.
TEST(QuantCashAudit, AStageSharesTheOrderRecordsItDidNotChange)
{
    const QuantCashBook book = protectionHistory();
    const QuantCashOrderList &before = *book.stateHead().orders();
    ASSERT_EQ(before.size(), 5);
    const QuantCashBook quiet = apply(book, barOp(flatBar(4, "100")));
    EXPECT_TRUE(quiet.stateHead().orders()->isSharedWith(before));
    const QuantCashBook exited = apply(quiet, exitOp(QStringLiteral("group:order:4"), QStringLiteral("2")));
    const QuantCashOrderList &after = *exited.stateHead().orders();
    ASSERT_EQ(after.size(), 6);
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(after.handle(i), before.handle(i)) << i;
    EXPECT_NE(after.handle(4), before.handle(4));
    EXPECT_EQ(text(order(exited, 5), "quantity"), "3");
    EXPECT_EQ(text(order(exited, 6), "group_id"), "group:order:4");
    EXPECT_TRUE(exited.historyAudit()->auditedOrders.isSharedWith(after));
    const QuantCashStateHead read(exited.state(), &exited.historyAudit()->auditedHead);
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(read.orders()->handle(i), after.handle(i)) << i;
    EXPECT_EQ(outcome([&] { QuantCashBook::restore(exited.state(), validator()); }), "ok");
}

// The configuration is read from its map once: every state a book stages
// holds the record its first audit read, the histories it makes keep it,
// and a state read from another map reads its own. A state audited
// without a history reads its map's record there, and an amount of it
// that does not read fails only where the rules are first used, after
// the balance checks.
TEST(QuantCashAudit, TheConfigurationIsReadOnceAndItsUnreadAmountFailsAtTheRules)
{
    const QuantCashBook book = marketHistory();
    const QuantCashConfigHandle read = book.stateHead().config();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(book.historyAudit()->auditedConfig, read);
    EXPECT_EQ(read->rules().instrumentId, QStringLiteral("BTCUSDT"));
    const QuantCashBook quiet = apply(book, submitOp(market(QStringLiteral("q"), kBuy, QStringLiteral("1"))));
    const QuantCashBook filled = apply(quiet, barOp(flatBar(3, "100")));
    ASSERT_NE(filled.historyAudit(), book.historyAudit());
    for (const QuantCashBook *staged : {&quiet, &filled}) {
        EXPECT_EQ(staged->stateHead().config(), read);
        EXPECT_EQ(staged->historyAudit()->auditedConfig, read);
        EXPECT_EQ(&staged->historyAudit()->auditedConfig->rules(), staged->historyAudit()->rules.get());
    }
    const QuantCashBook restored = QuantCashBook::restore(filled.state(), validator());
    ASSERT_NE(restored.stateHead().config(), nullptr);
    EXPECT_NE(restored.stateHead().config(), read);
    EXPECT_EQ(restored.cash(), filled.cash());

    const auto withoutHistory = [&](const Edit &edit) {
        JsonObject state = book.snapshot();
        edit(state);
        QuantCashAuditMemo memo;
        return outcome([&] { QuantCashAudit::check(state, validator(), nullptr, memo); });
    };
    JsonObject config = book.state().value(QStringLiteral("config")).asObject();
    JsonObject instrument = config.value(QStringLiteral("instrument")).asObject();
    instrument.insert(QStringLiteral("minimum_notional"), 5);
    config.insert(QStringLiteral("instrument"), instrument);
    const struct {
        const char *name;
        Edit edit;
        const char *expected;
    } cases[] = {
        {"as stored", [](JsonObject &) {}, "ok"},
        {"an amount that does not read", set("config", config), "format: Finite decimal required"},
        {"that, and a negative cash", both(set("config", config), set("cash", "-1")),
         "state: Cash/reservation/cost invariant"},
        {"no map", set("config", "x"), "state: Restored bar binding differs"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withoutHistory(c.edit), c.expected) << c.name;
}

// A balance's text is the state's own until a stage changes the balance:
// a restored text written another way stays as it was given, in the state
// and in the account view, and a fill writes the balances' texts anew,
// as the book writes them from the start.
TEST(QuantCashAudit, ABalanceKeepsItsGivenTextUntilAStageChangesIt)
{
    const QuantCashBook book = marketHistory();
    const auto longer = [](const QuantDecimal &value) {
        const QString text = value.toString();
        return JsonValue(text.contains(u'.') ? text + QStringLiteral("00") : text + QStringLiteral(".00"));
    };
    JsonObject state = book.snapshot();
    for (const char *key : {"cash", "quantity", "cost"})
        set(key, longer(QuantCashJson::d(state, QString::fromLatin1(key))))(state);
    set("realized_pnl", longer(QuantCashJson::d(state, u"realized_pnl")))(state);
    const QuantCashBook kept = QuantCashBook::restore(state, validator());
    EXPECT_EQ(kept.stateHead().balance(QuantCashStateFields::cash), nullptr);

    const QuantCashBook quiet = apply(kept, submitOp(market(QStringLiteral("q"), kBuy, QStringLiteral("1"))));
    for (const char *key : {"cash", "quantity", "cost", "realized_pnl"})
        EXPECT_EQ(quiet.state().value(QString::fromLatin1(key)), state.value(QString::fromLatin1(key))) << key;
    EXPECT_EQ(quiet.account().value(u"realized_pnl"), state.value(u"realized_pnl"));

    const JsonObject filledBar = barOp(flatBar(3, "100"));
    const QuantCashBook filled = apply(quiet, filledBar);
    const QuantCashBook plain =
        apply(apply(book, submitOp(market(QStringLiteral("q"), kBuy, QStringLiteral("1")))), filledBar);
    ASSERT_NE(filled.stateHead().balance(QuantCashStateFields::cash), nullptr);
    EXPECT_EQ(*filled.stateHead().balance(QuantCashStateFields::cash), filled.cash());
    for (const char *key : {"cash", "quantity", "cost"})
        EXPECT_EQ(filled.state().value(QString::fromLatin1(key)), plain.state().value(QString::fromLatin1(key))) << key;
    // The buys realize nothing: that text is still the given one.
    EXPECT_EQ(filled.state().value(u"realized_pnl"), state.value(u"realized_pnl"));
    EXPECT_EQ(outcome([&] { QuantCashBook::restore(filled.state(), validator()); }), "ok");
}

// The audit of a staged state against the history of the book it came
// from: audited records must still be the very same storage.
std::string audited(const QuantCashBook &book, const Edit &edit)
{
    JsonObject state = book.state();
    edit(state);
    QuantCashAuditMemo memo;
    return outcome([&] { QuantCashAudit::check(state, validator(), book.historyAudit(), memo); });
}

JsonValue copied(const JsonValue &value)
{
    return Json::parse(Json::compact(value)); // equal, but its own storage
}

TEST(QuantCashAudit, AuditedHistoryIsComparedByIdentity)
{
    const QuantCashBook book = marketHistory();
    const JsonObject state = book.state();
    const struct {
        const char *name;
        Edit edit;
        const char *expected;
    } cases[] = {
        {"untouched", [](JsonObject &) {}, "ok"},
        {"fills copied as a list", set("fills", copied(state.value(QStringLiteral("fills"))).asArray()),
         "state: Historical fill prefix changed"},
        {"configuration copied", set("config", copied(state.value(QStringLiteral("config")))),
         "state: Historical audit configuration or length changed"},
        {"fills shortened", set("fills", JsonArray{state.value(QStringLiteral("fills")).asArray().at(0)}),
         "state: Historical audit configuration or length changed"},
        {"terminal order copied", setIn("orders", 2, "reason", "INSUFFICIENT_POSITION"),
         "state: Historical terminal order changed"},
        {"orders shortened",
         [](JsonObject &s) {
             JsonArray orders = s.value(QStringLiteral("orders")).asArray();
             orders.removeAt(3);
             s.insert(QStringLiteral("orders"), orders);
         },
         "state: Historical orders shortened"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(audited(book, c.edit), c.expected) << c.name;
    // An accepted order kept from the last audit is still checked against
    // the rest of the state: here a sound fill names it.
    EXPECT_EQ(audited(book, soundFillCopy(book, "order:4")), "state: Order ownership/reservation invariant");
    // The same states pass a full audit, which has no history to hold.
    EXPECT_EQ(restored(book, set("fills", copied(state.value(QStringLiteral("fills"))).asArray())), "ok");
}

// A state that differs from the audited one only in the members a bar
// moves keeps the rest of the audit, so those members are checked on their
// own: each edit gives what the full audit of a restore gives.
TEST(QuantCashAudit, BarMembersAreCheckedOverAnAuditedState)
{
    const QuantCashBook book = marketHistory();
    const JsonObject lastBar = book.state().value(QStringLiteral("last_bar")).asObject();
    const struct {
        const char *name;
        Edit edit;
        const char *expected;
    } cases[] = {
        {"next bar", both(set("bar_index", 4), set("last_bar", flatBar(3, "102"))), "ok"},
        {"negative bar index", set("bar_index", -1), "state: Cash metadata invariant"},
        {"bar index zero with a bar", set("bar_index", 0), "state: Cash metadata invariant"},
        {"no bar after bars", set("last_bar", JsonValue()), "state: Cash metadata invariant"},
        {"revision as text", set("revision", "7"), "state: Cash metadata invariant"},
        {"bar of another instrument", set("last_bar", with(lastBar, QStringLiteral("instrument_id"), "ETHUSDT")),
         "state: Restored bar binding differs"},
        {"bar of another timeframe", set("last_bar", with(lastBar, QStringLiteral("timeframe"), "5m")),
         "state: Restored bar binding differs"},
        {"bar breaking its contract", set("last_bar", with(lastBar, QStringLiteral("open"), "x")), nullptr},
        {"cash moved with the bar", both(set("bar_index", 4), set("cash", "1")),
         "state: Cash/reservation/cost invariant"},
    };
    for (const auto &c : cases) {
        const std::string full = restored(book, c.edit);
        if (c.expected)
            EXPECT_EQ(full, c.expected) << c.name;
        else
            EXPECT_EQ(full.rfind("violation: ", 0), 0u) << c.name << ": " << full;
        EXPECT_EQ(audited(book, c.edit), full) << c.name;
    }
}

using Member = std::pair<QuantCashStateFields::Field, JsonValue>;

// The audited head of book's history with members set, as a stage leaves
// it: "bar move" when the audit over the members passes it as moved by
// bars only, "full audit" when it leaves it to the audit of the map, or
// the failure it raises.
std::string barMove(const QuantCashBook &book, const std::vector<Member> &members, QuantCashStateHead *moved)
{
    QuantCashStateHead head = book.historyAudit()->auditedHead;
    for (const Member &member : members)
        head.set(member.first, member.second);
    *moved = head;
    QuantCashAuditMemo memo;
    bool passes = false;
    const std::string failure =
        outcome([&] { passes = QuantCashAudit::checkBarMove(head, *book.historyAudit(), validator(), memo); });
    return failure != "ok" ? failure : passes ? "bar move" : "full audit";
}

TEST(QuantCashAudit, BarMovesOverTheStateMembersAgreeWithTheAuditOfTheMap)
{
    using F = QuantCashStateFields;
    const QuantCashBook book = marketHistory();
    const JsonObject lastBar = book.state().value(QStringLiteral("last_bar")).asObject();
    const JsonValue orders = book.state().value(QStringLiteral("orders"));
    const struct {
        const char *name;
        std::vector<Member> members;
        const char *expected;
    } cases[] = {
        {"next bar", {{F::revision, 8}, {F::barIndex, 4}, {F::lastBar, flatBar(3, "102")}}, "bar move"},
        {"negative bar index", {{F::barIndex, -1}}, "full audit"},
        {"bar index zero with a bar", {{F::barIndex, 0}}, "full audit"},
        {"no bar after bars", {{F::lastBar, JsonValue()}}, "full audit"},
        {"revision as text", {{F::revision, "7"}}, "full audit"},
        {"bar of another instrument", {{F::lastBar, with(lastBar, QStringLiteral("instrument_id"), "ETHUSDT")}},
         "full audit"},
        {"bar of another timeframe", {{F::lastBar, with(lastBar, QStringLiteral("timeframe"), "5m")}}, "full audit"},
        {"cash moved with the bar", {{F::barIndex, 4}, {F::cash, "1"}}, "full audit"},
        // Equal, but not the audited storage: only the map's audit can
        // prove it.
        {"orders copied", {{F::orders, copied(orders)}}, "full audit"},
        {"bar breaking its contract", {{F::lastBar, with(lastBar, QStringLiteral("open"), "x")}}, nullptr},
    };
    for (const auto &c : cases) {
        QuantCashStateHead head;
        const std::string moved = barMove(book, c.members, &head);
        if (c.expected)
            EXPECT_EQ(moved, c.expected) << c.name;
        else
            EXPECT_EQ(moved.rfind("violation: ", 0), 0u) << c.name << ": " << moved;
        // What passes as a bar move passes the audit of the map it writes.
        if (moved == "bar move") {
            const JsonObject state = head.writtenInto(book.historyAudit()->auditedState);
            QuantCashAuditMemo memo;
            EXPECT_EQ(outcome([&] { QuantCashAudit::check(state, validator(), book.historyAudit(), memo); }), "ok")
                << c.name;
        }
    }
}

// The full audit of a state the book holds reads its head: the format,
// the closed flag and the finish reason as the head read them when they
// were set, in the order and with the messages of the audit of the map,
// which is not written for it.
TEST(QuantCashAudit, TheFullAuditOfAHeldStateReadsItsMetadataWithoutWritingItsMap)
{
    using F = QuantCashStateFields;
    const QuantCashBook book = marketHistory();
    const QuantCashStateImage last(book.state());
    const struct {
        const char *name;
        std::vector<Member> members;
        const char *expected;
    } cases[] = {
        {"as audited", {}, "ok"},
        {"closed without a reason", {{F::closed, true}}, "state: Cash metadata invariant"},
        {"closed as a text", {{F::closed, "true"}, {F::finishReason, "USER_STOP"}}, "state: Cash metadata invariant"},
        {"open with a reason", {{F::finishReason, "USER_STOP"}}, "state: Cash metadata invariant"},
        {"closed with another reason", {{F::closed, true}, {F::finishReason, "DONE"}},
         "state: Cash metadata invariant"},
        // The accepted buy still reserves cash.
        {"closed with a reason", {{F::closed, true}, {F::finishReason, "USER_STOP"}},
         "state: Cash/reservation/cost invariant"},
        {"the protection model's format without groups", {{F::format, "tavrin.quant.cash-protection/1"}},
         "state: Cash metadata invariant"},
        {"groups outside the protection model", {{F::groups, JsonArray()}}, "state: Cash metadata invariant"},
        {"another model's format", {{F::format, "tavrin.quant.cash-limit/1"}},
         "state: Cash/reservation/cost invariant"},
        {"a format that is no text", {{F::format, 1}}, "state: Cash/reservation/cost invariant"},
    };
    for (const auto &c : cases) {
        QuantCashStateHead head = book.historyAudit()->auditedHead;
        for (const Member &member : c.members)
            head.set(member.first, member.second);
        const auto image = std::make_shared<QuantCashStateImage>(last, std::move(head));
        QuantCashAuditMemo memo;
        EXPECT_EQ(outcome([&] { QuantCashAudit::check(image, validator(), book.historyAudit(), memo); }), c.expected)
            << c.name;
        EXPECT_NE(image->headBeforeWriting(), nullptr) << c.name;
        QuantCashAuditMemo mapMemo;
        EXPECT_EQ(outcome([&] { QuantCashAudit::check(image->json(), validator(), book.historyAudit(), mapMemo); }),
                  c.expected)
            << c.name;
    }
}

TEST(QuantCashAudit, FinishedOrdersBecomeFrozenHistory)
{
    const QuantCashBook book = marketHistory();
    const std::shared_ptr<const QuantCashHistoryAudit> &history = book.historyAudit();
    EXPECT_EQ(history->orderCount, 4);
    EXPECT_EQ(history->acceptedOrders, std::vector<qsizetype>{3});
    EXPECT_EQ(history->terminalOrders, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(history->auditedFills.size(), 2);
    // A bar that fills nothing keeps the history; one that fills adds to it.
    const QuantCashBook quiet = apply(book, submitOp(market(QStringLiteral("a"), kBuy, QStringLiteral("2"))));
    EXPECT_EQ(quiet.historyAudit(), history);
    const QuantCashBook filled = apply(book, barOp(flatBar(3, "100")));
    EXPECT_NE(filled.historyAudit(), history);
    EXPECT_EQ(filled.historyAudit()->auditedFills.size(), 3);
    EXPECT_TRUE(filled.historyAudit()->acceptedOrders.empty());
    EXPECT_TRUE(order(filled, 1).isSharedWith(order(book, 1)));
    EXPECT_EQ(book.historyAudit(), history);
}

} // namespace
} // namespace tavrin
