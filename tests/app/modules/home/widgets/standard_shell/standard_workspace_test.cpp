/*
 * Checks the frame that the standard workspace puts around a page: its header texts, tools, pills
 * and cards for the different positions. Each test prepares the fakes, the destination and the
 * page callbacks, then makes a workspace for a position and reads it back. Changes to the pilot
 * flag and the theme must reach a workspace that already exists, while stored user values are read
 * by making a new one. The last test leaves the frame out and joins the trade tabs and the order
 * dialog through one holding feed.
 */
#include "app/modules/home/widgets/standard_shell/standard_workspace.h"

#include "app/modules/home/widgets/standard_shell/desktop_trade_market_tabs_view.h"
#include "app/modules/home/widgets/standard_shell/market_tab_chip.h"
#include "app/modules/home/widgets/standard_shell/shell_card.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_fakes.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/home/widgets/standard_shell/trade_market_order_dialog.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include "app/widgets/desktop_kit/desktop_action_button.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavrin {
namespace {

class StandardWorkspaceTest : public ::testing::Test {
protected:
    StandardWorkspaceTest()
    {
        // The order of these keys is the order of the trade tabs, and the drag test below relies
        // on it.
        holding->order = QStringList{u"Stock"_s, u"Forex"_s, u"Spot"_s};
        container.put<HoldingListFeed>(holding);
        destination.label = u"Support"_s;
        // Set for all positions, so a header that shows other texts or none has ignored the
        // destination on purpose.
        destination.eyebrow = u"Broker desk"_s;
        destination.description = u"Talk to the broker"_s;
    }

    // The position picks the kind of header. The destination and the pages are passed as they are
    // at this moment, so a test adjusts them before the call.
    std::unique_ptr<StandardWorkspace> make(int position, int width = 1600)
    {
        auto workspace = std::make_unique<StandardWorkspace>(
            position, destination, new QWidget, StandardWorkspace::Parts{services, StandardShellLogics(container), pages});
        workspace->resize(width, 900);
        workspace->show();
        return workspace;
    }

    DependencyContainer container;
    std::shared_ptr<test::FakeWorkspaceServices> services = std::make_shared<test::FakeWorkspaceServices>();
    std::shared_ptr<test::FakeHoldingList> holding = std::make_shared<test::FakeHoldingList>();
    StandardShellPages pages;
    DesktopDestination destination;
};

TEST_F(StandardWorkspaceTest, TheTradeHeaderSizesFollowTheWindowWidth)
{
    // The compact header ends at 1440 and the tools widen from 680 to 760 at 1560. Each limit is
    // tried with the width just below it as well.
    const std::tuple<int, bool, int> cases[] = {{1439, true, 680}, {1440, false, 680}, {1559, false, 680},
                                                {1560, false, 760}};
    for (const auto &[width, compact, tools] : cases) {
        SCOPED_TRACE(width);
        const auto workspace = make(1, width);
        EXPECT_EQ(workspace->metrics().compactHeader, compact);
        ASSERT_NE(workspace->tools(), nullptr);
        EXPECT_EQ(workspace->tools()->width(), tools);
        auto *tabs = workspace->tools()->findChild<DesktopTradeMarketTabsView *>();
        ASSERT_NE(tabs, nullptr);
        // The tabs follow the header's compact limit and not the one of the tools, so they are
        // already 62 high at 1440.
        EXPECT_EQ(tabs->height(), compact ? 56 : 62);
    }
    const auto workspace = make(1);
    // The destination carries another eyebrow, so the trade header must supply its own.
    EXPECT_EQ(workspace->eyebrowText(), u"Trading Zodu"_s);
    EXPECT_EQ(workspace->toolLabels(), (QStringList{u"Pilot"_s, u"Focus"_s, u"History"_s, u"Search"_s}));
}

TEST_F(StandardWorkspaceTest, HeadersByDestination)
{
    services->notices = 12;
    const auto notices = make(5);
    // This position shows its page in a card without any header above it.
    EXPECT_EQ(notices->headerCard(), nullptr);
    EXPECT_NE(notices->pageCard(), nullptr);

    const auto support = make(7);
    ASSERT_NE(support->headerCard(), nullptr);
    EXPECT_EQ(support->eyebrowText(), u"Broker desk"_s);
    EXPECT_EQ(support->descriptionText(), u"Talk to the broker"_s);
    const QList<QPair<QString, QString>> pills = support->infoPills();
    ASSERT_EQ(pills.size(), 2);
    EXPECT_EQ(pills[0], (QPair<QString, QString>{u"Unread"_s, u"12"_s}));
    EXPECT_EQ(pills[1].first, u"Mode"_s);
    // The pill names the theme in effect and follows it.
    ThemeScope::setTheme(support.get(), buildAppTheme(Brightness::light));
    QCoreApplication::processEvents();
    EXPECT_EQ(support->infoPills().value(1).second, u"Light"_s);
    ThemeScope::setTheme(support.get(), buildAppTheme(Brightness::dark));
    QCoreApplication::processEvents();
    EXPECT_EQ(support->infoPills().value(1).second, u"Dark"_s);

    const auto chat = make(4);
    EXPECT_EQ(chat->toolLabels(), (QStringList{keyText(u"chat_addFriend"_s), keyText(u"Contacts"_s)}));
    const auto my = make(6);
    EXPECT_EQ(my->tools(), nullptr);
    // The destination does have a description, but this position leaves it out.
    EXPECT_EQ(my->descriptionText(), QString());
}

TEST_F(StandardWorkspaceTest, TheThirdCopyTradeChipFollowsThePilotStatus)
{
    const auto workspace = make(2);
    EXPECT_EQ(workspace->eyebrowText(), u"Copy Trade"_s);
    // An index past the end gives an empty string here, so a missing chip fails the comparison
    // without a crash.
    EXPECT_EQ(workspace->toolLabels().value(2), keyText(u"pilotRanking_becomePilotButton"_s));
    // Assigned after the workspace is made, so the new label has to arrive through the services'
    // watch.
    services->pilot = true;
    EXPECT_EQ(workspace->toolLabels().value(2), keyText(u"pilotSettings_title"_s));
}

TEST_F(StandardWorkspaceTest, MyCountsAreTappableOnlyWithAStoredUserId)
{
    AccountHeroInput shown;
    // Copies the input of the newest card, so the test can read its texts and call its callbacks
    // directly.
    pages.accountHeroCard = [&shown](const AccountHeroInput &input, QWidget *parent) {
        shown = input;
        return new QWidget(parent);
    };
    // A text of blanks only counts as no number and must show as 0, while the stored 7 is shown as
    // text.
    services->user[UserStoreKey::articleNumber] = JsonValue(u"   "_s);
    services->user[UserStoreKey::fansNumber] = JsonValue(7);
    const auto withoutId = make(6);
    EXPECT_EQ(shown.articleCount, u"0"_s);
    EXPECT_EQ(shown.fansCount, u"7"_s);
    // No name has been stored, so the card gets a placeholder.
    EXPECT_EQ(shown.name, u"--"_s);
    // Without a stored id there is nobody to open the lists for, so the callbacks stay empty and
    // the counts cannot be tapped.
    EXPECT_FALSE(shown.onFollow);
    EXPECT_FALSE(shown.onFans);

    QString openedFor;
    pages.openFollowAndFans = [&openedFor](QWidget *, const QString &id, bool fans) {
        openedFor = id + (fans ? u":fans"_s : u":follow"_s);
    };
    services->user[UserStoreKey::id] = JsonValue(u"u42"_s);
    // The fake announces no change of the stored user, so a second workspace is made to read the
    // id. Its card input replaces the first one.
    const auto withId = make(6);
    ASSERT_TRUE(shown.onFans);
    // The flag chooses between the two lists, and the stored id is passed along: u42 with the flag
    // set gives u42:fans.
    shown.onFans();
    EXPECT_EQ(openedFor, u"u42:fans"_s);
    shown.onIdentity();
    EXPECT_EQ(services->settingsOpened, 1);
}

TEST_F(StandardWorkspaceTest, WithoutThePersonalCentresCardMyShowsItsIdentityAndLeadsToTheSettingsCentre)
{
    destination.label = u"My"_s;
    // No account card callback is set in this test, so the header has to show the identity and the
    // settings button itself.
    const auto my = make(6);
    auto *settings = my->headerCard()->findChild<DesktopActionButton *>(u"myHeaderSettings"_s);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->text(), keyText(u"Setting"_s));
    // A real click on the visible button, which must open the settings once through the services.
    QTest::mouseClick(settings, Qt::LeftButton);
    EXPECT_EQ(services->settingsOpened, 1);
}

TEST_F(StandardWorkspaceTest, TradeTabsClampTheSavedTabAndTheDialogStoresTheDraggedOrder)
{
    // A saved tab of 5 with three keys is clamped to the last one, index 2.
    holding->tab = 5;
    DesktopTradeMarketTabsView tabs(false, holding, {});
    ASSERT_EQ(tabs.tabs().size(), 3);
    EXPECT_EQ(tabs.selectedTab(), 2);
    EXPECT_TRUE(tabs.tabs()[2]->isSelected());
    tabs.tabs()[0]->click();
    // The click goes back through the feed, so the saved value changes along with the selection.
    EXPECT_EQ(holding->tab(), 0);
    EXPECT_TRUE(tabs.tabs()[0]->isSelected());

    QWidget window;
    // The window owns the dialog and deletes it at the end of the test.
    auto *dialog = new TradeMarketOrderDialog(holding, &window);
    // The target is a slot counted before the key is taken out, so 3 means behind the last of
    // three keys. Stock, Forex, Spot becomes Forex, Spot, Stock.
    dialog->moveKey(0, 3);
    ASSERT_EQ(holding->stored.size(), 1);
    EXPECT_EQ(holding->stored[0], (QStringList{u"Forex"_s, u"Spot"_s, u"Stock"_s}));
    ASSERT_EQ(dialog->list()->count(), 3);
    // The list must be rearranged too. Each item carries its raw key as data, so the check does
    // not depend on the shown label.
    EXPECT_EQ(dialog->list()->item(2)->data(Qt::UserRole).toString(), u"Stock"_s);
    // The bar follows the stored order at once.
    EXPECT_EQ(tabs.tabs()[0]->text(), u"Forex"_s);
    // A drop where it came from changes nothing.
    dialog->moveKey(1, 1);
    // Still one stored order, so a move without effect did not reach the feed.
    EXPECT_EQ(holding->stored.size(), 1);
}

} // namespace
} // namespace tavrin
