/*
 * Fills a container through HomeSlotsBinding, builds HomeView widgets from its slots and checks
 * which pages they hold. The fixture binds the slots before each test body; show() then sets the
 * mode in the shared fake services, builds the view and runs pending work. A test that replaces a
 * slot has to do so before it calls show(). The quote row test builds no view: it calls the
 * shell's openMarketDetail and reads the pushed route from a recording navigation.
 */
#include "app/modules/home/bindings/home_slots_binding.h"

#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/views/compact_home_face.h"
#include "app/modules/home/views/workbench_scope.h"
#include "app/modules/home/views/fake_home_services.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_dashboard.h"
#include "app/modules/home/views/full_desktop_market_dashboard/full_desktop_market_dashboard.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/full_desktop_oms_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_top_navigation.h"
#include "app/modules/home/views/home_view.h"
#include "app/modules/home/widgets/community/full_desktop_community_dashboard.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/home/widgets/workspace/docking_destination_body.h"
#include "app/modules/market/list/detail/page/market_detail_route.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedWidget>

namespace tavrin {
namespace {

// Keeps each pushed route with its arguments, in order, so that a test can read them after the
// call. No page is opened, and the current route is a fixed text.
class PushRecorder final : public AppNavigation {
public:
    QList<std::pair<QString, QVariant>> pushed;
    void push(const QString &route, const QVariant &arguments) override { pushed.append({route, arguments}); }
    void replaceAll(const QString &, const QVariant &) override {}
    bool back() override { return false; }
    QString currentRouteName() const override { return QStringLiteral("/home"); }
};

class HomeSlotsBindingTest : public ::testing::Test {
protected:
    void SetUp() override { HomeSlotsBinding::dependencies(container); }

    // The home built from the container's slots, in the given face.
    std::unique_ptr<HomeView> show(DesktopUiMode mode, int width)
    {
        // The services object is shared with views the same test made earlier, so the mode is set
        // just before the new view is built.
        services->mode = mode;
        auto view = std::make_unique<HomeView>(
            HomeView::withSlotsFrom(container, HomeView::Parts{std::make_shared<HomeController>(), services}));
        // The width decides the face as well as the mode: with the full mode, 600 gives the
        // compact face and 1280 the desktop one.
        view->resize(width, 800);
        view->show();
        // Posted Qt events are delivered first, then the work due on the scope's clock, so the
        // caller gets a view whose pages are in place.
        QCoreApplication::processEvents();
        scope.clock.runPending();
        return view;
    }

    // Declared first, so it is made before the container and the services and destroyed after
    // them. Views from show() are locals of the test body and are gone before all three.
    test::WorkbenchScope scope;
    DependencyContainer container;
    std::shared_ptr<test::FakeHomeServices> services = std::make_shared<test::FakeHomeServices>();
};

TEST_F(HomeSlotsBindingTest, TheWorkbenchDestinationsAreDockingWorkspacesWithTheirToolbar)
{
    auto home = show(DesktopUiMode::full, 1280);
    FullDesktopHomeView *workbench = home->fullDesktop();
    ASSERT_TRUE(workbench);
    // The trade, market and assets destinations are dashboards of their own
    // around their docking workspaces.
    EXPECT_TRUE(qobject_cast<FullDesktopOmsDashboard *>(workbench->pages()->widget(0)));
    // The numbers are positions in the page stack: 0 trade, 1 market, 2 quant, 3 assets. Moving a
    // destination means changing them here.
    EXPECT_TRUE(qobject_cast<FullDesktopMarketDashboard *>(workbench->pages()->widget(1)));
    EXPECT_TRUE(qobject_cast<FullDesktopAssetsDashboard *>(workbench->pages()->widget(3)));
    // The quant destination is its dashboard of sections.
    EXPECT_TRUE(qobject_cast<FullDesktopQuantDashboard *>(workbench->pages()->widget(2)));
    EXPECT_TRUE(qobject_cast<DockingDestinationBody *>(workbench->pages()->widget(6)));
    QWidget *toolbar = workbench->topNavigation()->toolbar();
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(toolbar->findChild<QWidget *>(QStringLiteral("dock-toolbar-add-window")));
    // The community body is read only after its destination is selected and the pending work has
    // run.
    workbench->selectDestination(QStringLiteral("community"));
    scope.clock.runPending();
    EXPECT_TRUE(qobject_cast<DockingDestinationBody *>(workbench->communityDashboard()->body()));
}

TEST_F(HomeSlotsBindingTest, TheHomeReadsWhatModulesPutIntoTheRegisteredSlots)
{
    // This changes the registered slots object itself, so later lookups see the new page.
    container.find<HomePageSlots>()->marketPage = [](QWidget *parent) {
        auto *page = new QLabel(QStringLiteral("market home"), parent);
        page->setObjectName(QStringLiteral("marketHome"));
        return page;
    };
    // The dashboard is made without a parent; the page stack becomes its parent and owner when it
    // is added.
    container.find<FullDesktopHomeSlots>()->market = [](const DestinationWorkspace &, FullDesktopWorkspaceKey &,
                                                        QWidget *) -> QWidget * {
        auto *dashboard = new QWidget;
        dashboard->setObjectName(QStringLiteral("marketDashboard"));
        return dashboard;
    };
    // A second registration keeps what the modules changed.
    HomeSlotsBinding::dependencies(container);

    auto compact = show(DesktopUiMode::full, 600);
    ASSERT_TRUE(compact->compactFace());
    EXPECT_TRUE(compact->compactFace()->findChild<QLabel *>(QStringLiteral("marketHome")));
    auto desktop = show(DesktopUiMode::full, 1280);
    EXPECT_EQ(desktop->fullDesktop()->pages()->widget(1)->objectName(), QStringLiteral("marketDashboard"));
    // The trade slot was not replaced, so it still gives the binding's own dashboard.
    EXPECT_TRUE(qobject_cast<FullDesktopOmsDashboard *>(desktop->fullDesktop()->pages()->widget(0)));
}

TEST_F(HomeSlotsBindingTest, AQuoteRowOfTheShellOpensTheInstrumentDetailPageWithThatRow)
{
    const auto navigation = std::make_shared<PushRecorder>();
    // The recorder has to be in the container before openMarketDetail is called, or the push would
    // not reach it.
    container.put<AppNavigation>(navigation);
    const auto pages = container.find<StandardShellPages>();
    ASSERT_TRUE(pages->openMarketDetail);
    // The fields get distinct values, with ask and bid apart, so a swapped or dropped one shows up
    // below.
    MarketListRow row;
    row.ticker = QStringLiteral("BTCUSDT");
    row.name = QStringLiteral("Bitcoin");
    row.logo = QStringLiteral("https://img.test/btc.png");
    row.ask = Decimal::parse(QStringLiteral("64010.5"));
    row.bid = Decimal::parse(QStringLiteral("64000.5"));
    row.percent = Decimal::parse(QStringLiteral("-1.25"));
    row.pricePrecision = 1;
    pages->openMarketDetail(nullptr, row, MarketType::crypto);

    // Stops the test here if nothing was pushed, since the lines below read element 0.
    ASSERT_EQ(navigation->pushed.size(), 1);
    EXPECT_EQ(navigation->pushed[0].first, MarketDetailRoute::routeName());
    // A QVariant holding another type would give a default-made request, so the comparisons also
    // prove the argument's type.
    const auto request = navigation->pushed[0].second.value<MarketDetailRequest>();
    EXPECT_EQ(request.market, MarketType::crypto);
    EXPECT_EQ(request.item.ticker, row.ticker);
    EXPECT_EQ(request.item.name, row.name);
    EXPECT_EQ(request.item.logo, row.logo);
    EXPECT_EQ(request.item.ask, row.ask);
    EXPECT_EQ(request.item.bid, row.bid);
    EXPECT_EQ(request.item.percent, row.percent);
    EXPECT_EQ(request.item.pricePrecision, 1);
}

} // namespace
} // namespace tavrin
