/*
 * Checks when the live market chart connects to a feed, what it shows when it does not, and how
 * its toolbar reports back. Each chart is built from an inputs struct that the fixture prepares,
 * and its messages are collected through a log callback. Whether an API client exists is decided
 * by the shared dependency container, so the tests register and remove it themselves.
 */
#include "app/modules/home/widgets/quant_monitor/quant_live_market_chart.h"

#include "app/data/providers/api_provider.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/chart/chart_menu_entry.h"
#include "app/widgets/chart/financial_chart_settings_button.h"
#include "app/widgets/chart/financial_realtime_window_picker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

class QuantLiveMarketChartTest : public ::testing::Test {
protected:
    // Symbol and market are fixed, while the product's ticker can be changed to build a product
    // that does not belong to the symbol.
    QuantLiveMarketChart::Inputs inputs(bool active, std::optional<QString> timeframe = std::nullopt,
                                        QString productTicker = u"BTCUSDT"_s)
    {
        TickerDetailDTO product;
        product.ticker = productTicker;
        product.marketType = MarketTypeEnum::crypto;
        return {.strategyId = u"s1"_s,
                .symbol = u"BTCUSDT"_s,
                .market = MarketType::crypto,
                .timeframe = std::move(timeframe),
                .onTimeframeChanged = {},
                .account = CoinType::usdt,
                .product = product,
                .active = active,
                .onLog = [this](const QString &text, bool error) { logged << (error ? u"! "_s : QString()) + text; }};
    }

    // The container outlives a single test, so a provider left in it would change what the next
    // chart finds.
    void TearDown() override { DependencyContainer::instance().remove<ApiProvider>({}, true); }

    // Errors are stored with a leading "! ", which lets a test tell them from plain messages.
    QStringList logged;
};

TEST_F(QuantLiveMarketChartTest, NoFeedWhileNotWantedOrNotShown)
{
    QuantLiveMarketChart chart(inputs(false));
    chart.resize(600, 400);
    chart.show();
    EXPECT_FALSE(chart.hasFeed());
    EXPECT_EQ(chart.emptyText(), u"选择交易产品"_s);
    EXPECT_EQ(chart.title(), fullDesktopText(u"实时行情"_s));

    // Wanted but hidden: nothing connects, the picture reads as paused.
    chart.hide();
    // The chart is hidden before it becomes active, so the missing feed is due to visibility
    // alone. The empty text changes from asking for a product to saying that the picture is
    // paused.
    chart.setInputs(inputs(true));
    EXPECT_FALSE(chart.hasFeed());
    EXPECT_EQ(chart.emptyText(), u"行情画面已暂停"_s);
    EXPECT_TRUE(chart.owner().startsWith(u"quant-monitor-chart-"_s));
}

TEST_F(QuantLiveMarketChartTest, RefusalsAreShownAndLoggedOnceAfterTheFrame)
{
    // Each row stops at another condition: no client in the container, a period the chart does not
    // know, and a product ticker that differs from the symbol.
    struct Case {
        const char *name;
        bool api;
        std::optional<QString> timeframe;
        QString product;
        QString error;
    } cases[] = {
        {"no API client", false, std::nullopt, u"BTCUSDT"_s, u"行情服务未连接"_s},
        {"unknown period", true, u"2d"_s, u"BTCUSDT"_s, u"暂不支持 2d 行情周期"_s},
        {"another product", true, u"1m"_s, u"ETHUSDT"_s, u"该产品暂未接入实时行情"_s},
    };
    for (const Case &c : cases) {
        if (c.api)
            DependencyContainer::instance().put<ApiProvider>(std::make_shared<ApiProvider>());
        // The fixture's list is shared by all rows, so it is emptied before each chart.
        logged.clear();
        {
            QuantLiveMarketChart chart(inputs(true, c.timeframe, c.product));
            chart.resize(600, 400);
            chart.show();
            EXPECT_FALSE(chart.hasFeed()) << c.name;
            EXPECT_EQ(chart.error(), c.error) << c.name;
            EXPECT_EQ(chart.emptyText(), c.error) << c.name;
            EXPECT_TRUE(logged.isEmpty()) << c.name; // after the frame only
            // The error is on the chart at once, but its log entry is delivered by the event loop,
            // so the callback does not run inside show().
            QCoreApplication::processEvents();
            EXPECT_EQ(logged, QStringList{u"! "_s + c.error}) << c.name;
            // An error stays until the inputs change: no retry by itself.
            chart.hide();
            chart.show();
            QCoreApplication::processEvents();
            // Hiding and showing again with the same inputs must not log the refusal a second
            // time.
            EXPECT_EQ(logged.size(), 1) << c.name;
        }
        // Removed only after the chart's scope has ended, and before the next row sets its own
        // state.
        DependencyContainer::instance().remove<ApiProvider>({}, true);
    }
}

// The window of the real-time line is picked in the toolbar only for "rt",
// and the pick goes to the monitor; the settings button is always there.
TEST_F(QuantLiveMarketChartTest, TheWindowPickerServesTheRealTimeLineAndHandsThePickOn)
{
    // Declared before the chart, whose callback holds a reference to it and must not outlive it.
    QList<int> picked;
    QuantLiveMarketChart::Inputs realtime = inputs(true, u"rt"_s);
    // The starting value comes from the inputs and is what the picker has to show before any
    // click.
    realtime.realtimeWindowSeconds = 8;
    realtime.onRealtimeWindowChanged = [&picked](int seconds) { picked << seconds; };
    QuantLiveMarketChart chart(realtime);
    chart.resize(600, 400);
    chart.show();
    auto *window = chart.findChild<FinancialRealtimeWindowPicker *>(u"quant-live-chart-window"_s);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->value(), fullDesktopText(FinancialRealtimeWindowPicker::label(8)));
    // The click opens the menu, and the entry is looked up only afterwards, by a name that ends in
    // its seconds.
    window->click();
    auto *entry = window->findChild<QMenu *>()->findChild<ChartMenuEntry *>(u"quant-live-chart-window-60"_s);
    ASSERT_NE(entry, nullptr);
    entry->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(picked, QList<int>{60});
    auto *settings = chart.findChild<FinancialChartSettingsButton *>(u"quant-live-chart-settings"_s);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());

    // The same chart takes the new inputs; the picker is hidden, not deleted, so the pointer found
    // earlier stays usable.
    chart.setInputs(inputs(true, u"1m"_s));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(settings->isVisible());
}

} // namespace
} // namespace tavrin
