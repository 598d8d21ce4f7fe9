/*
 * Checks the sign formatting of the industry detail figures, and the paging and summary of its
 * stock list. The paging test scripts the backend by request number, giving 20 rows, then 3, then
 * none, and drives the logic through loadMore() until it reports the end.
 */
#include "app/modules/market/list/detail/controllers/market_detail_logic_fixture.h"
#include "app/modules/market/stock/industry_detail/controllers/industry_detail_logic.h"
#include "app/utils/container/dependency_container.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

const QString stocksPath = QStringLiteral("/app-api/v1/market/get-stock-list-by-industry");

// Builds an answer whose tickers run on from first, while the percents depend only on the position
// i in the page: -1.25 where i is divisible by 3, otherwise "0." followed by i. So i = 8 gives
// 0.8, but i = 10 gives 0.10, which is less.
QByteArray page(int count, int first)
{
    QByteArrayList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral(R"({"ticker":"S%1","name":"Stock %1","ask":"%2","change":"0.5","percent":"%3"})")
                     .arg(first + i)
                     .arg(10 + i)
                     .arg(i % 3 == 0 ? QStringLiteral("-1.25") : QStringLiteral("0.%1").arg(i))
                     .toUtf8();
    return R"({"code":0,"msg":"","data":{"items":[)" + items.join(',') + "]}}";
}

TEST(IndustryDetailTexts, PercentsAndChangesCarryTheirSign)
{
    struct Case {
        const char *value;
        const char *percent;
        const char *change;
    };
    for (const Case &c : {Case{"0", "+0.00%", "+0.00"}, Case{"1.234", "+1.23%", "+1.23"}, Case{"-0.5", "-0.50%", "-0.50"}}) {
        SCOPED_TRACE(c.value);
        const Decimal value = Decimal::parse(QByteArrayView(c.value));
        EXPECT_EQ(IndustryDetailLogic::percentText(value), QString::fromLatin1(c.percent));
        EXPECT_EQ(IndustryDetailLogic::changeText(value), QString::fromLatin1(c.change));
    }
}

class IndustryDetailLogicTest : public MarketDetailLogicFixture {};

TEST_F(IndustryDetailLogicTest, PagesUntilAPageComesBackEmptyAndSumsUpTheLoadedRows)
{
    int asked = 0;
    answerBy(stocksPath, [&](const JsonObject &) {
        ++asked;
        return asked == 1 ? page(20, 1) : asked == 2 ? page(3, 21) : page(0, 0);
    });
    auto logic = DependencyContainer::instance().put(std::make_shared<IndustryDetailLogic>(QStringLiteral("ind-x")));
    // The logic asks for its first page unprompted; waiting until that has settled makes the
    // loadMore() below the second request.
    ASSERT_TRUE(waitUntil([&] { return logic->stocks().size() == 20 && !logic->loading()(); }));
    QCoro::waitFor(logic->loadMore());
    EXPECT_EQ(logic->stocks().size(), 23);
    // A short page does not end the list; it takes an empty one.
    EXPECT_FALSE(logic->noMore()());
    QCoro::waitFor(logic->loadMore());
    EXPECT_TRUE(logic->noMore()());
    QCoro::waitFor(logic->loadMore());
    EXPECT_EQ(asked, 3) << "no page is asked after the end";
    EXPECT_EQ(logic->page(), 3);
    // Rows 1, 4, 7, … of each page are down: 7 of the first 20 and 1 of the 3.
    EXPECT_EQ(logic->positiveCount(), 23 - 8);
    // Eight rows tie at -1.25, and the first of them is expected. The best is i = 8 of the first
    // page, 0.8, hence S9.
    EXPECT_EQ(logic->worstPerformer()->ticker, QStringLiteral("S1"));
    EXPECT_EQ(logic->bestPerformer()->ticker, QStringLiteral("S9"));
}

} // namespace
} // namespace tavrin::test
