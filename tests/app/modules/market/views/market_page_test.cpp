#include "app/localization/key_translator.h"
#include "app/modules/market/list/detail/page/market_detail_page_fixture.h"
#include "app/modules/market/view_models/market_home_header.h"
#include "app/modules/market/views/market_page.h"

#include <QStackedWidget>
#include <QTabBar>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

TEST(MarketHomeHeader, BrandingFollowsTheMakerAndTheStockTab)
{
    struct Case {
        bool maker;
        bool stock;
        const char *title;
        MarketHomeHeader::Logo logo;
    };
    const Case cases[] = {
        {false, false, "Market", MarketHomeHeader::Logo::icon},
        {false, true, "Lanternfield Equities", MarketHomeHeader::Logo::stockSource},
        {true, false, "Prime", MarketHomeHeader::Logo::maker},
        {true, true, "Lanternfield Equities", MarketHomeHeader::Logo::stockSource},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.maker) * 10 + int(c.stock));
        const MarketHomeHeader header =
            MarketHomeHeader::of(c.maker, c.stock, QStringLiteral("Prime"), QStringLiteral("https://m.test/l.png"), {});
        EXPECT_EQ(header.title, QString::fromLatin1(c.title));
        EXPECT_EQ(header.logo, c.logo);
    }
    EXPECT_EQ(MarketHomeHeader::of(true, false, QStringLiteral("Prime"), QString(), {}).logo,
              MarketHomeHeader::Logo::icon)
        << "a maker without a logo shows the icon";
}

class MarketPageTest : public MarketDetailPageFixture {
protected:
    void SetUp() override
    {
        KeyTranslator::install();
        MarketDetailPageFixture::SetUp();
    }
};

TEST_F(MarketPageTest, OneTabPerMarketAndTheHeaderNamesTheSourceOfTheTabShown)
{
    auto *page = new MarketPage({});
    const auto window = windowOf(page, 393, 851);
    const QStringList menu = pages->marketMenu()();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(page->tabBar()->count(), menu.size());
    EXPECT_EQ(page->pages()->count(), menu.size());
    // The stock flag starts set and the source is "Broker" until a tab change.
    EXPECT_EQ(page->title(), QStringLiteral("Lanternfield Equities"));
    EXPECT_TRUE(page->subtitle().contains(QStringLiteral("Broker"))) << page->subtitle().toStdString();
    const int forex = int(menu.indexOf(QStringLiteral("forex")));
    page->tabBar()->setCurrentIndex(forex);
    EXPECT_EQ(page->title(), pages->makerInfo()()->makerInfo->shortName.value_or(QString()));
    EXPECT_TRUE(page->subtitle().contains(QStringLiteral("Market Makers & Brokers")));
    EXPECT_EQ(page->pages()->currentWidget()->objectName(), QStringLiteral("market-forex"));
}

} // namespace
} // namespace tavrin::test
