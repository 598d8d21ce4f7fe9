#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/detail/page/market_detail_page_fixture.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/modules/market/stock/controllers/stock_logic.h"
#include "app/modules/market/stock/views/index_list.h"
#include "app/modules/market/stock/views/industry_card.h"
#include "app/modules/market/stock/views/information_card.h"
#include "app/modules/market/stock/views/stock_page.h"
#include "app/utils/container/dependency_container.h"

#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

QByteArray rows(const char *prefix, int count, qint64 market)
{
    QByteArrayList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral(R"({"ticker":"%1%2","name":"Name %2","ask":"%3","bid":"1","change":"-0.5","percent":"%4","market":%5})")
                     .arg(QLatin1String(prefix))
                     .arg(i + 1)
                     .arg(100 + i)
                     .arg(i % 2 == 0 ? QStringLiteral("0.40") : QStringLiteral("-0.20"))
                     .arg(market)
                     .toUtf8();
    return items.join(',');
}

QByteArray boards(int count)
{
    QByteArrayList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral(R"({"id":"b%1","name":"Board %1","icon":"","pec":%2})").arg(i + 1).arg(i % 3 - 1).toUtf8();
    return "[" + items.join(',') + "]";
}

class StockPageTest : public MarketDetailPageFixture {
protected:
    void serve(int indices, int industries)
    {
        const auto envelope = [](const QByteArray &data) { return jsonAnswer(R"({"code":0,"msg":"","data":)" + data + "}"); };
        MarketDetailPageFixture::serve("POST", QStringLiteral("/app-api/v1/market/recommended-index-list"),
                                       envelope("[" + rows("IX", indices, 6) + "]"));
        MarketDetailPageFixture::serve(
            "POST", QStringLiteral("/app-api/v1/market/get-economic-calendar"),
            envelope(R"({"financial":{"number":"4","icons":["a","b","c","d","e","f","g"]},"economic":{"number":"0","icons":[]}})"));
        MarketDetailPageFixture::serve("POST", QStringLiteral("/app-api/v1/market/industry-list"), envelope(boards(industries)));
        MarketDetailPageFixture::serve("POST", QStringLiteral("/app-api/v1/market/ticker-list"),
                                       envelope(R"({"items":[)" + rows("ST", 20, 3) + "]}"));
    }
    static QStringList texts(const QWidget *root)
    {
        QStringList found;
        for (const QLabel *label : root->findChildren<QLabel *>())
            if (label->isVisibleTo(root->window()))
                found << label->text();
        return found;
    }
};

TEST_F(StockPageTest, TheCompactWorkspaceShowsIndicesCalendarsBoardsAndTheHotList)
{
    serve(5, 12);
    auto *page = new StockPage({});
    const auto window = windowOf(page, 393, 851);
    StockLogic &logic = page->logic();
    const auto stocks = DependencyContainer::instance().find<MarketListLogic>(QStringLiteral("stockList"));
    ASSERT_TRUE(frameUntil([&] {
        return !logic.isLoading() && logic.industryList().size() == 12 && stocks->list().size() == 20;
    }));
    int frames = 0;
    frameUntil([&] { return ++frames > 5; });
    // Five rows under 760: a scrolling row of narrow panels.
    EXPECT_EQ(page->indexList()->layoutNow().kind, IndexStripLayout::Kind::scroll);
    EXPECT_EQ(page->indexList()->panels().size(), 5);
    const QStringList shown = texts(window.get());
    EXPECT_TRUE(shown.contains(QStringLiteral("+2"))) << "seven flags: five chips and a +2 chip";
    // The hot list grows with its rows inside the page.
    QuoteListView *hot = page->findChild<QuoteListView *>();
    ASSERT_NE(hot, nullptr);
    EXPECT_GE(hot->height(), 20 * 60);
    const IndustryCard *card = page->findChild<IndustryCard *>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isWide());
    EXPECT_EQ(card->tileCount(), 12);
    EXPECT_LE(page->scrollArea()->widget()->width(), page->scrollArea()->viewport()->width())
        << "nothing runs past the window's right edge";
}

} // namespace
} // namespace tavrin::test

namespace tavrin::test {
namespace {

TEST_F(StockPageTest, TheDesktopWorkspaceLeavesTheCalendarsToTheShellAndShowsBoardsWide)
{
    serve(6, 12);
    auto *page = new StockPage({});
    const auto window = windowOf(page, 1600, 1000);
    const auto stocks = DependencyContainer::instance().find<MarketListLogic>(QStringLiteral("stockList"));
    ASSERT_TRUE(frameUntil([&] {
        return !page->logic().isLoading() && page->logic().industryList().size() == 12 && stocks->list().size() == 20;
    }));
    int frames = 0;
    frameUntil([&] { return ++frames > 5; });
    EXPECT_EQ(page->findChild<InformationCard *>(), nullptr);
    // Six rows from 760: five columns, the sixth alone on a second line.
    EXPECT_EQ(page->indexList()->layoutNow().kind, IndexStripLayout::Kind::wrap);
    EXPECT_EQ(page->indexList()->layoutNow().columns, 5);
    const IndustryCard *card = page->findChild<IndustryCard *>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isWide());
    EXPECT_TRUE(card->hasHero());
    EXPECT_EQ(card->tileCount(), 9) << "boards 11 and 12 are not shown in the wide form";
    QuoteListView *hot = page->findChild<QuoteListView *>();
    ASSERT_NE(hot, nullptr);
    EXPECT_TRUE(hot->showsCards());
    EXPECT_GE(hot->height(), 2 * 188) << "the hot list's cards take their rows' height";
}

} // namespace
} // namespace tavrin::test
