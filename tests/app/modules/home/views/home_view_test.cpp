/*
 * Drives the home view through window widths and service values, and checks which face shows, what
 * it selects and what its entries carry. The fixture hands its controller and fake services to the
 * view as shared pointers, so a test can change a service value while the view is open and read
 * the chosen page back from the controller. The page factories make labels whose object names tell
 * the pages apart. Anything set on the fixture's parts must be there before show(), which moves
 * them into the view.
 */
#include "app/modules/home/views/home_view.h"

#include "app/localization/key_translator.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/views/compact_home_face.h"
#include "app/modules/home/views/compact_nav_item.h"
#include "app/modules/home/views/desktop_nav_item.h"
#include "app/modules/home/views/desktop_page_host.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/views/standard_shell_frame.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/desktop_kit/desktop_panel.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/modules/home/views/desktop_store_scope.h"
#include "app/modules/home/views/fake_home_services.h"
#include "app/utils/format/key_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QPointer>
#include <QTest>

namespace tavrin {
namespace {

// The home over hand-set services, with a named label on every page so
// that a test can tell which page shows.
class HomeViewTest : public ::testing::Test {
protected:
    // The lambda keeps the pointer, not a copy of the text, so the name has to outlive the
    // factory; the string literals passed in SetUp() do. The object name is what shownPageName()
    // reads back.
    static HomePageFactory named(const char *name)
    {
        return [name](QWidget *parent) {
            auto *page = new QLabel(QString::fromLatin1(name), parent);
            page->setObjectName(QString::fromLatin1(name));
            return page;
        };
    }

    void SetUp() override
    {
        KeyTranslator::install();
        parts.controller = controller;
        parts.services = services;
        parts.pages.marketPage = named("market");
        parts.pages.legacyCommunityPage = named("legacyCommunity");
        parts.pages.tradePage = named("trade");
        parts.pages.infoPage = named("info");
        parts.pages.supportCenterPage = named("support");
    }

    // Good for one call per test: a second one would build a view from parts already moved away.
    std::unique_ptr<HomeView> show(int width)
    {
        auto view = std::make_unique<HomeView>(std::move(parts));
        view->resize(width, 800);
        view->show();
        QCoreApplication::processEvents();
        return view;
    }

    static QString shownPageName(const StandardShellFrame &shell)
    {
        return shell.workspaces()->currentWidget()->objectName();
    }

    // The order of these members matters: the override refers to the clock, so the clock is made
    // before it and destroyed after it, and the controller and services are made with the virtual
    // clock already in place.
    test::DesktopStoreScope storeScope;
    VirtualClock clock;
    Clock::Override useClock{clock};
    std::shared_ptr<HomeController> controller = std::make_shared<HomeController>();
    std::shared_ptr<test::FakeHomeServices> services = std::make_shared<test::FakeHomeServices>();
    HomeView::Parts parts;
};

TEST_F(HomeViewTest, TheStandardShellAndTheCompactFaceOpenTheSettingsCentreWithTheSettingsShortcut)
{
    // Declared before the view because the callback holds a reference to it: the view is destroyed
    // first and cannot append to a dead list.
    QList<QWidget *> openedFrom;
    parts.pages.openSettings = [&openedFrom](QWidget *context) { openedFrom << context; };
    auto view = show(1280);
    // Qt matches shortcuts against the active window, so the window is activated and its events
    // are run before the key is sent.
    view->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(view->face(), HomeFace::standardShell);
    QTest::keyClick(view->standardShell()->rail(), Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_EQ(openedFrom.size(), 1);
    // The callback gets the face as its context, not the rail that received the key.
    EXPECT_EQ(openedFrom[0], view->standardShell());

    view->resize(700, 800);
    ASSERT_EQ(view->face(), HomeFace::compact);
    QTest::keyClick(view->compactFace(), Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_EQ(openedFrom.size(), 2);
    EXPECT_EQ(openedFrom[1], view->compactFace());
}

TEST_F(HomeViewTest, TheDesktopFrameStartsAt960PixelsAndTheModeSwitchesItLive)
{
    auto view = show(959);
    EXPECT_EQ(view->face(), HomeFace::compact);
    view->resize(960, 800);
    EXPECT_EQ(view->face(), HomeFace::standardShell);
    // No events run between this assignment and the checks, so the full desktop must already be
    // made and visible when the assignment returns.
    services->mode = DesktopUiMode::full;
    EXPECT_EQ(view->face(), HomeFace::fullDesktop);
    ASSERT_NE(view->fullDesktop(), nullptr);
    EXPECT_TRUE(view->fullDesktop()->isVisible());
    services->mode = DesktopUiMode::simple;
    EXPECT_EQ(view->face(), HomeFace::standardShell);
    EXPECT_TRUE(view->standardShell()->isVisible());
    view->resize(959, 800);
    EXPECT_EQ(view->face(), HomeFace::compact);
    EXPECT_TRUE(view->compactFace()->isVisible());
    // The full-desktop mode does not matter below the desktop width.
    services->mode = DesktopUiMode::full;
    EXPECT_EQ(view->face(), HomeFace::compact);
}

// The compact face made for the view's first width is not kept behind a
// desktop face, where its pages would follow the market for nothing; it
// is made again when the window narrows.
TEST_F(HomeViewTest, AWindowWidenedPastTheCompactWidthLetsItsCompactFaceGo)
{
    auto view = show(700);
    // A QPointer turns null when its object is deleted, which lets the test tell a face that is
    // merely hidden from one that is gone.
    const QPointer<CompactHomeFace> first = view->compactFace();
    ASSERT_FALSE(first.isNull());
    view->resize(960, 800);
    EXPECT_EQ(view->face(), HomeFace::standardShell);
    EXPECT_EQ(view->compactFace(), nullptr);
    EXPECT_FALSE(first->isVisible());
    // The old face is still alive at the check above, as its deletion is deferred. The event type
    // is named here because processEvents() would leave such deletions queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    view->resize(700, 800);
    ASSERT_NE(view->compactFace(), nullptr);
    EXPECT_TRUE(view->compactFace()->isVisible());
}

TEST_F(HomeViewTest, TheCompactBarSelectsPagesAndCarriesTheNoticeCount)
{
    services->notices = 5;
    auto view = show(700);
    CompactHomeFace *face = view->compactFace();
    ASSERT_EQ(face->items().size(), 4);
    EXPECT_EQ(face->items()[0]->labelText(), keyText(QStringLiteral("Market")));
    EXPECT_TRUE(face->items()[0]->isSelected());
    QTest::mouseClick(face->items()[2], Qt::LeftButton);
    // The first call gives the observable and the second reads its value: the click has to reach
    // the shared controller as well as the face.
    EXPECT_EQ(controller->pageIndex()(), 2);
    EXPECT_EQ(face->currentPage(), 2);
    EXPECT_TRUE(face->items()[2]->isSelected());
    EXPECT_FALSE(face->items()[0]->isSelected());
    EXPECT_EQ(face->items()[3]->badgeCount(), 5);
    // Changed with the view open: the badge has to drop from 5 to 0 without a new face, and the 9
    // chats must not show up in it.
    services->notices = 0;
    services->chats = 9; // chats are not in the notice count
    EXPECT_EQ(face->items()[3]->badgeCount(), 0);
}

TEST_F(HomeViewTest, TheSelectionFadesOverTwoHundredTwentyMilliseconds)
{
    auto view = show(700);
    const QList<CompactNavItem *> &items = view->compactFace()->items();
    EXPECT_EQ(items[0]->fillProgress(), 1);
    QTest::mouseClick(items[2], Qt::LeftButton);
    // 112 of 220 ms is about 0.51 of the way, so both the item that fills and the one that empties
    // are near one half.
    clock.advanceBy(std::chrono::milliseconds(112));
    EXPECT_NEAR(items[2]->fillProgress(), 0.5, 0.05);
    EXPECT_NEAR(items[0]->fillProgress(), 0.5, 0.05);
    // 112 + 120 = 232 ms, just past the end. The fade must then rest on exact values and leave no
    // timer behind.
    clock.advanceBy(std::chrono::milliseconds(120));
    EXPECT_EQ(items[2]->fillProgress(), 1);
    EXPECT_EQ(items[0]->fillProgress(), 0);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

// Both faces use index 1, but for different pages: the index survives the resize and the shell
// reads it as its own entry 1.
TEST_F(HomeViewTest, TheCompactCommunityPageBecomesTheShellsTradeDestinationWhenWidened)
{
    auto view = show(700);
    QTest::mouseClick(view->compactFace()->items()[1], Qt::LeftButton);
    EXPECT_EQ(view->compactFace()->currentPage(), 1);
    view->resize(1280, 800);
    QCoreApplication::processEvents();
    StandardShellFrame *shell = view->standardShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->selectedDestination(), 1);
    EXPECT_EQ(shell->entries()[1]->labelText(), keyText(QStringLiteral("Trade")));
    EXPECT_TRUE(shell->entries()[1]->isSelected());
    EXPECT_EQ(shownPageName(*shell), QStringLiteral("trade"));
}

TEST_F(HomeViewTest, WithoutBrokerSupportIndexSevenShowsMyAndStaysStored)
{
    services->broker = true;
    auto view = show(1280);
    StandardShellFrame *shell = view->standardShell();
    ASSERT_EQ(shell->entries().size(), 8);
    QTest::mouseClick(shell->entries()[7], Qt::LeftButton);
    EXPECT_EQ(shownPageName(*shell), QStringLiteral("support"));
    // The list shrinks to entries 0 to 6 while the stored index is 7. The shell shows its last
    // entry instead and leaves the controller's value alone; a click, as on entry 4 below, does
    // replace it.
    services->broker = false;
    ASSERT_EQ(shell->entries().size(), 7);
    EXPECT_EQ(shell->selectedDestination(), 6);
    EXPECT_EQ(shell->entries()[6]->labelText(), keyText(QStringLiteral("My")));
    EXPECT_TRUE(shell->entries()[6]->isSelected());
    EXPECT_EQ(shownPageName(*shell), QStringLiteral("info"));
    EXPECT_EQ(controller->pageIndex()(), 7);
    QTest::mouseClick(shell->entries()[4], Qt::LeftButton);
    EXPECT_EQ(controller->pageIndex()(), 4);
}

TEST_F(HomeViewTest, TheRailShowsBadgesTheVersionAndSignsOut)
{
    services->chats = 3;
    services->centre = 120;
    auto view = show(1700);
    StandardShellFrame *shell = view->standardShell();
    EXPECT_EQ(static_cast<DesktopPanel *>(shell->rail())->boxRect().width(), 232);
    EXPECT_EQ(shell->entries()[4]->badgeCount(), 3);
    EXPECT_EQ(shell->entries()[5]->badgeCount(), 120);
    EXPECT_EQ(shell->entries()[0]->badgeCount(), 0);
    EXPECT_EQ(shell->versionText(), QStringLiteral("Version --"));
    // The value brings its own leading space, and the line must still show a single space after
    // the word.
    services->versionText = QStringLiteral(" 1.4.0");
    EXPECT_EQ(shell->versionText(), QStringLiteral("Version 1.4.0"));
    // The rail's captions (the version line and the title above the
    // entries) read in the rail's own face, not a fallback family.
    const QList<FinancialText *> texts = shell->rail()->findChildren<FinancialText *>();
    // The version line is found by the text it shows; its parent then picks out the captions that
    // sit beside it from the other texts in the rail.
    const auto version = std::ranges::find(texts, shell->versionText(), &FinancialText::shownText);
    ASSERT_NE(version, texts.end());
    int captions = 0;
    for (FinancialText *text : texts) {
        if (text->parentWidget() != (*version)->parentWidget())
            continue;
        ++captions;
        // QFontInfo gives the family really used, where font() would give the one asked for and
        // hide a fallback.
        EXPECT_EQ(QFontInfo(text->font()).family().toStdString(), QFontInfo(shell->rail()->font()).family().toStdString());
    }
    // Without this count the loop could match too few texts and still pass.
    EXPECT_EQ(captions, 2);
    QTest::mouseClick(shell->signOutEntry(), Qt::LeftButton);
    EXPECT_EQ(services->signOuts, 1);
    // Signing out is an action, not a destination, so the click must not leave the entry selected.
    EXPECT_FALSE(shell->signOutEntry()->isSelected());
    view->resize(1300, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(static_cast<DesktopPanel *>(shell->rail())->boxRect().width(), 196);
}

} // namespace
} // namespace tavrin
