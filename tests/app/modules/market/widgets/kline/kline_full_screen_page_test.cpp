/*
 * Opens the full-screen chart from a chart view's own button and checks that the route, the copy
 * of the chart and the controller's full-screen flag stay in step however the route is left. The
 * navigator works in a stacked window, while the views are separate top-level widgets; the two
 * sides meet in the shared container, which holds the navigation and the controller. A depth of 1
 * means that only the home page is left, a depth of 2 that the chart route lies on top of it.
 */
#include "app/modules/market/widgets/kline/kline_full_screen_page.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_control_button.h"
#include "app/modules/market/widgets/kline/kline_page_toolbar.h"
#include "app/modules/market/widgets/kline/kline_view_fixture.h"
#include "app/routes/route_app_navigation.h"
#include "app/widgets/chart/financial_price_chart.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using K = KlineTypeEnum;

// A window whose navigator holds a plain home page and the full-screen
// chart route, offered to the views as the application navigation.
class KlineFullScreenPageTest : public test::KlineViewFixture {
protected:
    void SetUp() override
    {
        KlineViewFixture::SetUp();
        registerController();
        window.resize(1280, 800);
        window.show();
        std::vector<RouteDefinition> routes;
        routes.push_back({QStringLiteral("/home"), [](const QVariant &) { return std::make_unique<QWidget>(); }, {}});
        routes.push_back(KlineFullScreenPage::route(container));
        navigator = std::make_unique<RouteNavigator>(&window, std::move(routes), container);
        // Home goes in first, so leaving the chart route has a page to return to and ends at depth
        // 1.
        navigator->push(QStringLiteral("/home"));
        container.put<AppNavigation>(std::make_shared<RouteAppNavigation>(*navigator), {.permanent = true});
    }

    void TearDown() override
    {
        // The navigator was given the container and the window, so it ends before the base fixture
        // takes its own state down.
        navigator.reset();
        KlineViewFixture::TearDown();
    }

    KlineFullScreenPage *fullScreenPage() const
    {
        // The cast gives null while another page is on top, which is why the tests assert the
        // result before they use it.
        return dynamic_cast<KlineFullScreenPage *>(navigator->currentPage());
    }

    // Declared before the navigator, so that the window is destroyed after the object that was
    // given its address.
    QStackedWidget window;
    std::unique_ptr<RouteNavigator> navigator;
};

TEST_F(KlineFullScreenPageTest, TheDesktopButtonOpensAPanelOfTheSameControllerAndItsOwnButtonLeaves)
{
    const auto panel = shownView({K::oneMinute, K::oneHour}, {.key = QStringLiteral("panel"), .desktopMode = true});
    ASSERT_NE(panel->desktopFullScreenButton(), nullptr);
    panel->desktopFullScreenButton()->click();
    EXPECT_EQ(navigator->routeNames().last(), KlineFullScreenPage::routeName());
    EXPECT_TRUE(logic->isFullScreen().value());
    KlineFullScreenPage *page = fullScreenPage();
    ASSERT_NE(page, nullptr);
    KlineChartWidgets *copy = page->chart();
    EXPECT_EQ(copy->logic(), logic) << "the copy finds the shared controller";
    EXPECT_EQ(copy->periods(), panel->periods());
    EXPECT_EQ(copy->form(), KlineChartWidgets::Form::desktopPanel);

    // The same kind of button that opened the page leaves it when pressed on the copy; no second
    // page is pushed, and the depth falls from 2 to 1.
    copy->desktopFullScreenButton()->click();
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_FALSE(logic->isFullScreen().value());
    EXPECT_EQ(panel->form(), KlineChartWidgets::Form::desktopPanel);
}

// A panel's chart paints its host's surface; the full-screen page is not
// that host, so its copy of the chart paints none.
TEST_F(KlineFullScreenPageTest, TheFullScreenCopyPaintsNotThePanelsSurface)
{
    const auto panel = shownView({K::oneMinute}, {.key = QStringLiteral("panel"),
                                                  .desktopMode = true,
                                                  .surface = [](const QWidget *) { return QColor(0x12, 0x34, 0x56); }});
    // Proves that the option did reach the panel, so the missing colour on the copy below cannot
    // come from a surface that was never set.
    ASSERT_EQ(panel->priceChart()->fields().surfaceColor, std::optional<quint32>(qRgb(0x12, 0x34, 0x56)));
    panel->desktopFullScreenButton()->click();
    KlineFullScreenPage *page = fullScreenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->chart()->priceChart()->fields().surfaceColor.has_value());
}

TEST_F(KlineFullScreenPageTest, LeavingTheRouteByAnyMeansTurnsFullScreenOffSoTheButtonOpensItAgain)
{
    const auto panel = shownView({}, {.desktopMode = true});
    struct Case {
        const char *name;
        std::function<void()> leave;
    };
    // Every case has to end with the flag off and the depth at 1, because the next one opens the
    // route with the same panel button. As the last case shows, that button closes the route while
    // full screen is on, so a flag left on would turn an opening click into a closing one.
    const Case cases[] = {
        {"back action", [this] { navigator->back(); }},
        {"replaced", [this] { navigator->replaceAll(QStringLiteral("/home")); }},
        {"the panel's own button", [&panel] { panel->desktopFullScreenButton()->click(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panel->desktopFullScreenButton()->click();
        ASSERT_TRUE(logic->isFullScreen().value());
        ASSERT_EQ(navigator->depth(), 2);
        c.leave();
        EXPECT_FALSE(logic->isFullScreen().value());
        EXPECT_EQ(navigator->depth(), 1);
    }
}

TEST_F(KlineFullScreenPageTest, TheFullScreenChartNamesItsInstrumentAndEscapeLeavesIt)
{
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    const auto panel = shownView({}, {.desktopMode = true});
    panel->desktopFullScreenButton()->click();
    KlineFullScreenPage *page = fullScreenPage();
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    ASSERT_NE(page->title(), nullptr);
    EXPECT_EQ(page->title()->text(), QStringLiteral("EURUSD"));
    // Asks whether the title is shown within the page, which does not depend on the window itself
    // being on screen.
    EXPECT_TRUE(page->title()->isVisibleTo(page));
    EXPECT_EQ(page->title()->textFormat(), Qt::PlainText);

    // Showing the panel, a top-level widget of its own, may have taken the activation away, and Qt
    // reports no focus widget without an active window.
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        page->setFocus();
    // QTest delivers the key to the widget it is handed, so where the platform grants no focus the
    // page itself serves as the target.
    focused = QApplication::focusWidget() ? QApplication::focusWidget() : page;
    // Guards the key press: Escape sent to a widget outside the page would prove nothing about the
    // page.
    EXPECT_TRUE(focused == page || page->isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_FALSE(logic->isFullScreen().value());
}

TEST_F(KlineFullScreenPageTest, ThePageVariantShowsTheSameViewDescriptionAtTheFullScreenHeight)
{
    // Without desktop mode, at a width of 600, the view takes the page form, whose full-screen
    // button sits in the toolbar.
    const auto page = shownView({K::oneMinute}, {.chartHeight = 200}, 600);
    ASSERT_EQ(page->form(), KlineChartWidgets::Form::page);
    page->pageToolbar()->fullScreenButton()->click();
    ASSERT_NE(fullScreenPage(), nullptr);
    KlineChartWidgets *copy = fullScreenPage()->chart();
    EXPECT_EQ(copy->form(), KlineChartWidgets::Form::page);
    // The copy drops the view's chart height of 200 for 65% of the available screen height, cut to
    // whole pixels: 800 would give 520.
    const int screenHeight = copy->screen()->availableGeometry().height();
    EXPECT_EQ(copy->priceChart()->parentWidget()->height(), int(screenHeight * 0.65));

    copy->pageToolbar()->fullScreenButton()->click();
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_FALSE(logic->isFullScreen().value());
}

TEST_F(KlineFullScreenPageTest, WithoutANavigationOrTheControllerNothingOpens)
{
    const auto panel = shownView({}, {.desktopMode = true});
    // With no navigation to push to, the click must leave the flag off as well; otherwise the
    // controller would claim a full screen that no page could end.
    container.remove<AppNavigation>({}, true);
    panel->desktopFullScreenButton()->click();
    EXPECT_FALSE(logic->isFullScreen().value());
    EXPECT_EQ(navigator->depth(), 1);

    // A request for an instrument without a controller is refused by the
    // route rather than opening a second controller.
    container.put<AppNavigation>(std::make_shared<RouteAppNavigation>(*navigator));
    KlineFullScreenRequest other{{}, MarketType::forex, QStringLiteral("GBPUSD"), {}};
    container.find<AppNavigation>()->push(KlineFullScreenPage::routeName(), QVariant::fromValue(other));
    EXPECT_EQ(navigator->depth(), 1);
    // Looks under the other instrument's tag, since a refused push that had still registered a
    // controller would not show in the depth.
    EXPECT_EQ(container.tryFind<KLineLogic>(KlineChartWidgets::controllerTag({MarketType::forex, QStringLiteral("GBPUSD")})),
              nullptr);
}

} // namespace
} // namespace tavrin
