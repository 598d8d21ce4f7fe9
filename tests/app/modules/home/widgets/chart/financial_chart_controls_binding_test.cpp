/*
 * Registers the chart control hooks in the fixture's container, then shows a desktop-mode chart
 * view and checks that the indicator tools appear in it. Clicks on the grid and volume toggles are
 * followed through to the controller's own values, with the fixture's clock run between the click
 * and the read.
 */
#include "app/modules/home/widgets/chart/financial_chart_controls_binding.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_chart_control_hooks.h"
#include "app/modules/market/widgets/kline/kline_drawing_tools.h"
#include "app/modules/market/widgets/kline/kline_view_fixture.h"
#include "app/widgets/chart/financial_chart_indicator_tools.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

class FinancialChartControlsBindingTest : public test::KlineViewFixture {};

TEST_F(FinancialChartControlsBindingTest, TheDesktopToolbarShowsTheIndicatorToolsWhoseTogglesReachTheController)
{
    FinancialChartControlsBinding::dependencies(container);
    const auto hooks = container.tryFind<KlineChartControlHooks>();
    ASSERT_NE(hooks, nullptr);
    FinancialChartControlsBinding::dependencies(container);
    EXPECT_EQ(container.tryFind<KlineChartControlHooks>(), hooks) << "a registered set is kept";
    EXPECT_TRUE(hooks->settingsDialog);

    registerController();
    const auto view = shownView({}, {.desktopMode = true});
    auto *tools = view->findChild<FinancialChartIndicatorTools *>();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_TRUE(tools->isAncestorOf(view->desktopDrawingTools())) << "the strip ends with the toolbar's row";

    // The starting value is read first and compared with its negation, so the check holds
    // whichever way the grid is set by default.
    const bool gridHidden = logic->hideGrid().value();
    view->findChild<QAbstractButton *>(QStringLiteral("financial-chart-grid-toggle"))->click();
    clock.runPending();
    EXPECT_EQ(logic->hideGrid().value(), !gridHidden);

    const bool volumeHidden = logic->volHidden().value();
    view->findChild<QAbstractButton *>(QStringLiteral("financial-chart-volume-toggle"))->click();
    clock.runPending();
    EXPECT_EQ(logic->volHidden().value(), !volumeHidden);
    // Qt does not deliver deleteLater() from a plain processEvents() outside an event loop, so
    // deferred deletions are flushed explicitly. Otherwise a replaced set of tools still awaiting
    // deletion would be counted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view->findChildren<FinancialChartIndicatorTools *>().size(), 1u);
}

} // namespace
} // namespace tavrin
