/*
 * Covers the navigation state of the full desktop home and the built-in workspaces its
 * destinations use. The state keeps an active destination and, separately, whether notifications
 * lie over it; the page index and toolbar source follow from the two together. The workspace test
 * checks that each definition listed agrees with itself: the default layout places the panels on
 * offer, and the contents line up with the panel definitions.
 */
#include "app/modules/home/controllers/full_desktop_home_state.h"

#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/workbench/layout/dock_layout_engine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

using T = FullDesktopToolbarSource;

TEST(FullDesktopHomeStateTest, StartsOnTradeAndEachDestinationShowsItsPageAndToolbar)
{
    FullDesktopHomeState state;
    EXPECT_EQ(state.activeDestination(), QStringLiteral("trade"));
    EXPECT_EQ(state.pageIndex(), 0);
    EXPECT_EQ(state.toolbarSource(), T::trade);
    struct Case {
        const char *id;
        int page;
        T toolbar;
    };
    // Trade is page 0 and these follow it in order. The toolbar doesn't follow from having a page:
    // news has one but no toolbar.
    const Case cases[] = {{"market", 1, T::market}, {"algo_trade", 2, T::quant}, {"assets", 3, T::assets},
                          {"news", 4, T::none},     {"community", 5, T::community}};
    for (const Case &c : cases) {
        state.selectDestination(QString::fromLatin1(c.id));
        EXPECT_EQ(state.pageIndex(), c.page) << c.id;
        EXPECT_EQ(state.toolbarSource(), c.toolbar) << c.id;
    }
    // An unknown id is ignored rather than resetting to trade, so the last destination chosen in
    // the loop stays.
    state.selectDestination(QStringLiteral("elsewhere"));
    EXPECT_EQ(state.activeDestination(), QStringLiteral("community"));
}

TEST(FullDesktopHomeStateTest, NotificationsCoverTheDestinationUntilToggledOrADestinationIsChosen)
{
    FullDesktopHomeState state;
    state.selectDestination(QStringLiteral("market"));
    state.toggleNotifications();
    // Notifications have their own page and toolbar but leave the destination alone, which is how
    // the second toggle finds its way back to page 1.
    EXPECT_EQ(state.pageIndex(), FullDesktopHomeState::notificationsPage);
    EXPECT_EQ(state.toolbarSource(), T::notices);
    EXPECT_EQ(state.activeDestination(), QStringLiteral("market"));
    state.toggleNotifications();
    EXPECT_EQ(state.pageIndex(), 1);
    state.toggleNotifications();
    // Market is already active here, so choosing it must still close the notifications. Returning
    // early on an unchanged destination would leave them open.
    state.selectDestination(QStringLiteral("market"));
    EXPECT_FALSE(state.notificationsOpen());
    EXPECT_EQ(state.pageIndex(), 1);
}

TEST(FullDesktopHomeStateTest, PageCommandsNameTheirDestination)
{
    EXPECT_EQ(FullDesktopHomeState::destinationForCommand(QStringLiteral("app.news")), QStringLiteral("news"));
    EXPECT_EQ(FullDesktopHomeState::destinationForCommand(QStringLiteral("app.algo_trade")), QStringLiteral("algo_trade"));
    // The "app." prefix isn't enough: `app.search` has it but names no destination. `chart.next`
    // lacks the prefix altogether.
    EXPECT_EQ(FullDesktopHomeState::destinationForCommand(QStringLiteral("app.search")), std::nullopt);
    EXPECT_EQ(FullDesktopHomeState::destinationForCommand(QStringLiteral("chart.next")), std::nullopt);
    EXPECT_EQ(FullDesktopHomeState::destinationLabel(QStringLiteral("algo_trade")), QStringLiteral("量化交易"));
}

TEST(FullDesktopWorkspacesTest, EveryDestinationTakesItsBuiltInDefaultLayout)
{
    const DestinationWorkspace workspaces[] = {FullDesktopWorkspaces::trade(),  FullDesktopWorkspaces::market(),
                                               FullDesktopWorkspaces::quant(),  FullDesktopWorkspaces::assets(),
                                               FullDesktopWorkspaces::notifications(),
                                               FullDesktopWorkspaces::community()};
    for (const DestinationWorkspace &w : workspaces) {
        SCOPED_TRACE(w.definition.id().toStdString());
        // The tree may list its panels in another order than the definition, so both lists are
        // sorted before comparing. Equality then means that no panel is missing, repeated or
        // unknown.
        QStringList shown = DockLayoutEngine::panelIds(w.definition.defaultLayout());
        QStringList offered = w.definition.panelInstanceIds();
        std::sort(shown.begin(), shown.end());
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(shown, offered);
        // The built-in tree is the same on every call; the fallback is built anew.
        EXPECT_EQ(w.definition.defaultLayout(), w.definition.defaultLayout());
        EXPECT_FALSE(w.restoreDefaultWhenEmpty);
        // An assertion rather than an expectation, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(w.contents.size(), w.definition.panels().size());
        // Contents and panels are matched by position, so reordering one list without the other
        // fails here.
        for (int i = 0; i < w.contents.size(); ++i)
            EXPECT_EQ(w.contents[i].typeId, w.definition.panels()[i].contentTypeId);
    }
    const DestinationWorkspace community = FullDesktopWorkspaces::community();
    EXPECT_EQ(community.definition.id(), QStringLiteral("tavrin-desk.community.v1"));
    // In the community workspace the panel content brings its own title bar, and the workspace
    // flag says so too; market is the counterexample.
    EXPECT_TRUE(community.contents.first().ownsTitleBar);
    EXPECT_TRUE(community.embeddedTitleBars);
    EXPECT_FALSE(FullDesktopWorkspaces::market().embeddedTitleBars);
    EXPECT_EQ(community.contents.first().defaultSize.width, 1100);
}

} // namespace
} // namespace tavrin
