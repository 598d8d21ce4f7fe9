/*
 * Runs the sectors panel inside the backend fixture's window, first on live quotes and then on a
 * ticker list that fails and later comes back empty. The first test compares tile areas before
 * volumes arrive, after they arrive and after a switch to market value, so its steps depend on
 * their order. The second replaces only the list service and follows the panel's notice through a
 * reload.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_sectors_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_backend_fixture.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_heat_map_view.h"

#include <QPushButton>

#include <stdexcept>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using test::waitUntil;

class MarketSectorsPanelTest : public test::MarketDashboardBackendFixture {
protected:
    void SetUp() override
    {
        MarketDashboardBackendFixture::SetUp();
        auto *column = new QVBoxLayout(window.get());
        panel = new MarketSectorsPanel({.marketType = MarketType::stock,
                                        .onSelectSymbol = [this](const InstrumentKey &instrument) {
                                            selected.append({instrument.ticker, instrument.market});
                                        }});
        column->addWidget(panel);
        settle();
    }

    // Gives a null rectangle when no tile carries the ticker, so its area counts as 0 in the
    // comparisons.
    QRectF tileOf(const QString &ticker) const
    {
        for (const HeatTile &tile : panel->heatMap()->shownTiles()) {
            if (tile.first.ticker == ticker)
                return tile.second;
        }
        return {};
    }

    MarketSectorsPanel *panel = nullptr;
    QList<std::pair<QString, MarketType>> selected;
};

TEST_F(MarketSectorsPanelTest, TilesFollowTheLiveVolumesAndAClickSelects)
{
    ASSERT_TRUE(waitUntil([&] { return panel->state().items().size() == MarketSectorsState::pageSize; }));
    settle();
    ASSERT_EQ(panel->heatMap()->shownTiles().size(), MarketSectorsState::pageSize);
    // The baseline must be taken before quotes bring volumes, while the tiles still weigh the
    // same.
    const double evenArea = tileOf(QStringLiteral("AAPL")).width() * tileOf(QStringLiteral("AAPL")).height();
    EXPECT_EQ(panel->legend(), fullDesktopText(QStringLiteral("面积：")) + fullDesktopText(QStringLiteral("交易量"))
                                   + QStringLiteral(" · ") + fullDesktopText(QStringLiteral("颜色：涨跌幅")));

    // Quotes bring volumes: the busiest instrument takes far more room.
    ASSERT_TRUE(stepUntil([&] { return panel->state().item(QStringLiteral("AAPL"))->volume > 0; }));
    // The state holds a volume before the tiles show it; a full repaint window lets the map catch
    // up before its areas are read.
    step(MarketSectorsState::repaintWindow);
    ASSERT_TRUE(stepUntil([&] { return panel->state().item(QStringLiteral("JPM"))->volume > 0; }));
    step(MarketSectorsState::repaintWindow);
    const QRectF apple = tileOf(QStringLiteral("AAPL"));
    const QRectF bank = tileOf(QStringLiteral("JPM"));
    const double volumes =
        panel->state().item(QStringLiteral("AAPL"))->volume / panel->state().item(QStringLiteral("JPM"))->volume;
    EXPECT_GT(apple.width() * apple.height(), 2 * evenArea);
    // The tolerance is a tenth of the ratio: if AAPL trades 3 times JPM's volume, an area ratio
    // from 2.7 to 3.3 passes.
    EXPECT_NEAR(apple.width() * apple.height() / (bank.width() * bank.height()), volumes, volumes * 0.1)
        << "areas follow the volumes";
    EXPECT_FALSE(panel->heatMap()->tooltipAt(apple.center()).isEmpty());

    QTest::mouseClick(panel->heatMap(), Qt::LeftButton, {}, apple.center().toPoint());
    settle();
    EXPECT_EQ(selected, (QList<std::pair<QString, MarketType>>{{QStringLiteral("AAPL"), MarketType::stock}}));

    // By market value every tile weighs the same again.
    QTest::mouseClick(panel->metricButton(heatMetric::marketValue), Qt::LeftButton);
    settle();
    const QRectF even = tileOf(QStringLiteral("AAPL"));
    // Half the baseline either way is allowed: for an even area of 1000, 500 to 1500 passes, while
    // the volume layout had to exceed 2000.
    EXPECT_NEAR(even.width() * even.height(), evenArea, evenArea * 0.5);
    EXPECT_TRUE(panel->legend().startsWith(fullDesktopText(QStringLiteral("暂无市值数据"))));
}

TEST_F(MarketSectorsPanelTest, AFailedOrEmptyListOffersAReload)
{
    MarketWatchlistServices services = MarketWatchlistServices::app();
    bool fail = true;
    int asked = 0;
    services.tickerList = [&](PageQuery<TickerListQueryDTO>) -> QCoro::Task<PageResultTotal<TickerListItemDTO>> {
        ++asked;
        // Thrown inside the coroutine body, so the error reaches the panel when it awaits the
        // task, not when it calls the service.
        if (fail)
            throw std::runtime_error("HTTP 500");
        co_return PageResultTotal<TickerListItemDTO>{};
    };
    // The list service must be replaced before this, since the panel is handed the services on
    // construction.
    auto *failing = new MarketSectorsPanel({.marketType = MarketType::crypto}, services);
    window->layout()->addWidget(failing);
    settle();
    EXPECT_EQ(failing->notice(), fullDesktopText(MarketSectorsState::unavailable));
    fail = false;
    auto *reload = failing->findChild<QPushButton *>(QStringLiteral("heatMapRetry"));
    ASSERT_NE(reload, nullptr);
    QTest::mouseClick(reload, Qt::LeftButton);
    settle();
    // One request from the first load and one from the click: the panel does not retry by itself.
    EXPECT_EQ(asked, 2);
    // An empty answer has a notice of its own, distinct from that of a failure.
    EXPECT_EQ(failing->notice(), fullDesktopText(MarketSectorsState::empty));
}

} // namespace
} // namespace tavrin
