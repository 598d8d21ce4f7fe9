/*
 * Runs HistoryLogic against canned history pages and totals, and checks both the rows it shows and
 * the requests it sends. A history answer passes through the coin filter into records(), while the
 * total from the second path feeds summaryData(). Changing the coin, the market or the search, or
 * refreshing, begins again at page 1 and asks for a new total; scrolling near the end asks for the
 * next page. Tests set the history reply before start(), because creating the logic already loads
 * the first page, and call settle() before they read results.
 */
#include "app/modules/trade/history/controllers/history_logic.h"
#include "app/modules/trade/controllers/trade_logic_fixture.h"
#include "app/utils/format/key_text.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

const QString historyPath = QStringLiteral("/app-api/v1/order/trade-history");
const QString statPath = QStringLiteral("/app-api/v1/order/trade-history-stat");

qint64 intOf(const JsonValue &value) { return value.isInteger() ? value.asNumber().toInt64().value_or(-1) : -1; }

// `count` closed trades of the coin code (absent for -1), ids P<page>-<n>.
QByteArray tradesOf(qint64 page, int count, int coin = 100)
{
    QByteArrayList items;
    for (int i = 0; i < count; ++i) {
        // A negative code leaves the field out altogether; it is not sent as null.
        QByteArray coinField = coin < 0 ? QByteArray() : ",\"coinType\":" + QByteArray::number(coin);
        items << "{\"orderId\":\"P" + QByteArray::number(page) + "-" + QByteArray::number(i)
                     + "\",\"marketType\":0,\"ticker\":\"EURUSD\",\"closeQty\":\"0.5\",\"qty\":\"1\",\"marginRate\":\"12.9\","
                       "\"gmtClose\":1741183629123"
                     + coinField + "}";
    }
    // The total is 0 whatever the count, so the end of the list can only be told from the number
    // of items in a page.
    return TradeLogicFixture::envelope(R"({"total":0,"items":[)" + items.join(',') + "]}");
}

class HistoryLogicTest : public TradeLogicFixture {
protected:
    void SetUp() override
    {
        TradeLogicFixture::SetUp();
        // Reads the member when the request is served, so a test can change the total between two
        // loads.
        answerBy(statPath, [this](const JsonObject &) { return envelope(stat); });
    }
    std::shared_ptr<HistoryLogic> start()
    {
        auto logic = DependencyContainer::instance().put(std::make_shared<HistoryLogic>());
        settle(*logic);
        return logic;
    }
    void settle(HistoryLogic &logic)
    {
        // The list and its total are separate requests, so an idle list is not enough: the back
        // end must also have received as many total requests as requests for page 1.
        ASSERT_TRUE(waitUntil([&] {
            clock.runPending();
            // Every first page goes with one total.
            return !logic.loading()() && bodiesOf(statPath).size() == pagesAsked().count(1);
        }));
        drain();
    }
    QList<qint64> pagesAsked() const
    {
        QList<qint64> pages;
        for (const JsonObject &body : bodiesOf(historyPath))
            pages << intOf(body.value(u"page"));
        return pages;
    }
    QByteArray stat = R"({"totalProfile":"-12.5"})";
};

TEST_F(HistoryLogicTest, PagesUntilAShortPageCountingItemsBeforeTheCoinFilter)
{
    // Page 1: 100 items, 40 of them USD; page 2: 37 items.
    answerBy(historyPath, [](const JsonObject &body) {
        const qint64 page = intOf(body.value(u"page"));
        if (page > 1)
            return tradesOf(page, 37);
        QByteArray first = tradesOf(1, 60);
        QByteArray usd = tradesOf(1, 40, 0);
        // Joins two envelopes into one page: the first is cut before the bracket that closes its
        // items, and the second goes on after its opening bracket, bringing the closing brackets
        // along.
        const qsizetype cut = first.lastIndexOf("]}");
        return first.left(cut) + "," + usd.mid(usd.indexOf('[') + 1);
    });
    auto logic = start();
    // 60 rows pass the USDT filter, yet the page counts as full because 100 items arrived. Judging
    // by the 60 would end the paging here and lose page 2. Afterwards 60 + 37 = 97 rows show, and
    // the 37 items mark the end.
    EXPECT_EQ(logic->records()().size(), 60);
    // The page to ask for next, not the last one loaded.
    EXPECT_EQ(logic->page()(), 2);
    EXPECT_FALSE(logic->noMore()());
    logic->onScroll(500); // far from the end: nothing
    logic->onScroll(100);
    settle(*logic);
    EXPECT_EQ(logic->records()().size(), 97);
    EXPECT_TRUE(logic->noMore()());
    logic->onScroll(0);
    settle(*logic);
    EXPECT_EQ(pagesAsked(), (QList<qint64>{1, 2}));
    // The row: whole leverage, exact quantities, the close time's record key.
    const TradeHistoryItem &row = logic->records()().first();
    // 12.9 is cut to 12, not rounded to 13. The quantity below is the closed 0.5, not the order's
    // full 1.
    EXPECT_EQ(row.marginRatio, 12);
    EXPECT_EQ(row.quantity, Decimal::parse(QByteArrayView("0.5")));
    EXPECT_EQ(HistoryLogic::recordKey(row, 3), QStringLiteral("P1-0_1741183629123_3"));
    EXPECT_EQ(logic->summaryData().totalProfitLoss, Decimal::parse(QByteArrayView("-12.5")));
    EXPECT_FALSE(logic->summaryData().isProfitPositive());
}

TEST_F(HistoryLogicTest, ARowWithoutCoinShowsOnlyUnderUsdt)
{
    answerBy(historyPath, [](const JsonObject &) { return tradesOf(1, 2, -1); });
    auto logic = start();
    EXPECT_EQ(logic->records()().size(), 2);
    logic->onChangeCoin(CoinType::usd);
    settle(*logic);
    // The back end still answers with the same two rows; it is the logic that hides them, as a row
    // without a coin counts as USDT.
    EXPECT_TRUE(logic->records()().isEmpty());
    EXPECT_EQ(intOf(bodiesOf(historyPath).last().value(u"query").toObject().value(u"coinType")), 0);
    // The same coin again asks nothing.
    const qsizetype asked = bodiesOf(historyPath).size();
    logic->onChangeCoin(CoinType::usd);
    logic->onSelectMarket(std::nullopt);
    settle(*logic);
    EXPECT_EQ(bodiesOf(historyPath).size(), asked);
}

TEST_F(HistoryLogicTest, TheSearchCriteriaBecomeTheQueryWithLocalDayEnds)
{
    const QByteArray pinnedZone = qgetenv("TZ");
    // The day ends are taken in local time, so the zone is fixed for this test. It belongs to the
    // whole process: tzset() makes the C library read it again, and the old value is put back at
    // the end.
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    answerBy(historyPath, [](const JsonObject &) { return tradesOf(1, 0); });
    auto logic = start();
    const DateRange march{QDate(2025, 3, 1), QDate(2025, 3, 3)};
    struct Case {
        const char *what;
        HistorySearchDto criteria;
        bool searching;
        qint64 side;   // -1: null
        qint64 start;  // -1: null
        qint64 end;    // -1: null
    };
    // Tokyo is nine hours ahead of UTC, so 1 March begins there at 15:00 UTC on 28 February, which
    // is 1740754800000. The end is three days less one millisecond later: 1740754800000 +
    // 259199999 = 1741013999999. The last case must follow one with criteria, or there would be
    // nothing to clear.
    const Case cases[] = {
        {"a side only", {std::nullopt, TradeBuySellType::sell}, true, 0, -1, -1},
        {"a range only: local midnight to 23:59:59.999", {march, std::nullopt}, true, -1,
         QDateTime(QDate(2025, 3, 1), QTime(0, 0), QTimeZone("Asia/Tokyo")).toMSecsSinceEpoch(),
         QDateTime(QDate(2025, 3, 3), QTime(23, 59, 59, 999), QTimeZone("Asia/Tokyo")).toMSecsSinceEpoch()},
        {"both", {march, TradeBuySellType::buy}, true, 1, 1740754800000, 1741013999999},
        {"neither clears the search", {}, false, -1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        runTask(logic->onSearch(c.criteria));
        settle(*logic);
        EXPECT_EQ(logic->search()().has_value(), c.searching);
        for (const QString &path : {historyPath, statPath}) {
            JsonObject query = bodiesOf(path).last();
            // The history request nests the criteria under "query" beside the page number; the
            // total request has them at the top level.
            if (path == historyPath)
                query = query.value(u"query").toObject();
            EXPECT_EQ(intOf(query.value(u"orderSide")), c.side);
            EXPECT_EQ(intOf(query.value(u"startTime")), c.start);
            EXPECT_EQ(intOf(query.value(u"endTime")), c.end);
            EXPECT_TRUE(query.value(u"marketType").isNull());
        }
    }
    qputenv("TZ", pinnedZone);
    tzset();
}

TEST_F(HistoryLogicTest, ARefreshDropsTheLateAnswerOfAnEarlierRound)
{
    int calls = 0;
    answerBy(historyPath, [&](const JsonObject &body) {
        ++calls;
        // Call 1 is the load by start() with 3 rows, call 2 the first refresh with 100, call 3 the
        // second refresh with 3.
        return tradesOf(intOf(body.value(u"page")), calls == 2 ? 100 : 3);
    });
    auto logic = start();
    logic->toggleExpanded(QStringLiteral("k"));
    EXPECT_EQ(logic->expandedKey()(), QStringLiteral("k"));
    QCoro::Task<void> late = logic->loadData(); // page 1 again? no: page 1 loaded 3 (noMore)
    runTask(std::move(late));
    EXPECT_EQ(calls, 1);
    stat = "{}";
    QCoro::Task<void> first = logic->onRefresh();
    QCoro::Task<void> second = logic->onRefresh();
    // The newer refresh is waited for first, so the older one ends after it and must not overwrite
    // its rows.
    runTask(std::move(second));
    runTask(std::move(first));
    settle(*logic);
    // The first refresh's 100 rows (the second call) never show.
    EXPECT_EQ(logic->records()().size(), 3);
    EXPECT_FALSE(logic->expandedKey()());
    EXPECT_TRUE(logic->summaryData().totalProfitLoss.isZero());
    // With no total in the answer the sum is zero, and zero counts as positive.
    EXPECT_TRUE(logic->summaryData().isProfitPositive());
}

TEST_F(HistoryLogicTest, MarketFiltersFollowTheMenuAndLabelsAreTranslated)
{
    answerBy(historyPath, [](const JsonObject &) { return tradesOf(1, 0); });
    setMenu({QStringLiteral("stock"), QStringLiteral("forex")});
    auto logic = start();
    const QList<std::optional<MarketTypeEnum>> filters = logic->marketFilters();
    ASSERT_EQ(filters.size(), 3);
    // The first filter is empty and stands for all markets. The others keep the menu's order,
    // stock before forex, although forex has the lower code.
    EXPECT_FALSE(filters[0]);
    EXPECT_EQ(filters[1], MarketTypeEnum::stock);
    EXPECT_EQ(filters[2], MarketTypeEnum::forex);
    EXPECT_EQ(logic->labelForMarket(std::nullopt), keyText(QStringLiteral("all")));
    EXPECT_EQ(logic->labelForMarket(MarketTypeEnum::etf), keyText(QStringLiteral("ETF")));
    logic->onSelectMarket(MarketTypeEnum::stock);
    settle(*logic);
    EXPECT_EQ(intOf(bodiesOf(historyPath).last().value(u"query").toObject().value(u"marketType")), 3);
}

} // namespace
} // namespace tavrin::test
