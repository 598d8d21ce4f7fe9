/*
 * Feeds canned back-end answers to the stock page's controller and checks the state it builds from
 * them. The static conversions are tested on their own with parsed JSON. The fixture tests serve
 * three answers first, then start the controller and wait for its load to end. After that they
 * fire quotes on the event bus or report visibility, and check which of these reach the index
 * list, its change counter or the registry.
 */
#include "app/dataSdk/models/calendar/financial_home_dto.h"
#include "app/dataSdk/models/calendar/industry_list_item_dto.h"
#include "app/events/market_events.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic_fixture.h"
#include "app/modules/market/stock/controllers/stock_logic.h"
#include "app/utils/container/dependency_container.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

// These paths leave out the prefix; it has to be added when they are compared with the path of a
// received request, as the last test does.
const QString indicesPath = QStringLiteral("/app-api/v1/market/recommended-index-list");
const QString calendarPath = QStringLiteral("/app-api/v1/market/get-economic-calendar");
const QString industriesPath = QStringLiteral("/app-api/v1/market/industry-list");

// Bid equals ask, so one price describes the whole quote.
MarketQuoteItem quote(qint64 market, const char *ticker, const char *ask)
{
    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(market);
    quote.ticker = QString::fromLatin1(ticker);
    quote.ask = Decimal::parse(QByteArrayView(ask));
    quote.bid = quote.ask;
    return quote;
}

class StockLogicTest : public MarketDetailLogicFixture {
protected:
    // Returns once loading is over, so the answers have to be served before this call. The wait is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<StockLogic> start()
    {
        auto logic = DependencyContainer::instance().put(std::make_shared<StockLogic>(
            StockLogic::Options{.registry = &registry, .sync = [this] { ++syncs; }}));
        EXPECT_TRUE(waitUntil([&] { return !logic->isLoading(); }));
        return logic;
    }
    void serveAll(const char *indices, const char *calendar, const char *industries)
    {
        answer(indicesPath, indices);
        answer(calendarPath, calendar);
        answer(industriesPath, industries);
    }
};

TEST(StockLogicConversions, CalendarCountsAndBoardPercentsFollowTheirFallbacks)
{
    struct Calendar {
        const char *json;
        // Empty means that no summary is expected at all, which differs from a summary with the
        // number 0.
        std::optional<qint64> count;
    };
    // Text "12" gives 12, while "n/a" and a missing number both give 0 because the financial part
    // is there. With only an economic part there is no financial summary.
    for (const Calendar &c : {Calendar{R"({"financial":{"number":"12","icons":["a"]}})", 12},
                              Calendar{R"({"financial":{"number":"n/a"}})", 0}, Calendar{R"({"financial":{}})", 0},
                              Calendar{R"({"economic":{"number":"3"}})", std::nullopt}}) {
        SCOPED_TRACE(c.json);
        const auto data = FinancialHomeDTO::fromJson(Json::parse(QByteArrayView(c.json)).toObject());
        const auto summary = StockLogic::financialOf(data);
        ASSERT_EQ(summary.has_value(), c.count.has_value());
        if (summary) {
            EXPECT_EQ(summary->number, *c.count);
        }
    }
    EXPECT_EQ(StockLogic::financialOf(std::nullopt), std::nullopt);

    struct Board {
        const char *json;
        const char *pec;
    };
    // percent wins over pec when both are sent: 3 and "-1.25" give -1.25. pec is used when it
    // stands alone, and with neither the value is 0.
    for (const Board &b : {Board{R"({"pec":3})", "3"}, Board{R"({})", "0"}, Board{R"({"pec":3,"percent":"-1.25"})", "-1.25"}}) {
        SCOPED_TRACE(b.json);
        const auto board = StockLogic::industryOf(IndustryListItemDTO::fromJson(Json::parse(QByteArrayView(b.json)).toObject()));
        EXPECT_TRUE(board.pec == Decimal::parse(QByteArrayView(b.pec))) << board.pec.toString().toStdString();
        EXPECT_EQ(board.parentId, QString());
    }
}

TEST_F(StockLogicTest, LoadsIndicesOncePerTickerThenCalendarsThenBoards)
{
    serveAll(R"({"code":0,"msg":"","data":[{"ticker":"US500","ask":"1"},{"ticker":"NAS100","ask":"2"},{"ticker":"US500","ask":"3"}]})",
             R"({"code":0,"msg":"","data":{"financial":{"number":"12","icons":["https://x.test/us.png"]}}})",
             R"({"code":0,"msg":"","data":[{"id":"a","name":"A","percent":"0.5"},{"id":"b","pec":3}]})");
    auto logic = start();
    ASSERT_EQ(logic->indicesData().size(), 2);
    EXPECT_EQ(logic->indicesData().first().ticker, QStringLiteral("US500"));
    // US500 is sent twice, with asks 1 and 3. It keeps its first place in the list but takes the
    // later values, so two entries remain and the first has ask 3.
    EXPECT_TRUE(logic->indicesData().first().ask == Decimal::fromInt64(3));
    ASSERT_TRUE(logic->financialCalendar());
    EXPECT_EQ(logic->financialCalendar()->number, 12);
    EXPECT_EQ(logic->economicCalendar(), std::nullopt) << "a missing part stays absent";
    ASSERT_EQ(logic->industryList().size(), 2);
    // The second board has no percent, so its pec of 3 is taken.
    EXPECT_TRUE(logic->industryList().at(1).pec == Decimal::fromInt64(3));

    // Quotes: other markets and unknown tickers are dropped; the same
    // prices still redraw.
    const quint64 before = logic->indicesChanged()();
    // The ticker is in the list but the market number differs; the next quote has the accepted
    // number 6 but a ticker that was not loaded. The counter is read only after the bus is
    // drained, so that neither quote can still be waiting.
    eventBus().fire(MarketQuoteEvent(quote(3, "US500", "9")));
    eventBus().fire(MarketQuoteEvent(quote(6, "DAX", "9")));
    drainBus();
    EXPECT_EQ(logic->indicesChanged()(), before);
    eventBus().fire(MarketQuoteEvent(quote(6, "NAS100", "2")));
    drainBus();
    EXPECT_EQ(logic->indicesChanged()(), before + 1);
    // The ask was 2 and is 2 again, so the trend is 0 even though the change counter went up.
    EXPECT_EQ(logic->indicesData().at(1).askTrend, 0);

    // Closing ends the listener.
    DependencyContainer::instance().remove<StockLogic>({}, true);
    // The local pointer keeps the closed controller readable. The ask stays at 2 and does not
    // become 5, so the quote no longer reached it.
    eventBus().fire(MarketQuoteEvent(quote(6, "NAS100", "5")));
    drainBus();
    EXPECT_TRUE(logic->indicesData().at(1).ask == Decimal::fromInt64(2));
}

TEST_F(StockLogicTest, DataThatIsNotAListCountsAsEmptyAndSubscribesNothing)
{
    // An object, a null and a string, each under a success code, so it is the shape of the data
    // that is tested and not a failed request.
    serveAll(R"({"code":0,"msg":"","data":{"not":"a list"}})", R"({"code":0,"msg":"","data":null})",
             R"({"code":0,"msg":"","data":"boards"})");
    auto logic = start();
    // Becoming visible is what would subscribe the indices; without this call the empty registry
    // would prove nothing.
    logic->handleVisibilityChanged(true);
    EXPECT_TRUE(logic->indicesData().isEmpty());
    EXPECT_TRUE(registry.getAllSubscriptions(MarketType::indices).isEmpty());
    EXPECT_EQ(logic->financialCalendar(), std::nullopt);
    EXPECT_TRUE(logic->industryList().isEmpty());
    // One request to the industry path shows that the odd answers neither stopped the load before
    // the boards nor made it ask for them again.
    const auto asked = std::count_if(received->cbegin(), received->cend(), [](const BackendRequest &request) {
        return request.path == prefix() + industriesPath;
    });
    EXPECT_EQ(asked, 1) << "the load goes on past data that is not a list";
}

} // namespace
} // namespace tavrin::test
