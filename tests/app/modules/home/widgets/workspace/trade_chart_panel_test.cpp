/*
 * Checks when the trade chart panel builds its chart and which controller the chart uses. The
 * fixture puts a controller into the process-wide container under the tag the panel's market and
 * ticker give, and takes it out afterwards. The tests then show and hide a panel while changing
 * the answer of its readiness callback.
 */
#include "app/modules/home/widgets/workspace/trade_chart_panel.h"

#include "app/data/providers/api_provider.h"
#include "app/modules/home/widgets/workspace/dock_placeholder_content.h"
#include "app/modules/market/widgets/kline/controllers/desktop_chart_fixture.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The panel over the process's container, where the trade instrument's
// controller is registered on the fixture's scripted pages (so the panel's
// chart finds it instead of making one over the application's services).
class TradeChartPanelTest : public test::DesktopChartFixture {
protected:
    void SetUp() override
    {
        DesktopChartFixture::SetUp();
        // The page is scripted before the controller exists, so it is in place when runPending()
        // runs the queued work.
        pages.answer(test::minutes(test::utc("2024-05-06T11:00:00Z"), 3));
        KLineLogic::Options options;
        options.useDesktopPreferences = true;
        logic = DependencyContainer::instance().put(
            std::make_shared<KLineLogic>(TradeChartPanel::market, TradeChartPanel::ticker(), options, services()),
            {.tag = tag});
        clock.runPending();
    }

    // The container outlives the test, so a controller left behind would be found by later ones.
    void TearDown() override { DependencyContainer::instance().remove<KLineLogic>(tag, true); }

    const QString tag = KlineChartWidgets::controllerTag(TradeChartPanel::market, TradeChartPanel::ticker());
};

TEST_F(TradeChartPanelTest, TheChartIsBuiltOnTheFirstShowOnceTheApplicationCanFeedIt)
{
    // Captured by reference and declared before the panel, so it outlives the callback that reads
    // it.
    bool ready = false;
    TradeChartPanel panel(QStringLiteral("图表"), [&ready] { return ready; });
    panel.resize(1280, 720);
    panel.show();
    EXPECT_EQ(panel.chart(), nullptr);
    auto *placeholder = panel.findChild<DockPlaceholderContent *>();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->titleLabel()->text().isEmpty());

    // Changing the flag does not notify the panel; readiness is asked again on the next show,
    // hence the hide and show.
    ready = true;
    panel.hide();
    EXPECT_EQ(panel.chart(), nullptr) << "a hidden panel builds nothing";
    panel.show();
    ASSERT_NE(panel.chart(), nullptr);
    EXPECT_EQ(panel.chart()->logic(), logic);
    EXPECT_EQ(panel.chart()->form(), KlineChartWidgets::Form::desktopPanel);
    EXPECT_EQ(panel.chart()->chartPage(), 1);
    // The placeholder must have left the panel's children, as findChild() would also find a hidden
    // one.
    EXPECT_EQ(panel.findChild<DockPlaceholderContent *>(), nullptr);

    KlineChartWidgets *built = panel.chart();
    panel.hide();
    panel.show();
    EXPECT_EQ(panel.chart(), built) << "built once";
}

TEST_F(TradeChartPanelTest, WithoutAnApiClientTheApplicationIsNotReady)
{
    // Guards the precondition: a provider left in the shared container would make the next check
    // meaningless.
    ASSERT_FALSE(DependencyContainer::instance().isRegistered<ApiProvider>());
    EXPECT_FALSE(TradeChartPanel::applicationReady());
}

} // namespace
} // namespace tavrin
