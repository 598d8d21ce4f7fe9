/*
 * Checks the loads of a detail page beside its set-up: news paging, the top traders and the
 * favourite switch. Each test sets the answers for its paths, opens a logic through the fixture
 * and runs the returned tasks to their end. The recorded request bodies then show what was sent
 * and the logic's values show what was kept. Overlapping calls are made by starting a second task
 * before the first is run out.
 */
#include "app/modules/market/list/detail/controllers/market_detail_logic_fixture.h"

#include "app/events/market_events.h"
#include "app/utils/clock/virtual_clock.h"

#include <QMap>

#include <algorithm>

namespace tavrin {
namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A missing or non-integer field gives -1, which matches no page or market used here.
qint64 integerAt(const JsonObject &object, QStringView key)
{
    const JsonValue value = object.value(key);
    return value.isInteger() ? value.asNumber().toInt64().value_or(-1) : -1;
}

// A news page of `count` items whose titles name the page they came from.
QByteArray newsPageOf(qint64 page, int count)
{
    // An id joins page and index, such as n2-0, and likeCount repeats the index. The answer's
    // total stays 99, so only an empty page or a failure can end the paging.
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            items += ',';
        items += QStringLiteral(R"({"id":"n%1-%2","title":"page %1","createBy":"Desk","likeCount":%2})")
                     .arg(page)
                     .arg(i)
                     .toUtf8();
    }
    return R"({"code":0,"msg":"","data":{"total":99,"items":[)" + items + "]}}";
}

class MarketDetailLoadsTest : public test::MarketDetailLogicFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it prepares the back end this answer is added to.
        // The answer is the same for any ticker and is not a favourite, so the first switch adds
        // one.
        MarketDetailLogicFixture::SetUp();
        answer(detailPath, R"({"code":0,"msg":"","data":{"ticker":"BTC/USDT","hasFocus":false}})");
    }
};

TEST_F(MarketDetailLoadsTest, NewsPagesAppendUntilAnEmptyPageAndAFailureEndsPaging)
{
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    // Pages 1 and 2 are full, 3 is empty; page 1 of ETH fails.
    answerBy(newsPath, [](const JsonObject &body) {
        const qint64 page = integerAt(body, u"page");
        // The code is 0 but "items" is text rather than a list, so the failure lies in reading the
        // data, not in the request.
        if (body.value(u"query").toObject().value(u"ticker").toString() == u"ETH/USDT")
            return QByteArray(R"({"code":0,"msg":"","data":{"items":"broken"}})");
        return newsPageOf(page, page < 3 ? 2 : 0);
    });
    const auto logic = openLoaded(MarketType::crypto, s("BTC/USDT"));

    auto first = logic->getNews();
    auto ignored = logic->getNews(); // a load runs: nothing is sent
    // Run first on purpose: it ends while the other load is still under way.
    test::runTask(std::move(ignored));
    test::runTask(std::move(first));
    EXPECT_EQ(bodiesOf(newsPath).size(), 1);
    EXPECT_EQ(logic->newsPage(), 2);
    test::runTask(logic->getNews());
    // The two calls fetch pages 2 and 3. Page 3 is empty, so it sets the finished flag and leaves
    // the page number at 3.
    test::runTask(logic->getNews());
    EXPECT_TRUE(logic->newsFinished()());
    test::runTask(logic->getNews()); // finished: nothing is sent
    EXPECT_EQ(bodiesOf(newsPath).size(), 3);
    EXPECT_EQ(logic->newsPage(), 3);
    const QList<NewsItem> &news = logic->newsList()();
    ASSERT_EQ(news.size(), 4);
    EXPECT_EQ(news.at(0).id, s("n1-0"));
    EXPECT_EQ(news.at(3).title, s("page 2"));
    EXPECT_EQ(news.at(1).create_by, s("Desk"));
    EXPECT_EQ(news.at(1).like_count, 1);
    EXPECT_TRUE(news.at(1).cover_img.isEmpty());
    // The answers hold no time, so the expected one is the virtual clock's starting moment.
    EXPECT_EQ(news.at(1).time, QDateTime::fromMSecsSinceEpoch(VirtualClock::defaultStartMs, Qt::UTC));
    EXPECT_EQ(Json::compact(bodiesOf(newsPath).value(2)),
              QByteArray(R"({"page":3,"pageSize":20,"query":{"ticker":"BTC/USDT","market":2}})"));

    const auto failing = openLoaded(MarketType::crypto, s("ETH/USDT"));
    test::runTask(failing->getNews());
    EXPECT_TRUE(failing->newsFinished()());
    // A failure must also clear the loading state, or later loads would be taken for overlapping
    // ones.
    EXPECT_FALSE(failing->newsLoading());
    EXPECT_TRUE(failing->newsList()().isEmpty());
}

TEST_F(MarketDetailLoadsTest, ARefreshDuringALoadDropsTheLateAnswerAndStartsAgainAtPageOne)
{
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    answerBy(newsPath, [](const JsonObject &body) { return newsPageOf(integerAt(body, u"page"), 1); });
    const auto logic = openLoaded(MarketType::crypto, s("BTC/USDT"));
    test::runTask(logic->getNews());
    ASSERT_EQ(logic->newsPage(), 2);

    // The task starts at once, so the page 2 request is already out when the refresh empties the
    // list.
    auto late = logic->getNews(); // asks for page 2
    auto refresh = logic->onRefresh();
    EXPECT_TRUE(logic->newsList()().isEmpty());
    test::runTask(std::move(refresh));
    test::runTask(std::move(late));
    QList<qint64> pages;
    for (const JsonObject &body : bodiesOf(newsPath))
        pages << integerAt(body, u"page");
    // Two requests are in flight together and may arrive in either order, so the pages are sorted
    // before comparing.
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (QList<qint64>{1, 1, 2}));
    ASSERT_EQ(logic->newsList()().size(), 1);
    EXPECT_EQ(logic->newsList()().first().title, s("page 1"));
    // One row and page number 2 come from the refresh alone; had the late answer counted, there
    // would be two rows and a 3.
    EXPECT_EQ(logic->newsPage(), 2);
    EXPECT_FALSE(logic->newsLoading());
    // The refresh reloaded the traders too.
    EXPECT_EQ(bodiesOf(rankPath).size(), 2);
}

TEST_F(MarketDetailLoadsTest, TopTradersFollowOnlyAnAcceptedAnswer)
{
    // Each page's first load gives Ann; its second load answers as the
    // page's ticker says. The request layer turns every code but 0 into a
    // failure, so a 200 never reaches the logic and keeps the list like any
    // other code.
    const QMap<QString, QByteArray> second{
        {s("CODE0"), R"({"code":0,"msg":"","data":[{"userId":"u2"},{"userId":"u3"}]})"},
        {s("CODE200"), R"({"code":200,"msg":"","data":[{"userId":"u4"}]})"},
        {s("CODE500"), R"({"code":500,"msg":"busy","data":[{"userId":"u5"}]})"},
        {s("NODATA"), R"({"code":0,"msg":""})"},
    };
    const auto calls = std::make_shared<QMap<QString, int>>();
    // The handler is a non-mutable lambda, so it reaches its counter through a shared pointer; the
    // answers are copied in. Counting per ticker lets one route serve all the cases.
    answerBy(rankPath, [second, calls](const JsonObject &body) {
        const QString ticker = body.value(u"ticker").toString();
        if (++(*calls)[ticker] == 1)
            return QByteArray(R"({"code":0,"msg":"","data":[{"userId":"u1","userName":"Ann","totalPnl":"1500"}]})");
        return second.value(ticker);
    });
    const QMap<QString, QString> firstUserAfter{
        {s("CODE0"), s("u2")}, {s("CODE200"), s("u1")}, {s("CODE500"), s("u1")}, {s("NODATA"), s("u1")}};
    for (auto c = firstUserAfter.cbegin(); c != firstUserAfter.cend(); ++c) {
        SCOPED_TRACE(c.key().toStdString());
        const auto logic = openLoaded(MarketType::etf, c.key());
        // The opening load has to finish first, so that the explicit call below is the one that
        // gets the second answer.
        ASSERT_TRUE(test::waitUntil([&] { return !logic->topTradersLoading()(); }));
        ASSERT_EQ(logic->topTraders()().size(), 1);
        EXPECT_EQ(logic->topTraders()().first().userName, s("Ann"));
        test::runTask(logic->loadTopRankByTicker());
        EXPECT_FALSE(logic->topTradersLoading()());
        // value(0) gives a default user for an empty list, so a list wrongly cleared fails the
        // comparison instead of crashing the test.
        EXPECT_EQ(logic->topTraders()().value(0).userId, c.value());
        // An ETF asks with its own market code.
        EXPECT_EQ(integerAt(bodiesOf(rankPath).last(), u"market"), 4);
    }
}

TEST_F(MarketDetailLoadsTest, TheFavouriteFlipsWhenTheRequestCompletesWhateverItsData)
{
    answer(rankPath, R"({"code":0,"msg":"","data":[]})");
    answer(favouritePath, R"({"code":0,"msg":"","data":false})");
    serve("POST", unfavouritePath, BackendResponse{500, "text/plain", "boom"});
    QList<bool> announced;
    const Subscription changes = eventBus().subscribe<TickerFavoriteChangedEvent>([&](const TickerFavoriteChangedEvent &e) {
        EXPECT_EQ(e.ticker, s("BTC/USDT"));
        EXPECT_EQ(e.market, MarketType::crypto);
        announced << e.isFavorite;
    });

    // Opened without running the set-up to its end, to catch the moment before the detail is
    // there.
    const auto unloaded = open(MarketType::crypto, s("BTC/USDT"));
    test::runTask(unloaded->onFocus()); // no detail yet: nothing is sent
    EXPECT_TRUE(bodiesOf(favouritePath).isEmpty());
    test::runTask(unloaded->initialized());

    test::runTask(unloaded->onFocus());
    drainBus();
    EXPECT_TRUE(unloaded->isFavorite()());
    // The answer's data is false, yet both the flag and the detail's isFocus turn true: completion
    // decides.
    EXPECT_TRUE(unloaded->detail()().isFocus);
    EXPECT_EQ(Json::compact(bodiesOf(favouritePath).value(0)), QByteArray(R"({"ticker":"BTC/USDT","market":2})"));

    // The flag is now true, so this call goes to the unfavourite path, which answers 500. No
    // second event may be announced.
    test::runTask(unloaded->onFocus()); // the removal fails: the flag stays
    drainBus();
    EXPECT_EQ(bodiesOf(unfavouritePath).size(), 1);
    EXPECT_TRUE(unloaded->isFavorite()());
    EXPECT_EQ(announced, QList<bool>{true});
}

} // namespace
} // namespace tavrin
