/*
 * Checks where the trade module's routes lead, using recorders in place of real navigation and
 * real account pages. The fixture puts a recording navigation into the shared container, and the
 * tests call the routes directly or click buttons on a real page, then read what was recorded.
 * Tests that need the account pages register a counting opener as well. The last test stands
 * apart: it installs the bindings into a container of its own and asks that one for the routes.
 */
#include "app/modules/trade/routes/trade_routes.h"

#include "app/modules/home/bindings/trade_pages_binding.h"
#include "app/modules/home/views/home_page_slots.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"

#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/views/trade_page.h"

#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/alerts/open_account_btn.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Records pushes and counts back calls without changing any page, so a page under test stays alive
// after its buttons are clicked.
class PushedRoutes final : public AppNavigation {
public:
    QList<std::pair<QString, QVariant>> pushed;
    int backs = 0;
    void push(const QString &route, const QVariant &arguments) override { pushed.append({route, arguments}); }
    void replaceAll(const QString &, const QVariant &) override {}
    // The comma operator counts the call and then reports success each time.
    bool back() override { return ++backs, true; }
    QString currentRouteName() const override { return QStringLiteral("/home"); }
};

// Logs its calls as texts in the order they come, so one list comparison checks which calls were
// made, their order and that there were no others.
class CountingOpener final : public AccountGateOpener {
public:
    QStringList calls;
    void openBindingCard() override { calls << QStringLiteral("binding card"); }
    // Nothing is awaited in the body and a QCoro::Task starts running when called, so the task is
    // already finished when the caller gets it.
    QCoro::Task<void> openWebPage(QString url) override
    {
        calls << url;
        co_return;
    }
    void openTradePage(bool) override { calls << QStringLiteral("trade page"); }
};

class TradeRoutesTest : public ::testing::Test {
protected:
    // Registered under the interface type, which is the type that code looking for a navigation
    // asks for.
    void SetUp() override { DependencyContainer::instance().put<AppNavigation>(navigation); }
    // The container is shared by the whole process, so a recorder left in it would reach later
    // tests. The opener is removed here too, though not every test registers one.
    void TearDown() override
    {
        DependencyContainer::instance().remove<AppNavigation>({}, true);
        DependencyContainer::instance().remove<AccountGateOpener>({}, true);
    }

    std::shared_ptr<PushedRoutes> navigation = std::make_shared<PushedRoutes>();
};

TEST_F(TradeRoutesTest, TheDetailPagesFavouritesOpenTheFavouritesAndItsSearchIsOfferedOnlyWithASearchPage)
{
    bool searchPage = false;
    QList<bool> searched;
    // Both callbacks capture searchPage by reference, so changing the variable below changes the
    // answer without building new routes.
    TradeDetailPageRoutes routes([&] { return searchPage; },
                                 [&](bool flag) {
                                     searched << flag;
                                     return searchPage;
                                 });
    routes.openFocusListPage();
    ASSERT_EQ(navigation->pushed.size(), 1);
    EXPECT_EQ(navigation->pushed.front().first, TradeRoutes::focusList());
    EXPECT_FALSE(routes.offersSearchPage());
    // A search page that comes later is offered from then on.
    searchPage = true;
    EXPECT_TRUE(routes.offersSearchPage());
    routes.openSearchPage(false);
    EXPECT_EQ(searched, QList<bool>{false});
    // Empty callbacks count as having no search page.
    EXPECT_FALSE(TradeDetailPageRoutes({}, {}).offersSearchPage());
}

TEST_F(TradeRoutesTest, TheAccountChecksTradePageIsPushedAndTheOtherPagesStayWithTheWrappedOpener)
{
    const auto others = std::make_shared<CountingOpener>();
    TradeAccountGateOpener opener(others);
    // Both values are tried because the flag has to arrive unchanged as the argument of the pushed
    // route.
    for (const bool trade : {true, false})
        opener.openTradePage(trade);
    ASSERT_EQ(navigation->pushed.size(), 2);
    EXPECT_EQ(navigation->pushed.at(0), std::pair(TradeRoutes::tradePage(), QVariant(true)));
    EXPECT_EQ(navigation->pushed.at(1), std::pair(TradeRoutes::tradePage(), QVariant(false)));
    opener.openBindingCard();
    QCoro::Task<void> web = opener.openWebPage(QStringLiteral("https://accounts.example/open"));
    // The wrapped opener finishes without suspending, so the forwarded task must be ready without
    // an event loop.
    EXPECT_TRUE(web.isReady());
    EXPECT_EQ(others->calls, (QStringList{QStringLiteral("binding card"), QStringLiteral("https://accounts.example/open")}))
        << "the trade page is never handed on";
}

TEST_F(TradeRoutesTest, ThePushedTradePageGoesBackAndItsFavouritesPush)
{
    const auto opener = std::make_shared<CountingOpener>();
    DependencyContainer::instance().put<AccountGateOpener>(opener);
    for (const bool trade : {true, false}) {
        SCOPED_TRACE(trade);
        // The recorders outlive a round. Without this reset the second round would find two back
        // calls where it expects one.
        navigation->pushed.clear();
        navigation->backs = 0;
        opener->calls.clear();
        std::unique_ptr<QWidget> page = TradePage::pushedPage(trade);
        page->resize(420, 800);
        page->show();
        auto *back = page->findChild<QToolButton *>(QStringLiteral("tradeBack"));
        ASSERT_NE(back, nullptr);
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_EQ(navigation->backs, 1);
        auto *focus = page->findChild<QToolButton *>(QStringLiteral("tradeFocus"));
        // The favourites button must exist in the true round and be absent in the false one, so
        // the click below is made only when there is a button.
        EXPECT_EQ(focus != nullptr, trade) << "the wallet page has no actions";
        if (focus) {
            QTest::mouseClick(focus, Qt::LeftButton);
            ASSERT_EQ(navigation->pushed.size(), 1);
            EXPECT_EQ(navigation->pushed.front().first, TradeRoutes::focusList());
        }
        EXPECT_EQ(page->findChild<QToolButton *>(QStringLiteral("tradePilot")), nullptr);
        EXPECT_EQ(page->findChild<QToolButton *>(QStringLiteral("tradeSearch")), nullptr);
    }
}

// Without a wallet the account has no bank card.
TEST_F(TradeRoutesTest, TheBindCardOpensTheRegisteredBindingPage)
{
    const auto opener = std::make_shared<CountingOpener>();
    DependencyContainer::instance().put<AccountGateOpener>(opener);
    MainPage page(TradePage::Options{}, false);
    page.resize(420, 800);
    page.show();
    auto *bind = page.findChild<OpenAccountBtn *>(QStringLiteral("tradeBindCard"));
    ASSERT_NE(bind, nullptr);
    QTest::mouseClick(bind, Qt::LeftButton);
    EXPECT_EQ(opener->calls, QStringList{QStringLiteral("binding card")});
    // TearDown removes only the navigation and the opener, so the list controller is dropped from
    // the shared container here.
    HoldingListLogic::forget(DependencyContainer::instance());
}

TEST(TradePagesBindingTest, TheDetailPagesSearchIsOfferedOnceTheShellHasASearchPage)
{
    DependencyContainer container;
    HomePageSlots homeSlots;
    StandardShellPages pages;
    // Installed while openSearch is still unset, which is the state the first check below expects.
    TradePagesBinding::install(homeSlots, pages, container);
    const auto routes = container.tryFind<DetailPageRoutes>();
    ASSERT_NE(routes, nullptr);
    EXPECT_FALSE(routes->offersSearchPage());
    int opened = 0;
    // Set after the install, yet the routes already obtained must notice it, so they have to look
    // at pages on each call and not keep an answer from the install.
    pages.openSearch = [&](QWidget *) { ++opened; };
    EXPECT_TRUE(routes->offersSearchPage());
    routes->openSearchPage(false);
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace tavrin
