/*
 * Checks that demoLedgerHistory adds wallet records without breaking the ledger's arithmetic or
 * its paging. Each session is asked over the fund endpoints, with the filter built by query()
 * shared between the record list and the statistics. One test compares a ledger of 1000 extra
 * records with a plain one and with the wallet balances; the other walks the pages of a smaller
 * ledger and looks at order and uniqueness.
 */
#include "../app_api_session.h"

#include "app/utils/decimal/decimal.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

BackendSettings withHistory(qint64 records)
{
    BackendSettings settings = BackendSettings::inProcess();
    settings.demoLedgerHistory = records;
    return settings;
}

// Builds the bare filter object: recordCount nests it under "query" in a paging body, while
// ledgerSum sends it as the whole body. A missing type is written as JSON null, which selects
// records of all types.
QByteArray query(qint64 coin, std::optional<qint64> type)
{
    return QStringLiteral(R"({"type":%1,"coinType":%2,"walletType":0,"startTime":null,"endTime":null})")
        .arg(type ? QString::number(*type) : QStringLiteral("null"))
        .arg(coin)
        .toUtf8();
}

// Takes the count from the page's "total", so one request is enough however many records there
// are.
qint64 recordCount(test::AppApiSession &session, qint64 coin, std::optional<qint64> type = std::nullopt)
{
    const JsonValue page =
        session.data(QStringLiteral("fund/get-wallet-record"), R"({"page":1,"pageSize":30,"query":)" + query(coin, type) + "}");
    return *page.toObject().value(u"total").asNumber().toInt64();
}

Decimal ledgerSum(test::AppApiSession &session, qint64 coin)
{
    const JsonValue stat = session.data(QStringLiteral("fund/get-wallet-record-stat"), query(coin, std::nullopt));
    return Decimal::parse(stat.toObject().value(u"totalProfile").asString());
}

TEST(DemoLedgerHistory, APastYearOfTradesFillsPagesUnderMostTypesAndKeepsTheBalanceTheLedgersSum)
{
    test::AppApiSession shortLedger;
    test::AppApiSession longLedger(withHistory(1000));
    const JsonObject wallet = longLedger.data(QStringLiteral("fund/get-spot-wallet")).toObject();
    EXPECT_EQ(Decimal::parse(wallet.value(u"amount").asString()), ledgerSum(longLedger, 100));
    EXPECT_EQ(Decimal::parse(wallet.value(u"usdAmount").asString()), ledgerSum(longLedger, 0));

    // Exactly the history's records come on top of the short ledger.
    const qint64 added = recordCount(longLedger, 100) + recordCount(longLedger, 0) - recordCount(shortLedger, 100)
                         - recordCount(shortLedger, 0);
    EXPECT_EQ(added, 1000);

    // Withdrawals, deposits, both fees, funding fees and realised profits.
    int severalPages = 0;
    for (qint64 type : {0, 1, 2, 3, 4, 9}) {
        const qint64 count = recordCount(longLedger, 100, type);
        EXPECT_GT(count, 0) << type;
        // At 30 records a page, more than 60 means at least three pages.
        severalPages += count > 60 ? 1 : 0;
    }
    EXPECT_GE(severalPages, 4);
}

TEST(DemoLedgerHistory, PagesOfTheHistoryComeNewestFirstWithoutGaps)
{
    test::AppApiSession session(withHistory(95));
    const qint64 total = recordCount(session, 100);
    QStringList ids;
    qint64 previous = std::numeric_limits<qint64>::max();
    // Adding 29 rounds the division up, and the extra 1 asks for a page past the end, which must
    // add nothing. A total of 61 gives 90 / 30 + 1 = 4 requests, the last one empty.
    for (int page = 1; page <= (total + 29) / 30 + 1; ++page) {
        const JsonValue data = session.data(QStringLiteral("fund/get-wallet-record"),
                                            QStringLiteral(R"({"page":%1,"pageSize":30,"query":)").arg(page).toUtf8()
                                                + query(100, std::nullopt) + "}");
        for (const JsonValue &item : data.toObject().value(u"items").asArray()) {
            const qint64 at = *item.toObject().value(u"gmtCreate").asNumber().toInt64();
            // Records may share a time, so equality passes; the starting maximum lets the first
            // record through.
            EXPECT_LE(at, previous);
            previous = at;
            ids << item.toObject().value(u"id").asString();
        }
    }
    EXPECT_EQ(ids.size(), total);
    // The list size shows that no record is missing, and the set size that none came twice, for
    // instance across a page border.
    EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), total);
}

} // namespace
} // namespace tavrin
