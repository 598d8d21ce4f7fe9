/*
 * Pins how owned order records pass between the journal's JSON and their typed form. Sample
 * records are wrapped into a whole journal, decoded by both readers, then put on disk and taken
 * through the store and the recovery. Raw file helpers compare bytes without going through the
 * journal's own code, so a changed number spelling or key order is noticed. The tests cover
 * unchanged round trips, a null protection as opposed to an absent one, and values that must fail
 * on reading and leave the file alone.
 */
#include "app/quant/presentation/live/quant_live_owned_records.h"

#include "app/quant/presentation/live/quant_live_journal.h"
#include "app/quant/presentation/live/quant_live_recovery.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "live_fixtures.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Wallet and coin are also spelled out in the text journalWithOwned builds, so a change here has
// to be made there too.
const QString kOwnedWallet = QStringLiteral("W1");
constexpr qint64 kOwnedCoin = 100;

// Owned records as they may lie on disk: o1 written by another hand (keys
// in another order, levels and a rule value as numbers with trailing
// zeros, a "none" rule whose value is no decimal, keys of its own), o2
// with a null protection and no rules.
const char kOwnedText[] =
    R"({"o1":{"node":"n1","project":"P1","market":2,"ticker":"BTCUSDT","model":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",)"
    R"("item":{"orderId":"o1","ticker":"BTCUSDT","marketType":2,"orderSide":1,"qty":"3.50","price":"100.5","coinType":100},)"
    R"("protectionRules":{"takeProfitMode":"none","takeProfitValue":"","stopLossMode":"percent","stopLossValue":2.50,"by":"hand"},)"
    R"("protection":{"state":"confirmed","stop":98.0,"take":null},"note":"kept"},)"
    R"("o2":{"project":"P1","market":2,"ticker":"BTCUSDT","model":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","node":"n2",)"
    R"("item":{"orderId":"o2","ticker":"BTCUSDT","marketType":2,"orderSide":0,"qty":"1","price":"101","coinType":100},)"
    R"("protection":null}})";

// Expects a complete JSON object for the owned part. The text has no spaces and a fixed key order,
// because it is compared byte for byte with compact output.
QByteArray journalWithOwned(const QByteArray &owned)
{
    return R"({"version":1,"wallet":"W1","coin":100,"owned":)" + owned + R"(,"events":[],"pending":null})";
}

// A file that can't be opened gives empty bytes, which then differ from the journal text in the
// comparison.
QByteArray ownedFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing truncates, so an earlier case's text is fully replaced, and the file is
// closed on return, before a store reads it. A failed ASSERT leaves this helper only, which is
// also why it returns void.
void writeOwnedFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(QuantLiveOwnedRecords, AStoredJournalRoundTripsByteForByteThroughTheTypedOwnedRecords)
{
    const QByteArray text = journalWithOwned(kOwnedText);
    for (const QuantLiveJournal &journal :
         {QuantLiveJournal::decodeWhole(text, kOwnedWallet, kOwnedCoin), QuantLiveJournal::decode(text, kOwnedWallet, kOwnedCoin)}) {
        // Spellings such as 2.50 and 98.0 and foreign keys such as "by" and "note" must survive
        // decoding for this to hold; the typed values compared below treat 2.50 and 2.5 as equal.
        EXPECT_EQ(Json::compact(journal.toJson()), text);
        ASSERT_EQ(journal.owned.keys(), (QStringList{QStringLiteral("o1"), QStringLiteral("o2")}));

        const QuantLiveOwnedRecord *o1 = journal.owned.find(OrderId(QStringLiteral("o1")));
        ASSERT_NE(o1, nullptr);
        EXPECT_EQ(o1->identity().node, QStringLiteral("n1"));
        EXPECT_EQ(o1->identity().market, MarketTypeEnum::crypto);
        EXPECT_EQ(o1->item().qty, Quantity::parse(u"3.5"));
        EXPECT_EQ(o1->item().orderSide, OrderSideEnum::buy);
        ASSERT_TRUE(o1->protection());
        EXPECT_EQ(o1->protection()->state(), QuantLiveProtectionState::confirmed);
        EXPECT_EQ(o1->protection()->levels().stop, Decimal::parse(u"98"));
        EXPECT_FALSE(o1->protection()->levels().take);
        ASSERT_TRUE(o1->protectionRules());
        EXPECT_EQ(o1->protectionRules()->stopLoss().mode, QuantLiveProtectionMode::percent);
        EXPECT_EQ(o1->protectionRules()->stopLoss().value, Decimal::parse(u"2.5"));
        EXPECT_EQ(o1->protectionRules()->takeProfit().mode, QuantLiveProtectionMode::none);
        // One side set to none does not make the rules unprotected: the stop loss still stands at
        // 2.5 percent.
        EXPECT_FALSE(o1->protectionRules()->unprotected());

        const QuantLiveOwnedRecord *o2 = journal.owned.find(OrderId(QStringLiteral("o2")));
        ASSERT_NE(o2, nullptr);
        EXPECT_EQ(o2->item().orderSide, OrderSideEnum::sell);
        // The null protection and the missing rules both read as empty here; only the written JSON
        // still tells null from absent.
        EXPECT_FALSE(o2->protection());
        EXPECT_FALSE(o2->protectionRules());
    }

    // Through the store and the recovery: an update that leaves the records
    // alone, and the stored protection and rules given again, write the
    // file back as it was; the same level given as another text is a change,
    // written in the record's place, and the rules keep their bytes.
    QTemporaryDir dir;
    const QuantLiveJournalStore store(dir.path());
    const QString path = store.file(kOwnedWallet, kOwnedCoin);
    writeOwnedFile(path, text);
    // The callback changes nothing, so the bytes on disk must be the same after the update.
    test::runTask(store.update(kOwnedWallet, kOwnedCoin, [](QuantLiveJournal &) {}));
    EXPECT_EQ(ownedFileBytes(path), text);
    // Project, market, ticker and model repeat the identity stored in o1, the record changed
    // through this recovery.
    const QuantLiveRecovery recovery(
        store, {kOwnedWallet, kOwnedCoin, QStringLiteral("P1"), MarketTypeEnum::crypto, QStringLiteral("BTCUSDT"), QString(64, u'a')});
    const OrderId o1(QStringLiteral("o1"));
    const QuantLiveJournal before = test::runTask(store.load(kOwnedWallet, kOwnedCoin));
    // Refers into the journal loaded above, which therefore has to live until the last use of the
    // stored protection and rules.
    const QuantLiveOwnedRecord &storedO1 = *before.owned.find(o1);
    test::runTask(recovery.setProtection(o1, *storedO1.protection(), storedO1.protectionRules()));
    EXPECT_EQ(ownedFileBytes(path), text);
    // 98 equals the stored 98.0 as a number, but this record is built afresh and carries no stored
    // text, so equality of value alone does not keep the old bytes.
    test::runTask(recovery.setProtection(
        o1, QuantLiveProtectionRecord({Decimal::parse(u"98"), std::nullopt}, QuantLiveProtectionState::confirmed),
        storedO1.protectionRules()));
    // The fragment occurs in o1 alone, as o2 has a null protection. The new one writes the stop as
    // a string and puts the state last, while the 2.50 in the rules and the "note" key stay
    // untouched.
    EXPECT_EQ(ownedFileBytes(path),
              journalWithOwned(QByteArray(kOwnedText)
                                .replace(R"("protection":{"state":"confirmed","stop":98.0,"take":null})",
                                         R"("protection":{"stop":"98","take":null,"state":"confirmed"})")));
}

TEST(QuantLiveOwnedRecords, AnOpeningCopiesItsIntentsProtectionAsStored)
{
    JsonObject stored = test::livePending(QStringLiteral("entry"));
    // The key is present with a null value, unlike in the bare intent further down.
    stored.insert(QStringLiteral("protection"), nullptr);
    const QuantLivePendingIntent withNull = QuantLivePendingIntent::read(stored);
    const OrderItemDTO item = OrderItemDTO::fromJson(test::livePosition(QStringLiteral("o1")));
    const QuantLiveOwnedRecord record(withNull.identity(), item, withNull);
    JsonObject bareRecord = test::liveIdentity();
    bareRecord.append(QStringLiteral("item"), item.toJson());
    // Copied before the null is appended, so that bareRecord can still serve as the expectation
    // for the intent without the key. Appending also fixes the order: identity, item, protection.
    JsonObject expected = bareRecord;
    expected.append(QStringLiteral("protection"), nullptr);
    EXPECT_EQ(Json::compact(record.toJson()), Json::compact(expected));
    EXPECT_FALSE(record.protection());

    const QuantLivePendingIntent bare = QuantLivePendingIntent::read(test::livePending(QStringLiteral("entry")));
    // With no protection in the intent the record must not gain a null one, or its bytes would
    // differ.
    EXPECT_EQ(Json::compact(QuantLiveOwnedRecord(bare.identity(), item, bare).toJson()), Json::compact(bareRecord));
}

TEST(QuantLiveOwnedRecords, AQuantityOrProtectionLevelThatIsNoDecimalIsRefusedOnceAtTheReader)
{
    // Broken texts, among them a decimal comma and an exponent without digits, and values of the
    // wrong type. Null is not among them, since a null level is legal and means no level, like the
    // "take" of o1 above.
    const JsonValue notDecimals[] = {"abc", "1,5", "", "1e", true, JsonObject{{QStringLiteral("v"), 1}}, JsonArray{}};
    // The record's text; a quantity the order item's own reader refuses
    // fails with that reader's text, as the order item decodes it.
    const struct {
        const char *key; // in the owned record
        const char *field;
        // The message without its "FormatException: " prefix, which the loop puts in front.
        const char *expected;
    } places[] = {
        {"item", "qty", "策略持仓恢复记录无效"},
        {"protection", "stop", "服务端保护恢复价格无效"},
        {"protection", "take", "服务端保护恢复价格无效"},
        {"protectionRules", "stopLossValue", "服务端保护恢复参数无效"},
        {"protectionRules", "takeProfitValue", "服务端保护恢复参数无效"},
    };
    QTemporaryDir dir;
    const QuantLiveJournalStore store(dir.path());
    const QString path = store.file(kOwnedWallet, kOwnedCoin);
    const QuantLiveRecovery recovery(
        store, {kOwnedWallet, kOwnedCoin, QStringLiteral("P1"), MarketTypeEnum::crypto, QStringLiteral("BTCUSDT"), QString(64, u'a')});
    for (const auto &place : places) {
        for (const JsonValue &value : notDecimals) {
            // Built anew for each of the 35 cases (five places, seven values), so that one bad
            // value at a time is tested.
            JsonObject record = test::liveOwned(QStringLiteral("o1"));
            record.insert(QStringLiteral("protection"), JsonObject{{QStringLiteral("stop"), "90"},
                                                                    {QStringLiteral("take"), "120"},
                                                                    {QStringLiteral("state"), "confirmed"}});
            // Neither mode is none, because a rule with that mode may hold a value that is no
            // decimal, as o1 shows with its empty take profit.
            record.insert(QStringLiteral("protectionRules"), JsonObject{{QStringLiteral("stopLossMode"), "price"},
                                                                         {QStringLiteral("stopLossValue"), "90"},
                                                                         {QStringLiteral("takeProfitMode"), "percent"},
                                                                         {QStringLiteral("takeProfitValue"), "2"}});
            // The nested object is changed on its own and then put back under its key, replacing
            // the sound one.
            JsonObject part = record.value(QString::fromUtf8(place.key)).asObject();
            part.insert(QString::fromUtf8(place.field), value);
            record.insert(QString::fromUtf8(place.key), part);
            const QByteArray text = journalWithOwned(Json::compact(JsonObject{{QStringLiteral("o1"), record}}));
            SCOPED_TRACE(text.toStdString());
            // Empty when the item decodes. With "abc" as the protection's stop the item is sound,
            // so the table's text is expected; a quantity the item's reader throws on brings that
            // reader's text instead.
            const QString itemFailure =
                test::failureOf([&] { OrderItemDTO::fromJson(record.value(u"item").asObject()); });
            const QString expected =
                itemFailure.isEmpty() ? QStringLiteral("FormatException: ") + QString::fromUtf8(place.expected) : itemFailure;

            EXPECT_EQ(test::failureOf([&] { QuantLiveJournal::decodeWhole(text, kOwnedWallet, kOwnedCoin); }), expected);
            EXPECT_EQ(test::failureOf([&] { QuantLiveJournal::decode(text, kOwnedWallet, kOwnedCoin); }), expected);
            // Every reader of the scope meets that failure and the file
            // stays as it is: nothing further on reads the value again.
            writeOwnedFile(path, text);
            EXPECT_EQ(test::failureOf([&] { test::runTask(store.load(kOwnedWallet, kOwnedCoin)); }), expected);
            // Starting a new entry must fail on the stored record with the same text, although the
            // arguments given here are not at fault.
            EXPECT_EQ(test::failureOf([&] {
                          test::runTask(recovery.begin(QuantLiveIntentKind::entry, QStringLiteral("n1"),
                                                       OrderSideEnum::buy, Quantity::parse(u"1"), 0, {}));
                      }),
                      expected);
            // Neither the failed load nor the failed begin may have rewritten the journal.
            EXPECT_EQ(ownedFileBytes(path), text);
        }
    }
}

} // namespace
} // namespace tavrin
