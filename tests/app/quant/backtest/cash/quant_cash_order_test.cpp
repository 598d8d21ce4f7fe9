/*
 * Checks that the typed forms of cash orders and protection groups agree with the JSON records
 * they are read from. JSON literals pass through map() into a JsonObject, the typed object is
 * built from that, and its fields are compared with a table or with what QuantCashJson::d gives
 * for the same record. Failures are compared as text through failureOf(). The last test checks the
 * mapping between order ids and positions, in both directions where an id is valid.
 */
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_order.h"
#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection_group.h"
#include "app/quant/contracts/strict_json.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace tavrin {
namespace {

JsonObject map(const char *json)
{
    return decodeQuantJson(QString::fromUtf8(json)).asObject();
}

// The failure text of reading, or empty when it reads.
QString failureOf(const std::function<QuantDecimal()> &reading)
{
    // Only FormatException becomes text. Another exception type leaves the function and fails the
    // test, so an empty result means that the reading returned a value.
    try {
        reading();
    } catch (const FormatException &error) {
        return error.toString();
    }
    return QString();
}

TEST(QuantCashOrder, ReadsTheMembersABarComparesAsTheirTexts)
{
    using Kind = QuantCashOrder::Kind;
    using Leg = QuantCashOrder::Leg;
    struct Case {
        const char *record;
        bool accepted;
        bool buy;
        Kind kind;
        Leg leg;
        const char *groupId;
    };
    // A side that is missing, of another type or in other letters gives buy == false, so false
    // does not prove that the record says "sell". The last two records have no side at all.
    const Case cases[] = {
        {R"({"status": "accepted", "side": "buy", "kind": "market"})", true, true, Kind::market, Leg::none, ""},
        {R"({"status": "filled", "side": "sell", "kind": "limit"})", false, false, Kind::limit, Leg::none, ""},
        // Texts are compared exactly: no case folding, no trimming.
        {R"({"status": "Accepted", "side": "BUY", "kind": "limit "})", false, false, Kind::other, Leg::none, ""},
        // Another type under a key reads as a missing text.
        {R"({"status": 1, "side": true, "kind": null})", false, false, Kind::other, Leg::none, ""},
        {R"({"status": "accepted", "side": "sell", "kind": "market", "protection_leg": "stop", "group_id": "g"})",
         true, false, Kind::market, Leg::stop, "g"},
        {R"({"status": "accepted", "side": "sell", "kind": "limit", "protection_leg": "take"})", true, false,
         Kind::limit, Leg::take, ""},
        // A leg member that names no leg is still a leg, of no kind.
        {R"({"status": "accepted", "kind": "market", "protection_leg": "both"})", true, false, Kind::market,
         Leg::other, ""},
        {R"({"status": "accepted", "kind": "market", "protection_leg": null})", true, false, Kind::market, Leg::other,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        // The position 4 comes from the caller. None of these records holds an order id from which
        // it could be taken.
        const QuantCashOrder order = QuantCashOrder::read(4, map(c.record));
        EXPECT_EQ(order.index, 4);
        EXPECT_EQ(order.accepted, c.accepted);
        EXPECT_EQ(order.buy, c.buy);
        EXPECT_EQ(order.kind, c.kind);
        EXPECT_EQ(order.leg, c.leg);
        EXPECT_EQ(order.groupId, QString::fromUtf8(c.groupId));
    }
}

// A record's decimals are read once; one that does not read fails only
// where it is used, with the failure of reading it from the record.
TEST(QuantCashOrder, AnUnreadableDecimalFailsAtItsUseAsTheRecordsReadingDoes)
{
    // Entries are raw JSON: those with inner quotes are strings, 12 is a number, null is a JSON
    // null, and nullptr leaves the member out of the record.
    const char *texts[] = {R"("12.50")", R"("0")", R"("1.2.3")", R"("")", R"("NaN")", "12", "null", nullptr};
    for (const char *text : texts) {
        SCOPED_TRACE(text ? text : "(missing)");
        // The member is filled in two steps, because arg() replaces the lowest numbered marker
        // first. The text "12.50" gives "%2": "12.50", and the later arg() puts the key in place
        // of %2. The trailing comma belongs to the member, so leaving the member out still gives
        // valid JSON.
        const QString member = text ? QStringLiteral(R"("%2": %1, )").arg(QString::fromUtf8(text)) : QString();
        const JsonObject order = map(QStringLiteral(R"({%1"status": "accepted"})")
                                         .arg(member.arg(QStringLiteral("limit_price")))
                                         .toUtf8()
                                         .constData());
        const JsonObject group = map(QStringLiteral(R"({%1"status": "active"})")
                                         .arg(member.arg(QStringLiteral("stop_price")))
                                         .toUtf8()
                                         .constData());
        const QuantCashOrder typedOrder = QuantCashOrder::read(0, order);
        const QuantCashGroupRecord typedGroup{JsonValue(group)};
        // The expected text is read from limit_price but is also demanded of stopPrice(), so the
        // failure text must not depend on the name of the member.
        const QString expected = failureOf([&] { return QuantCashJson::d(order, u"limit_price"); });
        EXPECT_EQ(failureOf([&] { return typedOrder.limitPrice(); }), expected);
        EXPECT_EQ(failureOf([&] { return typedGroup.stopPrice(); }), expected);
        // Values are compared only when the record's own reading succeeds; for the other texts
        // these calls would throw out of the test.
        if (expected.isEmpty()) {
            EXPECT_EQ(typedOrder.limitPrice(), QuantCashJson::d(order, u"limit_price"));
            EXPECT_EQ(typedGroup.stopPrice(), QuantCashJson::d(order, u"limit_price"));
        }
    }
}

TEST(QuantCashProtectionGroup, ReadsItsActivationAndStopLegAsTheirMembers)
{
    const QuantCashGroupRecord record{JsonValue(map(R"({
        "group_id": "group:order:1", "status": "active", "active_from_bar": 7, "stop_order_id": "order:3"})"))};
    const QuantCashProtectionGroup &group = record.group();
    // Ids count from 1 and positions from 0, so order:3 is position 2.
    EXPECT_EQ(record.stopOrderIndex(), std::optional<qsizetype>(2));
    EXPECT_EQ(group.groupId, QStringLiteral("group:order:1"));
    EXPECT_TRUE(record.active());
    EXPECT_EQ(group.activeFromBar, std::optional<qint64>(7));
    EXPECT_EQ(group.stopOrderId, QStringLiteral("order:3"));

    // The quoted "7" is a string, not a number, so it reads as no activation bar, and the absent
    // stop_order_id reads as no stop leg.
    const QuantCashGroupRecord closed{JsonValue(map(R"({"status": "closed", "active_from_bar": "7"})"))};
    EXPECT_FALSE(closed.active());
    EXPECT_EQ(closed.group().activeFromBar, std::nullopt);
    EXPECT_FALSE(closed.group().stopOrderId);
}

// An id names an index only as the very text orderId() writes for it, as
// the book's look-up by id (which compares the texts) finds it.
TEST(QuantCashOrderRecord, AnIdNamesTheIndexOfItsOwnTextOnly)
{
    // A lenient number parser would take 01, +1 and a leading space as 1, and several texts would
    // then name the same order. The number 0 has no position, since order:1 is already position 0.
    const std::pair<const char16_t *, std::optional<qsizetype>> cases[] = {
        {u"order:1", 0},
        {u"order:10", 9},
        {u"order:987654321", 987654320},
        {u"order:01", std::nullopt},
        {u"order:+1", std::nullopt},
        {u"order: 1", std::nullopt},
        {u"order:0", std::nullopt},
        {u"order:", std::nullopt},
        {u"order:1x", std::nullopt},
        {u"Order:1", std::nullopt},
        {u"group:order:1", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto &[id, index] : cases) {
        SCOPED_TRACE(QString::fromUtf16(id).toStdString());
        EXPECT_EQ(QuantCashOrderRecord::indexOf(QStringView(id)), index);
        if (index) {
            // orderId() takes the number counted from 1, hence the + 1: position 9 must write
            // order:10 again.
            EXPECT_EQ(QuantCashOrderRecord::orderId(*index + 1), QString::fromUtf16(id));
        }
    }
}

} // namespace
} // namespace tavrin
