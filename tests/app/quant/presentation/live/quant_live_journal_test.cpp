/*
 * Pins how the live journal is decoded, rewritten and kept on disk, by comparing exact bytes and
 * exact failure texts. A valid journal is built from fixture records, altered one value at a time
 * through withValue, and read back through decodeFailure or outcome. The decode tests rely on
 * order: decode may reuse the records known from the scope's last decode, and decodeWhole supplies
 * the reading it must match. The store tests pass callbacks to update, which edit the journal in
 * memory before it is written, and then look at the file itself. The closing test has Python
 * compute the same bytes, file names and digests from the same parts.
 */
#include "app/quant/presentation/live/quant_live_journal.h"
#include "app/quant/presentation/live/quant_live_recovery.h"
#include "app/quant/presentation/live/quant_model_order_store.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "live_fixtures.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using test::liveIdentity;
using test::liveOwned;
using test::livePending;
using test::livePosition;
using test::readOwned;

// The wallet passed to every decode here. A journal that names another wallet is refused, as the
// "W2" row of the decode table shows.
const QString kWallet = QStringLiteral("W1");
// Serves both as the journal's coin and as the coin an event's position must carry: a coinType of
// 0 in either an owned position or an event is refused.
constexpr qint64 kCoin = 100;

// The journal's JSON holding these records, each read as the journal reads it.
JsonObject journalJson(const JsonObject &owned, const JsonArray &events, const JsonObject &pending)
{
    // Events go through the typed reader first, so an invalid fixture fails while the journal is
    // being built and not later in the decode under test.
    QList<QuantLiveJournalEvent> read;
    for (const JsonValue &event : events)
        read.append(QuantLiveJournalEvent::read(event.asObject(), kCoin, {}));
    // The pending record is always read here, so a journal without one is made by altering the
    // result, as the rows that set "pending" to null or remove it do.
    return QuantLiveJournal(kWallet, kCoin, readOwned(owned), read, QuantLivePendingIntent::read(pending)).toJson();
}

// The journal that the table cases alter: it owns o1, holds one entry event for o0, and has an
// exit pending for o1. The dotted paths in the cases depend on these keys and on the event
// standing at index 0.
JsonObject validJournal()
{
    JsonObject owned{{QStringLiteral("o1"), liveOwned(QStringLiteral("o1"))}};
    // An event carries the fields of a pending intent plus the position it concerns, so a pending
    // record with an item added can stand in for one.
    JsonObject event = livePending(QStringLiteral("entry"));
    event.insert(QStringLiteral("item"), livePosition(QStringLiteral("o0")));
    return journalJson(owned, JsonArray{event}, livePending(QStringLiteral("exit"), QStringLiteral("o1")));
}

// Replaces the value at a dotted path ("owned.o1.item.qty"); a null
// JsonValue with `remove` drops the key instead.
JsonValue withValue(const JsonValue &node, QStringList path, const JsonValue &value, bool remove)
{
    // The path is taken by value, so removing its head here shortens only this call's copy, and
    // what is left is the path for the next level down.
    const QString head = path.takeFirst();
    if (node.isArray()) {
        JsonArray list = node.asArray();
        // Under an array the segment is an index: "events.0.id" reaches the first event. An array
        // element can only be replaced, because remove is looked at in the object branch alone.
        const qsizetype index = head.toLongLong();
        list.replace(index, path.isEmpty() ? value : withValue(list.at(index), path, value, remove));
        return list;
    }
    JsonObject object = node.asObject();
    if (path.isEmpty()) {
        if (remove)
            object.remove(head);
        else
            object.insert(head, value);
    } else {
        // Each level is rebuilt from a copy on the way back up, so the node passed in stays
        // unchanged and one base can serve all cases. For "owned.o1.item.qty" this line runs three
        // times before the last segment is set or dropped.
        object.insert(head, withValue(object.value(head), path, value, remove));
    }
    return object;
}

// Gives the message of the decode's FormatException. An exception of another type is not caught
// and fails the test, so each expected text also vouches for the exception's type.
QString decodeFailure(const QByteArray &text)
{
    try {
        QuantLiveJournal::decode(text, kWallet, kCoin);
    } catch (const FormatException &error) {
        return error.message();
    }
    // A marker in place of an empty string, so that a successful decode cannot be taken for a
    // failure with an empty message.
    return QStringLiteral("(decoded)");
}

// Builds a JSON number from its written form, such as 12.5 or 1.5. The parsed result is
// dereferenced directly, so the text has to be a valid number.
JsonValue number(const char *text)
{
    return *JsonNumber::fromText(QByteArrayView(text));
}

// One alteration of the valid journal and the text it must fail with. The value plays no part when
// remove is true, which is why those rows give {}.
struct DecodeCase {
    const char *path;
    JsonValue value;
    bool remove;
    const char *expected; // nullptr: decodes
};

TEST(QuantLiveJournalDecode, EveryRuleGivesItsText)
{
    // The general text for a wrong top-level part. It is also expected further down for a document
    // that is valid JSON but no object.
    const QString shape = QStringLiteral("策略执行恢复记录格式无效");
    // Some rows break a type, others an agreement between records: an item.orderId of "o2"
    // contradicts the key o1 it lies under. Rows ending in nullptr mark what must stay accepted. A
    // missing price, for example, is refused in an owned position but allowed in an event, and a
    // pending quantity may be the number 3 as well as a string.
    const std::vector<DecodeCase> cases = {
        {"version", 2, false, "策略执行恢复记录格式无效"},
        {"wallet", "W2", false, "策略执行恢复记录格式无效"},
        {"coin", "100", false, "策略执行恢复记录格式无效"},
        {"coin", 0, false, "策略执行恢复记录格式无效"},
        {"owned", JsonArray{}, false, "策略执行恢复记录格式无效"},
        {"events", JsonObject{}, false, "策略执行恢复记录格式无效"},
        {"events", {}, true, "策略执行恢复记录格式无效"},
        {"owned.o1.project", "", false, "策略执行恢复记录缺少 project"},
        {"owned.o1.ticker", {}, true, "策略执行恢复记录缺少 ticker"},
        {"owned.o1.node", {}, true, "策略执行恢复记录缺少 node"},
        {"owned.o1.model", 5, false, "策略执行恢复记录缺少 model"},
        {"owned.o1.market", "2", false, "策略执行恢复记录产品市场无效"},
        {"owned.o1.protection", "x", false, "服务端保护恢复状态无效"},
        {"owned.o1.protection", JsonObject{{QStringLiteral("state"), "sent"}}, false, "服务端保护恢复状态无效"},
        {"owned.o1.protection", JsonObject{{QStringLiteral("state"), "quoted"}, {QStringLiteral("stop"), "0"}}, false,
         "服务端保护恢复价格无效"},
        {"owned.o1.protection",
         JsonObject{{QStringLiteral("state"), "confirmed"}, {QStringLiteral("stop"), nullptr}, {QStringLiteral("take"), number("12.5")}},
         false, nullptr},
        {"owned.o1.protectionRules",
         JsonObject{{QStringLiteral("stopLossMode"), "none"}, {QStringLiteral("takeProfitMode"), "price"},
                    {QStringLiteral("takeProfitValue"), "3"}},
         false, nullptr},
        {"owned.o1.protectionRules",
         JsonObject{{QStringLiteral("stopLossMode"), "percent"}, {QStringLiteral("stopLossValue"), "0"},
                    {QStringLiteral("takeProfitMode"), "none"}},
         false, "服务端保护恢复参数无效"},
        {"owned.o1.protectionRules", JsonObject{{QStringLiteral("stopLossMode"), "none"}}, false, "服务端保护恢复参数无效"},
        {"owned.o1.protectionRules", "none", false, "服务端保护恢复参数无效"},
        {"owned.o1.item.orderId", "o2", false, "策略持仓恢复记录无效"},
        {"owned.o1.item.coinType", 0, false, "策略持仓恢复记录无效"},
        {"owned.o1.item.marketType", 3, false, "策略持仓恢复记录无效"},
        {"owned.o1.item.ticker", "ETHUSDT", false, "策略持仓恢复记录无效"},
        {"owned.o1.item.orderSide", 2, false, "策略持仓恢复记录无效"},
        {"owned.o1.item.qty", "0", false, "策略持仓恢复记录无效"},
        {"owned.o1.item.price", {}, true, "策略持仓恢复记录无效"},
        {"owned.o1.item", "o1", false, "策略持仓恢复记录无效"},
        {"pending.node", "", false, "策略执行恢复记录缺少 node"},
        {"pending.id", "", false, "待核验订单恢复记录无效"},
        {"pending.kind", "open", false, "待核验订单恢复记录无效"},
        {"pending.state", "confirmed", false, "待核验订单恢复记录无效"},
        {"pending.sentAt", "1", false, "待核验订单恢复记录无效"},
        {"pending.side", 2, false, "待核验订单恢复记录无效"},
        {"pending.quantity", "0", false, "待核验订单恢复记录无效"},
        {"pending.quantity", 3, false, nullptr},
        {"pending.before", JsonArray{"o1", 7}, false, "待核验订单恢复记录无效"},
        {"pending.before", JsonArray{"o1"}, false, nullptr},
        {"pending.orderId", "o9", false, "待核验订单恢复记录无效"},
        {"pending.orderId", nullptr, false, "待核验订单恢复记录无效"},
        {"pending", nullptr, false, nullptr},
        {"pending", {}, true, nullptr},
        {"pending", "x", false, "待核验订单恢复记录无效"},
        {"events.0.market", number("1.5"), false, "策略执行恢复记录产品市场无效"},
        {"events.0.id", 9, false, "策略成交归档恢复记录无效"},
        {"events.0.kind", "close", false, "策略成交归档恢复记录无效"},
        {"events.0.item", JsonArray{}, false, "策略成交归档恢复记录无效"},
        {"events.0.kind", "exit", false, nullptr},
        {"events.0.item.orderId", "", false, "策略成交归档账户或产品无效"},
        {"events.0.item.coinType", 0, false, "策略成交归档账户或产品无效"},
        {"events.0.item.ticker", "ETHUSDT", false, "策略成交归档账户或产品无效"},
        {"events.0.item.qty", "-1", false, "策略成交归档账户或产品无效"},
        {"events.0.item.price", {}, true, nullptr},
        {"events.0.quantity", "0", false, nullptr}, // entries are not checked for a quantity
        {"events.0", "x", false, "策略成交归档恢复记录无效"},
    };
    // Built once and never changed, so the alterations of one row cannot reach the next.
    const JsonValue base = validJournal();
    // The unaltered journal has to decode first; otherwise a failure below could come from the
    // fixture and not from the row's change.
    EXPECT_EQ(decodeFailure(Json::compact(base)), QStringLiteral("(decoded)"));
    for (const DecodeCase &c : cases) {
        // The "owned.o1.item.qty" row splits into four segments and yields the same journal with
        // only that quantity set to "0".
        const JsonValue changed = withValue(base, QString::fromUtf8(c.path).split(u'.'), c.value, c.remove);
        EXPECT_EQ(decodeFailure(Json::compact(changed)),
                  c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("(decoded)"))
            << c.path << " = " << Json::compact(c.value).toStdString();
    }
    // An exit event needs a closed quantity above 0; two events may not share an id.
    JsonValue exitEvent = withValue(base, {QStringLiteral("events"), QStringLiteral("0"), QStringLiteral("kind")}, "exit", false);
    // Changing the kind alone to exit decodes, and so does a quantity of "0" on an entry, both as
    // rows of the table. Only the two together are refused, so this takes two alterations.
    exitEvent = withValue(exitEvent, {QStringLiteral("events"), QStringLiteral("0"), QStringLiteral("quantity")}, "0", false);
    EXPECT_EQ(decodeFailure(Json::compact(exitEvent)), QStringLiteral("策略成交归档恢复记录无效"));
    JsonArray twice = base.asObject().value(u"events").asArray();
    // The copy is valid by itself; the repeated id is the only thing wrong with the list.
    twice.append(twice.at(0));
    EXPECT_EQ(decodeFailure(Json::compact(withValue(base, {QStringLiteral("events")}, twice, false))),
              QStringLiteral("策略成交归档恢复记录无效"));
    // Well-formed JSON with an array at the top, so the failure comes from the journal's shape and
    // not from the parser.
    EXPECT_EQ(decodeFailure("[1]"), shape);
    // Syntax and a quantity that is no decimal fail with their parsers' own texts.
    EXPECT_NE(decodeFailure("{\"version\":1"), QStringLiteral("(decoded)"));
    // A quantity of "0" is a decimal and breaks the record's rule, while "abc" fails earlier, in
    // the decimal parser.
    const QString notDecimal =
        decodeFailure(Json::compact(withValue(base, {QStringLiteral("pending"), QStringLiteral("quantity")}, "abc", false)));
    // Only the difference from the record's text is checked here; the parser's exact text is
    // compared in the test of pending quantities below.
    EXPECT_NE(notDecimal, QStringLiteral("待核验订单恢复记录无效"));
    EXPECT_NE(notDecimal, QStringLiteral("(decoded)"));
}

// Compares compact text and not parsed values, so a reordered key or a reformatted number would
// show.
TEST(QuantLiveJournalDecode, RoundTripsInKeyOrder)
{
    const QByteArray text = Json::compact(validJournal());
    const QuantLiveJournal journal = QuantLiveJournal::decode(text, kWallet, kCoin);
    EXPECT_EQ(Json::compact(journal.toJson()), text);
    // The text above came from toJson too, so a change of the top-level order would pass the
    // comparison unnoticed. This list fixes the order by itself.
    EXPECT_EQ(journal.toJson().keys(), (QStringList{QStringLiteral("version"), QStringLiteral("wallet"), QStringLiteral("coin"), QStringLiteral("owned"), QStringLiteral("events"), QStringLiteral("pending")}));
}

// A journal as it may lie on disk: a pending exit written by another hand
// (its quantity a number, its keys in another order, a key of its own), an
// entry event whose quantity is no decimal (entries name none) and an exit
// event settled after a restart, with its stored state.
const char kPendingText[] =
    R"({"state":"accepted","project":"P1","market":2,"ticker":"BTCUSDT","model":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",)"
    R"("node":"n1","id":"111111111111111111111111111111111111111111111111","kind":"exit","side":1,"quantity":2.0,)"
    R"("sentAt":1700000000123,"before":["o0","o1"],"orderId":"o1","protection":null,"note":"by hand"})";
// The unknown key "deep", the missing price of the entry and the trailing zeros of "3.50" and
// "1.50" must all survive a rewrite, although the typed values compare equal to 3.5 and 1.5.
const char kEventsText[] =
    R"([{"project":"P1","market":2,"ticker":"BTCUSDT","model":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",)"
    R"("node":"n1","id":"e1","kind":"entry","quantity":"lots","deep":[[{}]],)"
    R"("item":{"orderId":"o0","ticker":"BTCUSDT","marketType":2,"orderSide":0,"qty":"3.50","coinType":100}},)"
    R"({"project":"P1","market":2,"ticker":"BTCUSDT","model":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",)"
    R"("node":"n1","id":"e2","kind":"exit","side":1,"quantity":"1.50","state":"unknown",)"
    R"("item":{"orderId":"o2","ticker":"BTCUSDT","marketType":2,"orderSide":1,"qty":"2","price":"100.5","coinType":100}}])";

// Joins raw text so that the hand-written pending and events records keep their own key order and
// number forms. No white space is added between the parts, because the result is compared with
// compact output byte for byte.
QByteArray storedJournal(const QByteArray &pending)
{
    return R"({"version":1,"wallet":"W1","coin":100,"owned":)"
           + Json::compact(JsonObject{{QStringLiteral("o1"), liveOwned(QStringLiteral("o1"))}}) + R"(,"events":)"
           + QByteArray(kEventsText) + R"(,"pending":)" + pending + '}';
}

// Typed access and exact preservation are checked on the same journal, since a record must offer
// parsed values without losing how it was written.
TEST(QuantLiveJournalRecords, AStoredJournalRoundTripsByteForByteThroughItsTypedRecords)
{
    const QByteArray text = storedJournal(kPendingText);
    // Both readers must pass the same checks: decodeWhole, which reads every record, and decode,
    // which may use records it already knows.
    for (const QuantLiveJournal &journal :
         {QuantLiveJournal::decodeWhole(text, kWallet, kCoin), QuantLiveJournal::decode(text, kWallet, kCoin)}) {
        // The pending quantity has to come back as 2.0 even though its typed value equals 2, so
        // writing the parsed quantity out again would not be enough.
        EXPECT_EQ(Json::compact(journal.toJson()), text);

        ASSERT_TRUE(journal.pending);
        const QuantLivePendingIntent &pending = *journal.pending;
        EXPECT_EQ(pending.identity().project, QStringLiteral("P1"));
        EXPECT_EQ(pending.identity().market, MarketTypeEnum::crypto);
        EXPECT_EQ(pending.id(), QuantLiveIntentId(QString(48, u'1')));
        EXPECT_EQ(pending.kind(), QuantLiveIntentKind::exit);
        EXPECT_EQ(pending.state(), QuantLiveIntentState::accepted);
        EXPECT_EQ(pending.side(), OrderSideEnum::buy);
        // Quantities compare by value: 2.0 in the file equals 2 here.
        EXPECT_EQ(pending.quantity(), Quantity::parse(u"2"));
        EXPECT_EQ(pending.sentAtMs(), 1'700'000'000'123);
        EXPECT_EQ(pending.before(), (QList<OrderId>{OrderId(QStringLiteral("o0")), OrderId(QStringLiteral("o1"))}));
        EXPECT_EQ(pending.orderId(), OrderId(QStringLiteral("o1")));
        // A null protection is kept as a null in the JSON and not dropped, while no protection
        // rules are reported for it.
        EXPECT_EQ(pending.toJson().value(u"protection"), JsonValue(nullptr));
        EXPECT_FALSE(pending.protectionRules());

        ASSERT_EQ(journal.events.size(), 2);
        const QuantLiveJournalEvent &entry = journal.events.at(0);
        EXPECT_EQ(entry.kind(), QuantLiveIntentKind::entry);
        EXPECT_EQ(entry.id(), QuantLiveIntentId(QStringLiteral("e1")));
        // The entry's quantity is the text "lots". It is present in the file but never parsed for
        // an entry, so the closed quantity is empty and the journal still reads.
        EXPECT_FALSE(entry.closedQuantity());
        EXPECT_EQ(entry.item().orderId, OrderId(QStringLiteral("o0")));
        EXPECT_EQ(entry.item().qty, Quantity::parse(u"3.5"));
        const QuantLiveJournalEvent &exit = journal.events.at(1);
        EXPECT_EQ(exit.kind(), QuantLiveIntentKind::exit);
        EXPECT_EQ(exit.closedQuantity(), Quantity::parse(u"1.5"));
        EXPECT_EQ(exit.item().price, Price::parse(u"100.5"));
    }

    // Through the store: an update that leaves the records alone writes the
    // file back as it was; a new state changes that one value in place.
    QTemporaryDir dir;
    // Uses a folder of its own, and the file is placed there directly, so the first update has to
    // start from bytes the store did not write.
    const QuantLiveJournalStore store(dir.path());
    QFile file(store.file(kWallet, kCoin));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // Opens the file anew at each call to see what the last update left. A file that cannot be
    // opened gives empty bytes, which match neither expectation.
    const auto stored = [&] {
        QFile read(store.file(kWallet, kCoin));
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    // Even an update that changes nothing goes through reading and writing, which is what puts the
    // round trip to the test on disk.
    test::runTask(store.update(kWallet, kCoin, [](QuantLiveJournal &) {}));
    EXPECT_EQ(stored(), text);
    test::runTask(store.update(kWallet, kCoin, [](QuantLiveJournal &journal) {
        journal.pending->setState(QuantLiveIntentState::unknown);
    }));
    // The replacement is made in the pending text alone. The exit event has a state of its own,
    // which must stay as it was.
    EXPECT_EQ(stored(), storedJournal(QByteArray(kPendingText).replace(R"("state":"accepted")", R"("state":"unknown")")));
}

TEST(QuantLiveJournalRecords, APendingQuantityThatIsNoDecimalIsRefusedWhereTheJournalIsRead)
{
    QTemporaryDir dir;
    QuantModelOrderStore orders(dir.path());
    const QuantLiveJournalStore &store = orders.liveJournal();
    // Recovery works on this same store and scope, so begin meets the file that the loop below
    // writes.
    const QuantLiveRecovery recovery(store, {kWallet, kCoin, QStringLiteral("P1"), MarketTypeEnum::crypto, QStringLiteral("BTCUSDT"), QString(64, u'a')});
    // A string hands its content to the decimal parser, so "1,5" arrives without its quotes. For
    // true, null and an object the parser is given their JSON text: {"v":1} arrives as those seven
    // characters.
    const struct {
        const char *quantity; // as written in the file
        const char *decimalText; // the text the decimal parser is given
    } cases[] = {
        {R"("abc")", "abc"}, {R"("1,5")", "1,5"}, {R"("")", ""}, {"true", "true"}, {"null", "null"}, {R"({"v":1})", R"({"v":1})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        // Swaps only the quantity in the hand-written pending record; the rest of the journal
        // decodes, as the round-trip test shows.
        const QByteArray text =
            storedJournal(QByteArray(kPendingText).replace(R"("quantity":2.0)", QByteArray(R"("quantity":)") + c.quantity));
        // The decimal parser's own failure, not the record's text.
        const QString expected = test::failureOf([&] { Decimal::parse(QString::fromUtf8(c.decimalText)); });
        // Makes sure that the decimal parser does refuse this text. If it accepted it, the
        // comparisons below would be against something other than a failure.
        ASSERT_TRUE(expected.startsWith(QStringLiteral("FormatException: ")));
        EXPECT_EQ(test::failureOf([&] { QuantLiveJournal::decode(text, kWallet, kCoin); }), expected);

        // Every reader of the scope meets that failure, the file stays as
        // it is, and nothing further on reads the quantity again.
        QFile file(store.file(kWallet, kCoin));
        // Opening for writing alone truncates, so each case replaces the previous one's file
        // completely.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        EXPECT_EQ(test::failureOf([&] { test::runTask(store.load(kWallet, kCoin)); }), expected);
        // Starting a new intent reads the journal first, so the unreadable pending record stops it
        // before anything is recorded.
        EXPECT_EQ(test::failureOf([&] {
                      test::runTask(recovery.begin(QuantLiveIntentKind::entry, QStringLiteral("n1"), OrderSideEnum::buy,
                                                   Quantity::parse(u"1"), 0, {}));
                  }),
                  expected);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Neither the refused load nor the refused begin may repair, replace or empty the file.
        EXPECT_EQ(file.readAll(), text);
        file.close();
    }
}

// A reading's result as text: the journal it gives, or its failure.
QString outcome(const std::function<QuantLiveJournal()> &read)
{
    // Takes any TavrinException, not just a FormatException, because here the two readers are
    // compared with each other, whatever their failure is.
    try {
        return QString::fromUtf8(Json::compact(read().toJson()));
    } catch (const TavrinException &error) {
        // The prefix keeps a failure from ever equalling the JSON text of a journal.
        return QStringLiteral("fails: ") + error.message();
    }
}

// Arrays inside one another, the given number of levels deep: 1 gives [], 3 gives [[[]]].
JsonValue nested(int levels)
{
    JsonValue value = JsonArray{};
    for (int level = 1; level < levels; ++level)
        value = JsonArray{value};
    return value;
}

// Reusing known records is only allowed to save work. Each changed text is therefore read after
// the base journal has become known, and must give the same journal or the same failure as a
// reading from scratch.
TEST(QuantLiveJournalDecode, RecordsKnownFromTheLastDecodeGiveWhatReadingEveryRecordGives)
{
    JsonObject owned;
    for (const char *id : {"o1", "o2", "o3"})
        owned.insert(QString::fromLatin1(id), liveOwned(QString::fromLatin1(id)));
    JsonArray events;
    for (const char *id : {"e1", "e2"}) {
        JsonObject event = livePending(QStringLiteral("entry"));
        event.insert(QStringLiteral("id"), QString::fromLatin1(id));
        event.insert(QStringLiteral("item"), livePosition(QStringLiteral("p") + QString::fromLatin1(id)));
        events.append(event);
    }
    // Three owned records and two events, so that a case can change, drop or move one record while
    // its neighbours stay known.
    const JsonValue base = journalJson(owned, events, livePending(QStringLiteral("exit"), QStringLiteral("o1")));
    const QByteArray baseText = Json::compact(base);
    const auto change = [&](const char *path, const JsonValue &value, bool remove = false) {
        return Json::compact(withValue(base, QString::fromUtf8(path).split(u'.'), value, remove));
    };
    // The same three records in the order o3, o1, o2. The written journal keeps the order of its
    // keys, so known records must come out in the new text's order and not in the remembered one.
    JsonObject reordered;
    for (const char *id : {"o3", "o1", "o2"})
        reordered.insert(QString::fromLatin1(id), owned.value(QString::fromLatin1(id)));
    JsonArray added = events;
    JsonObject third = events.at(0).asObject();
    // A new id is the only change. Without it the added event would repeat e1 and be refused,
    // which is what the next list tests.
    third.insert(QStringLiteral("id"), QStringLiteral("e3"));
    added.append(third);
    JsonArray twice = events;
    // Each copy of e2 is a known, valid record. The rule against a shared id concerns the list, so
    // it has to be checked even when no single event needs reading.
    twice.append(events.at(1));
    JsonObject quoted = owned;
    // The key holds an escaped quote and a non-ASCII letter, and the node holds a backslash, a
    // quote and a closing brace. Finding where such a record ends takes a correct reading of
    // escapes: a brace inside a string closes nothing.
    JsonObject escaped = liveOwned(QStringLiteral("o\"4\u00e9"));
    escaped.insert(QStringLiteral("node"), QStringLiteral("n\\\"}\\"));
    quoted.insert(QStringLiteral("o\"4\u00e9"), escaped);
    JsonObject renamed = owned;
    renamed.remove(u"o3");
    // The record's bytes are known, but its position still names o3 while the key is now o4. That
    // agreement has to be checked again, since it depends on the key and not on the record alone.
    renamed.insert(QStringLiteral("o4"), owned.value(u"o3"));
    QByteArray duplicateKey = baseText;
    // Spliced in as text: mid(1).chopped(1) strips the outer braces of a one-member object,
    // leaving a second "o2" member that goes ahead of the existing one. Both readers must treat
    // the repeated key alike.
    duplicateKey.replace("\"owned\":{", "\"owned\":{" + Json::compact(JsonObject{{QStringLiteral("o2"), liveOwned(QStringLiteral("o2"), QStringLiteral("5"))}}).mid(1).chopped(1) + ',');
    QByteArray spaced = baseText;
    // Still the same JSON, but no longer in the compact form the store writes, so decode may not
    // depend on the parts following each other directly.
    spaced.replace("\"events\":", "\"events\": ");
    // The parser's nesting limit counts the record's place in the journal.
    JsonObject deepAtLimit = liveOwned(QStringLiteral("o2"));
    // The journal, its owned object and the record make three levels, so 509 arrays inside the
    // record end at level 512.
    deepAtLimit.insert(QStringLiteral("deep"), nested(509));
    JsonObject deepPastLimit = liveOwned(QStringLiteral("o2"));
    // One array more ends at level 513. Read by itself, the same record would reach only 511, so a
    // reader that parses records singly has to count the two levels around them.
    deepPastLimit.insert(QStringLiteral("deep"), nested(510));
    JsonObject deepEvent = events.at(0).asObject();
    // The journal, the events array and the event are three levels as well, so 510 arrays go past
    // the limit here too.
    deepEvent.insert(QStringLiteral("deep"), nested(510));

    // The rows name no expected result: the reading from scratch supplies it, whether that is a
    // journal or a failure. "o2" under "owned.o2.node" changes one known record, while "another
    // scope's bytes" holds the owned records under a different wallet.
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"unchanged", baseText},
        {"one record changed", change("owned.o2.node", "node-x")},
        {"a record added", change("owned.o9", liveOwned(QStringLiteral("o9")))},
        {"a record removed", change("owned.o3", {}, true)},
        {"records reordered", change("owned", reordered)},
        {"a key with escapes and non-ASCII", change("owned", quoted)},
        {"a known record under another key", change("owned", renamed)},
        {"a known record made invalid", change("owned.o2.item.qty", "0")},
        {"a key written twice", duplicateKey},
        {"an event added", change("events", added)},
        {"a known event twice", change("events", twice)},
        {"an event made invalid", change("events.1.item.ticker", "ETHUSDT")},
        {"pending cleared", change("pending", nullptr)},
        {"pending names a removed record", change("owned.o1", {}, true)},
        {"white space between the parts", spaced},
        {"another scope's bytes", Json::compact(QuantLiveJournal(QStringLiteral("W2"), kCoin, readOwned(owned)).toJson())},
        {"nested to the parser's limit", change("owned.o2", deepAtLimit)},
        {"nested past the parser's limit", change("owned.o2", deepPastLimit)},
        {"an event nested past the limit", change("events.0", deepEvent)},
    };
    // Each case starts from the base journal again, so the rows do not depend on one another.
    for (const auto &[name, text] : cases) {
        // The last decode of the scope read the base journal.
        QuantLiveJournal::decode(baseText, kWallet, kCoin);
        const QString whole = outcome([&] { return QuantLiveJournal::decodeWhole(text, kWallet, kCoin); });
        // The first reading of the changed text, while the known records are still those of the
        // base journal.
        EXPECT_EQ(outcome([&] { return QuantLiveJournal::decode(text, kWallet, kCoin); }), whole) << name;
        // And again, after the changed bytes became the known ones.
        EXPECT_EQ(outcome([&] { return QuantLiveJournal::decode(text, kWallet, kCoin); }), whole) << name << " (again)";
        // Going back must give exactly the base text: neither a changed record nor a failed decode
        // may leave anything behind that alters the next reading.
        EXPECT_EQ(outcome([&] { return QuantLiveJournal::decode(baseText, kWallet, kCoin); }), QString::fromUtf8(baseText))
            << name << " (back)";
    }
}

// Each test gets an empty temporary folder and so begins with a scope that was never written.
class QuantLiveJournalStoreTest : public ::testing::Test {
protected:
    // Declared ahead of the store, which takes its path from it: members are initialised in the
    // order of their declaration.
    QTemporaryDir dir;
    QuantLiveJournalStore store{dir.path()};
    QString path() const { return store.file(kWallet, kCoin); }
    QByteArray bytes() const
    {
        // An absent or unreadable file gives empty bytes, so tests that depend on the file
        // existing check for it separately or compare with non-empty text.
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs an update to its end and gives its failure's message, or an empty string when it
    // succeeded.
    QString updateFailure(QuantLiveJournalStore::Mutation mutation)
    {
        try {
            test::runTask(store.update(kWallet, kCoin, std::move(mutation)));
        } catch (const TavrinException &error) {
            return error.message();
        }
        return {};
    }
};

TEST_F(QuantLiveJournalStoreTest, NeverWrittenScopeLoadsEmptyAndFirstUpdateCreatesTheFile)
{
    // Loading a scope without a file is no error and does not create one; only the update further
    // down does.
    const QuantLiveJournal empty = test::runTask(store.load(kWallet, kCoin));
    EXPECT_TRUE(empty.owned.isEmpty());
    EXPECT_TRUE(empty.events.isEmpty());
    EXPECT_FALSE(empty.pending);
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_TRUE(path().startsWith(dir.path() + QStringLiteral("/quant/live-execution-v1/")));

    test::runTask(store.update(kWallet, kCoin, [](QuantLiveJournal &) {}));
    // A mutation that changes nothing still writes the file, with every part present and the
    // pending intent as an explicit null.
    EXPECT_EQ(bytes(), QByteArray(R"({"version":1,"wallet":"W1","coin":100,"owned":{},"events":[],"pending":null})"));
    // A finished update leaves no temporary file beside the journal.
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral(".tmp")));
}

TEST_F(QuantLiveJournalStoreTest, BackToBackUpdatesApplyInStartOrderAcrossStores)
{
    // A second store on the same folder, so the order of updates has to hold for the scope and not
    // just within one store object.
    const QuantLiveJournalStore other(dir.path());
    // None of the three tasks is awaited before the next is created, so their reads and writes
    // would overlap if nothing put them in order.
    auto first = store.update(kWallet, kCoin, [](QuantLiveJournal &journal) {
        journal.owned.insert(OrderId(QStringLiteral("o1")), readOwned(QStringLiteral("o1"), liveOwned(QStringLiteral("o1"))));
    });
    auto second = other.update(kWallet, kCoin, [](QuantLiveJournal &journal) {
        // Sees the first update's record.
        ASSERT_TRUE(journal.owned.contains(OrderId(QStringLiteral("o1"))));
        journal.owned.insert(OrderId(QStringLiteral("o2")), readOwned(QStringLiteral("o2"), liveOwned(QStringLiteral("o2"))));
    });
    // Requested after both updates, so it must see both records although neither update has been
    // awaited yet.
    auto load = store.load(kWallet, kCoin);
    // Awaited ahead of the first on purpose: the order in which results are collected must not
    // change the order in which the updates apply.
    const QuantLiveJournal afterSecond = test::runTask(std::move(second));
    EXPECT_EQ(afterSecond.owned.keys(), (QStringList{QStringLiteral("o1"), QStringLiteral("o2")}));
    // An update returns the journal as it stood after its own mutation, so the first one's result
    // lacks o2 even when collected after the second has finished.
    EXPECT_EQ(test::runTask(std::move(first)).owned.keys(), QStringList{QStringLiteral("o1")});
    EXPECT_EQ(test::runTask(std::move(load)).owned.keys(), (QStringList{QStringLiteral("o1"), QStringLiteral("o2")}));
}

TEST_F(QuantLiveJournalStoreTest, FailedMutationsLeaveTheFileByteForByteAndDoNotBlockTheChain)
{
    test::runTask(store.update(kWallet, kCoin, [](QuantLiveJournal &journal) {
        journal.owned.insert(OrderId(QStringLiteral("o1")), readOwned(QStringLiteral("o1"), liveOwned(QStringLiteral("o1"))));
    }));
    const QByteArray committed = bytes();
    // The time is compared besides the bytes, since rewriting the file with equal content would
    // leave the bytes the same.
    const qint64 modified = QFileInfo(path()).lastModified().toMSecsSinceEpoch();

    EXPECT_EQ(updateFailure([](QuantLiveJournal &journal) {
                  JsonObject record = liveOwned(QStringLiteral("o2"));
                  record.remove(u"node");
                  // Reading the record without its node throws before the insert, so the failure
                  // leaves from inside the mutation, as the StateError below does, and reaches the
                  // caller with its own message.
                  journal.owned.insert(OrderId(QStringLiteral("o2")), readOwned(QStringLiteral("o2"), record));
              }),
              QStringLiteral("策略执行恢复记录缺少 node"));
    EXPECT_EQ(updateFailure([](QuantLiveJournal &) { throw StateError(QStringLiteral("mutation refused")); }),
              QStringLiteral("mutation refused"));
    EXPECT_EQ(bytes(), committed);
    EXPECT_EQ(QFileInfo(path()).lastModified().toMSecsSinceEpoch(), modified);
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral(".tmp")));

    // An update after two failed ones still runs, and it starts from the committed journal:
    // removing o1 leaves nothing owned.
    const QuantLiveJournal later = test::runTask(store.update(kWallet, kCoin, [](QuantLiveJournal &journal) {
        journal.owned.remove(OrderId(QStringLiteral("o1")));
    }));
    EXPECT_TRUE(later.owned.isEmpty());
}

TEST_F(QuantLiveJournalStoreTest, TemporaryTwinRefusesOnlyWithoutTheFile)
{
    const QString temporary = path() + QStringLiteral(".tmp");
    {
        // The inner scope closes the file, so the half-written text is on disk before the store
        // looks at it.
        QFile file(temporary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"half");
    }
    const QString refused = QStringLiteral("策略执行恢复记录写入未完成，禁止下单");
    // A temporary file without the journal may be all that is left of a write, so the scope counts
    // as unknown and not as empty. Treating it as never written would start from no positions and
    // no pending intent.
    EXPECT_EQ(updateFailure([](QuantLiveJournal &) {}), refused);
    try {
        // Loading has to refuse as well, so that no reader takes the scope for empty.
        test::runTask(store.load(kWallet, kCoin));
        ADD_FAILURE() << "a lone temporary file loaded";
    } catch (const FormatException &error) {
        EXPECT_EQ(error.message(), refused);
    }
    EXPECT_TRUE(QFileInfo::exists(temporary)); // never removed by the store

    // With the file present, the file is read and the twin overwritten.
    {
        // A complete journal now lies beside the temporary file, which still holds its broken
        // text.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"version":1,"wallet":"W1","coin":100,"owned":{},"events":[],"pending":null})");
    }
    EXPECT_EQ(updateFailure([](QuantLiveJournal &journal) {
                  journal.owned.insert(OrderId(QStringLiteral("o1")), readOwned(QStringLiteral("o1"), liveOwned(QStringLiteral("o1"))));
              }),
              QString());
    EXPECT_EQ(test::runTask(store.load(kWallet, kCoin)).owned.keys(), QStringList{QStringLiteral("o1")});
    // The update used the same temporary name and put the result in place, so the old twin is gone
    // too.
    EXPECT_FALSE(QFileInfo::exists(temporary));
}

TEST_F(QuantLiveJournalStoreTest, OversizedFileIsRefused)
{
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte above the limit. Resizing sets the length without the test having to produce
        // that much content.
        ASSERT_TRUE(file.resize(QuantStateFile::kMaxBytes + 1));
    }
    // The refusal carries the journal's general format text, not a message from the JSON parser.
    EXPECT_EQ(updateFailure([](QuantLiveJournal &) {}), QStringLiteral("策略执行恢复记录格式无效"));
}

TEST(QuantLiveRequestId, FortyEightLowerHexDigitsFromTheSecureSource)
{
    const QString a = quantLiveRequestId();
    const QString b = quantLiveRequestId();
    // The anchored pattern makes the whole id match, so a longer id or one with upper-case digits
    // fails. 48 hexadecimal digits are 192 bits.
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(u"[0-9a-f]{48}")).match(a).hasMatch()) << a.toStdString();
    // With that many random bits a chance repeat is practically excluded, so equal ids would mean
    // that the source repeats itself.
    EXPECT_NE(a, b);
}

// Bytes, names and digests as an independent implementation computes them.
const char *const kPythonScript = R"PY(
import hashlib, json, sys
data = json.loads(sys.stdin.read())
def dumps(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
def canon(value):
    if isinstance(value, dict):
        return {k: canon(value[k]) for k in sorted(value, key=lambda k: k.encode("utf-16-be"))}
    if isinstance(value, list):
        return [canon(v) for v in value]
    return value
journal = {"version": 1, "wallet": data["wallet"], "coin": data["coin"], "owned": data["owned"],
           "events": [], "pending": data["pending"]}
out = {
    "name": hashlib.sha256(dumps([data["wallet"], data["coin"]])).hexdigest() + ".json",
    "bytes": dumps(journal).decode("utf-8"),
    "digests": [hashlib.sha256(dumps(canon(m))).hexdigest() for m in data["models"]],
    "ordersName": hashlib.sha256(dumps(data["scope"])).hexdigest() + ".json",
    "ordersBytes": dumps({"version": 1, "scope": dumps(data["scope"]).decode("utf-8"),
                          "orders": data["orders"]}).decode("utf-8"),
}
sys.stdout.write(json.dumps(out))
)PY";

// Compares the stored files with a second implementation, which catches a format error that
// writing and reading with the same code would hide.
TEST(QuantLivePythonCrossCheck, JournalBytesFileNamesAndModelDigestsMatch)
{
    QTemporaryDir dir;
    const QuantLiveJournalStore store(dir.path());
    // The non-ASCII letters and the slash must be written as they are, and the quote must be
    // escaped, in the file name's digest as well as in the file.
    const QString wallet = QStringLiteral("钱包/1\"");
    JsonObject record = liveOwned(QStringLiteral("单1"));
    // The emoji lies outside the 16-bit range and takes two UTF-16 units, yet has to reach the
    // file as one UTF-8 character and not as escapes.
    record.insert(QStringLiteral("node"), QStringLiteral("节点 \U0001F600"));
    const JsonObject owned{{QStringLiteral("单1"), record}};
    JsonObject pending = livePending(QStringLiteral("exit"), QStringLiteral("单1"));
    pending.insert(QStringLiteral("before"), JsonArray{QStringLiteral("单1")});
    const QuantLiveJournal written = test::runTask(store.update(wallet, kCoin, [&](QuantLiveJournal &journal) {
        journal.owned = readOwned(owned);
        journal.pending = QuantLivePendingIntent::read(pending);
    }));

    // Keys chosen so that UTF-16 order differs from code point order.
    const JsonObject model = Json::parse(QByteArray(
        "{\"\xef\xbd\x81\":1,\"\xf0\x9f\x98\x80\":[{\"b\":\"\xe4\xb8\xad\",\"a\":null}],\"Z\":true,\"a\":\"x/y\"}")).asObject();
    JsonObject reordered;
    QStringList keys = model.keys();
    // Only the top-level keys are turned round; the nested object keeps its order.
    std::reverse(keys.begin(), keys.end());
    for (const QString &key : keys)
        reordered.append(key, *model.find(key));
    // The digest must depend on a model's content and not on the order in which its keys were
    // added.
    EXPECT_EQ(quantLiveModelDigest(model), quantLiveModelDigest(reordered));

    QuantModelOrderStore orders(dir.path());
    // The backslash in the project name matters for the orders file, where the scope is encoded
    // twice.
    const QuantModelOrderScope scope{wallet, kCoin, QStringLiteral("项目\\1")};
    const JsonObject orderRecord{{QStringLiteral("item"), livePosition(QStringLiteral("单1"))},
                                 {QStringLiteral("state"), QStringLiteral("holding")},
                                 {QStringLiteral("confirmedAt"), qint64(1'700'000'000'000)},
                                 {QStringLiteral("executionKey"), QStringLiteral("live-") + QString(48, u'1')}};
    test::runTask(orders.save(scope, {orderRecord}));

    // Python gets the parts and not the finished files, so it has to arrive at the layout, key
    // order and escapes by itself.
    const JsonObject input{{QStringLiteral("wallet"), wallet}, {QStringLiteral("coin"), kCoin}, {QStringLiteral("owned"), owned},
                           {QStringLiteral("pending"), pending}, {QStringLiteral("models"), JsonArray{model, reordered}},
                           {QStringLiteral("scope"), JsonArray{scope.wallet, scope.coin, scope.project}},
                           {QStringLiteral("orders"), JsonArray{orderRecord}}};
    const JsonObject python = Json::parse(test::runPython(QString::fromUtf8(kPythonScript), Json::compact(input))).asObject();
    const QString path = store.file(wallet, kCoin);
    // The name is the SHA-256 of the compact array of wallet and coin, so the wallet's slash never
    // becomes part of the path.
    EXPECT_EQ(QFileInfo(path).fileName(), python.value(u"name").toString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), python.value(u"bytes").toString());
    const JsonArray digests = python.value(u"digests").asArray();
    // Stops the test on a wrong count, since the two lines below index into the list.
    ASSERT_EQ(digests.size(), 2);
    // Keys are sorted by UTF-16 units: U+1F600 starts with the unit D83D and so comes before
    // U+FF41, although its code point is larger. Sorting by code point or by UTF-8 bytes would
    // give a different digest.
    EXPECT_EQ(quantLiveModelDigest(model), digests.at(0).toString());
    EXPECT_EQ(quantLiveModelDigest(reordered), digests.at(1).toString());
    EXPECT_EQ(written.owned.keys(), QStringList{QStringLiteral("单1")});

    const QString ordersPath = orders.file(scope);
    EXPECT_EQ(QFileInfo(ordersPath).fileName(), python.value(u"ordersName").toString());
    QFile ordersFile(ordersPath);
    ASSERT_TRUE(ordersFile.open(QIODevice::ReadOnly));
    // The scope is stored as a string that itself holds JSON text. The single backslash of the
    // project name becomes two in the inner text and four in the file.
    EXPECT_EQ(QString::fromUtf8(ordersFile.readAll()), python.value(u"ordersBytes").toString());
    // Order records lie in a folder of their own, apart from the journals, although both stores
    // were given the same root.
    EXPECT_TRUE(ordersPath.startsWith(dir.path() + QStringLiteral("/quant/model-orders-v1/")));
}

} // namespace
} // namespace tavrin
