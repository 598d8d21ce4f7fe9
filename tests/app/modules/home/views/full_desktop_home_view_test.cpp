/*
 * Drives the full desktop home view with key chords and mouse clicks in a shown window, using fake
 * destination bodies, and checks which page, toolbar and shortcuts result. A fake body mounts
 * itself on its workspace key when it is shown, and the view takes the toolbar from the mounted
 * body on a later frame. Time is virtual, so that frame comes when the clock is run, which press()
 * does after its key. The slot lambdas write into counters of the fixture, which tell how often
 * search was opened and the community built. Window control, shortcut and display settings are
 * reached through statics, so changes to them are undone before a test ends.
 */
#include "app/modules/home/views/full_desktop_home_view.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/desktop_application_shortcuts.h"
#include "app/modules/home/views/desktop_store_scope.h"
#include "app/modules/home/views/full_desktop_top_navigation.h"
#include "app/modules/home/widgets/community/full_desktop_community_dashboard.h"
#include "app/routes/route_result.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/desktop/desktop_display_settings.h"
#include "app/utils/desktop/desktop_window_controller.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/toast/snack_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

// A destination body that mounts itself on its key and offers a toolbar
// named after it.
class FakeWorkspace final : public QWidget, public WorkspaceToolbarProvider {
public:
    // Mounts when it is first shown, as a docking workspace does after its
    // first build.
    FakeWorkspace(QString name, FullDesktopWorkspaceKey &key) : name_(std::move(name)), key_(key)
    {
        setObjectName(name_);
    }
    // The key belongs to the view and is held here by reference, so it must outlive this body.
    // Unmounting keeps it from pointing at a destroyed widget.
    ~FakeWorkspace() override { key_.unmount(this); }
    QWidget *buildToolbar(QWidget *parent) override
    {
        auto *toolbar = new QLabel(name_, parent);
        // The suffix lets toolbarName() tell a toolbar from the body that built it: body "market"
        // gives "marketToolbar".
        toolbar->setObjectName(name_ + QStringLiteral("Toolbar"));
        return toolbar;
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        // Mounting on show, not in the constructor, means that a body built but not yet shown
        // offers no toolbar. A body that returns after another page was current mounts again.
        key_.mount(this);
    }

private:
    QString name_;
    FullDesktopWorkspaceKey &key_;
};

DestinationBodyFactory fake(const char *name)
{
    // The lambda keeps the bare pointer, so name must outlive the factory; string literals do. The
    // parent is ignored, and the body gets its place when the view adds it.
    return [name](const DestinationWorkspace &, FullDesktopWorkspaceKey &key, QWidget *) -> QWidget * {
        return new FakeWorkspace(QString::fromLatin1(name), key);
    };
}

class FullDesktopHomeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the static controller before the view is built, so that no window control from an
        // earlier test can answer the full screen command.
        DesktopWindowController::resetForTesting();
        FullDesktopHomeSlots homeSlots;
        homeSlots.trade = fake("trade");
        homeSlots.market = fake("market");
        homeSlots.notifications = fake("notices");
        homeSlots.communityWorkspace = [this](const DestinationWorkspace &workspace, FullDesktopWorkspaceKey &key,
                                          QWidget *) -> QWidget * {
            ++communityBuilds;
            // Recorded so that a test can check which workspace definition reached the factory.
            communityWorkspaceId = workspace.definition.id();
            return new FakeWorkspace(QStringLiteral("community"), key);
        };
        homeSlots.newsPage = [](QWidget *parent) {
            auto *news = new QLabel(QStringLiteral("news"), parent);
            news->setObjectName(QStringLiteral("news"));
            return news;
        };
        homeSlots.openSearch = [this](QWidget *) -> QCoro::Task<void> {
            ++searches;
            // The local copy lives in the coroutine frame and keeps the awaited result alive
            // during the wait. It shares its completion with searchClosed, so completing the
            // fixture's member ends the search.
            const RouteResult closed = searchClosed;
            co_await closed;
        };
        // The window is the parent and owns the view; the fixture's pointers to view and field are
        // borrowed.
        view = new FullDesktopHomeView(std::move(homeSlots), {}, &window);
        field = new QLineEdit(&window);
        auto *column = new QVBoxLayout(&window);
        // The field is a sibling of the view, which gives the tests a focus target and a font
        // outside the workbench.
        column->addWidget(field);
        column->addWidget(view);
        window.resize(1280, 800);
        window.show();
        window.activateWindow();
        // Delivers the show events, so the first body mounts, but leaves the virtual clock alone:
        // the toolbar is still pending when a test body starts.
        QCoreApplication::processEvents();
    }

    void TearDown() override { DesktopWindowController::resetForTesting(); }

    QString toolbarName() const
    {
        // No toolbar reads as an empty string, which the tests compare with QString().
        QWidget *toolbar = view->topNavigation()->toolbar();
        return toolbar ? toolbar->objectName() : QString();
    }
    QString pageName() const { return view->pages()->currentWidget()->objectName(); }
    // A chord pressed with the focus on the workbench.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier, QWidget *target = nullptr)
    {
        QTest::keyClick(target ? target : view->topNavigation(), key, modifiers);
        // Runs the work that the key left on the virtual clock, so the new toolbar is in place
        // when press() returns.
        clock.runPending();
    }

    // Order matters from here to the window: members are destroyed in reverse, so the window and
    // the view in it go while the clock override and the store scope still stand.
    test::DesktopStoreScope storeScope;
    VirtualClock clock;
    Clock::Override useClock{clock};
    QWidget window;
    FullDesktopHomeView *view = nullptr;
    QLineEdit *field = nullptr;
    RouteResult searchClosed;
    int searches = 0;
    int communityBuilds = 0;
    QString communityWorkspaceId;
};

TEST_F(FullDesktopHomeViewTest, StartsOnTradeAndShowsItsToolbarAfterTheFirstFrame)
{
    EXPECT_EQ(view->topNavigation()->activeId(), QStringLiteral("trade"));
    // ASSERT stops the test here if the count is wrong, since the next line indexes into the list.
    ASSERT_EQ(view->topNavigation()->tabs().size(), 6);
    EXPECT_EQ(view->topNavigation()->tabs()[0]->text(), fullDesktopText(QStringLiteral("交易")));
    EXPECT_EQ(toolbarName(), QString());
    clock.runPending();
    EXPECT_EQ(toolbarName(), QStringLiteral("tradeToolbar"));
}

TEST_F(FullDesktopHomeViewTest, ADashboardThatChangesItsToolbarIsShownAgainAfterTheFrame)
{
    press(Qt::Key_4);
    FullDesktopWorkspaceKey &assets = view->workspaceKey(FullDesktopToolbarSource::assets);
    // The assets page is current, but nothing has mounted on its key, so even after the frame
    // there is no toolbar.
    EXPECT_EQ(toolbarName(), QString());
    // A parentless body on the stack. It is destroyed at the end of the test, before the fixture's
    // view, so its unmount still finds a live key.
    FakeWorkspace section(QStringLiteral("assetsSection"), assets);
    section.show();
    assets.notifyToolbarChanged();
    // The notification only schedules the change; the old state stays until the clock runs.
    EXPECT_EQ(toolbarName(), QString());
    clock.runPending();
    EXPECT_EQ(toolbarName(), QStringLiteral("assetsSectionToolbar"));
}

TEST_F(FullDesktopHomeViewTest, PageChordsSwitchDestinationsAndNewsHasNoToolbar)
{
    press(Qt::Key_5);
    EXPECT_EQ(view->state().activeDestination(), QStringLiteral("news"));
    // News sits inside the current page rather than being it, so it is looked up as a descendant
    // and not through pageName().
    ASSERT_NE(view->pages()->currentWidget()->findChild<QLabel *>(QStringLiteral("news")), nullptr);
    EXPECT_EQ(toolbarName(), QString());
    press(Qt::Key_2);
    EXPECT_EQ(pageName(), QStringLiteral("market"));
    EXPECT_EQ(toolbarName(), QStringLiteral("marketToolbar"));
}

TEST_F(FullDesktopHomeViewTest, NotificationsToggleOverTheActiveDestinationWithTheirOwnToolbar)
{
    press(Qt::Key_2);
    press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pageName(), QStringLiteral("notices"));
    EXPECT_EQ(toolbarName(), QStringLiteral("noticesToolbar"));
    // Notifications cover the page without becoming the active destination, which is how the
    // second chord finds its way back to market.
    EXPECT_EQ(view->topNavigation()->activeId(), QStringLiteral("market"));
    press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pageName(), QStringLiteral("market"));
    EXPECT_EQ(toolbarName(), QStringLiteral("marketToolbar"));
    press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    // Choosing the destination that is already active still closes the notifications over it.
    press(Qt::Key_2);
    EXPECT_FALSE(view->state().notificationsOpen());
    EXPECT_EQ(pageName(), QStringLiteral("market"));
}

TEST_F(FullDesktopHomeViewTest, SearchOpensOnceWhilePressedTwice)
{
    press(Qt::Key_K);
    press(Qt::Key_K);
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(view->isOpeningSearch());
    // Until this point the first search is pending and the second chord was dropped. Completion
    // resumes the waiting coroutine, which clears the opening flag and lets the next chord search
    // again.
    searchClosed.complete(QVariant());
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->isOpeningSearch());
    press(Qt::Key_K);
    EXPECT_EQ(searches, 2);
}

TEST_F(FullDesktopHomeViewTest, InATextFieldOnlyControlChordsFireAndNoneWhileComposing)
{
    press(Qt::Key_2);
    field->setFocus();
    int fieldKeys = 0;
    struct Counter : QObject {
        int *count;
        explicit Counter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            // Counts F11 presses that reach a field. Returning false below passes the event on, so
            // the filter observes without changing the outcome.
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F11)
                ++*count;
            return false;
        }
    } counter(&fieldKeys);
    field->installEventFilter(&counter);
    // The field is outside the workbench: its keys are not the workbench's.
    press(Qt::Key_1, Qt::ControlModifier, field);
    EXPECT_EQ(view->state().activeDestination(), QStringLiteral("market"));

    // A field inside the workbench, on the bar that stays shown.
    auto *inner = new QLineEdit(view->topNavigation());
    inner->show();
    inner->setFocus();
    inner->installEventFilter(&counter);
    // F11 has no Control, so inside a text field it goes to the field. The missing snack bar shows
    // that the command did not run, as without a window control it would have raised one.
    press(Qt::Key_F11, Qt::NoModifier, inner);
    EXPECT_EQ(fieldKeys, 1);
    EXPECT_FALSE(view->isTogglingFullScreen());
    EXPECT_EQ(SnackBar::of(&window), nullptr);
    press(Qt::Key_1, Qt::ControlModifier, inner);
    EXPECT_EQ(view->state().activeDestination(), QStringLiteral("trade"));

    // A non-empty preedit text puts the field into composition, and from then on even Control
    // chords are held back.
    QInputMethodEvent composing(QStringLiteral("ni"), {});
    QApplication::sendEvent(inner, &composing);
    EXPECT_EQ(QApplication::focusWidget(), inner);
    EXPECT_TRUE(view->shortcuts()->currentContext().composing);
    press(Qt::Key_2, Qt::ControlModifier, inner);
    EXPECT_EQ(view->state().activeDestination(), QStringLiteral("trade"));
    // A default event has an empty preedit, so sending it with a commit string ends the
    // composition and the same chord works again.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你"));
    QApplication::sendEvent(inner, &commit);
    press(Qt::Key_2, Qt::ControlModifier, inner);
    EXPECT_EQ(view->state().activeDestination(), QStringLiteral("market"));
}

TEST_F(FullDesktopHomeViewTest, FullScreenWithoutAWindowControlGivesTheRestartAdvice)
{
    // Takes the focus off any text field, so that plain F11 counts as a shortcut.
    view->setFocus();
    press(Qt::Key_F11, Qt::NoModifier);
    QCoreApplication::processEvents();
    ASSERT_NE(SnackBar::of(&window), nullptr);
    EXPECT_EQ(SnackBar::of(&window)->currentText(), fullDesktopText(QStringLiteral("请完全退出并重新启动应用后再试")));
    EXPECT_FALSE(view->isTogglingFullScreen());
}

TEST_F(FullDesktopHomeViewTest, NoShortcutFiresWhileSuspendedOrUnderADialog)
{
    DesktopShortcutSettings::instance().suspend();
    press(Qt::Key_2);
    // Resumed before the check, since the settings instance is shared and a lasting suspension
    // would silence later tests.
    DesktopShortcutSettings::instance().resume();
    EXPECT_EQ(view->state().activeDestination(), QStringLiteral("trade"));

    FullDesktopDialogSpec spec{.title = QStringLiteral("标题"), .confirmLabel = QStringLiteral("确认")};
    auto dialog = FullDesktopDialog<int>(spec, [] { return 1; }).open(view);
    press(Qt::Key_2);
    EXPECT_EQ(view->state().activeDestination(), QStringLiteral("trade"));
    FullDesktopDialogRoute::topOf(&window)->reject();
    // Rejecting yields no value, so the task gives nullopt and not the 1 of the confirm callback.
    EXPECT_EQ(test::runTask(std::move(dialog)), std::nullopt);
    press(Qt::Key_2);
    EXPECT_EQ(view->state().activeDestination(), QStringLiteral("market"));
}

TEST_F(FullDesktopHomeViewTest, TheCommunityIsBuiltAtItsFirstSelectionAndKept)
{
    FullDesktopCommunityDashboard *community = view->communityDashboard();
    EXPECT_FALSE(community->isOpened());
    EXPECT_EQ(community->buildToolbar(nullptr), nullptr);
    QTest::mouseClick(view->topNavigation()->tabs()[5], Qt::LeftButton);
    EXPECT_TRUE(community->isOpened());
    EXPECT_EQ(communityWorkspaceId, QStringLiteral("tavrin-desk.community.v1"));
    clock.runPending();
    EXPECT_EQ(toolbarName(), QStringLiteral("communityToolbar"));
    QWidget *body = community->body();
    // Tab 1 is market and tab 5 the community; leaving and returning must give the same body
    // pointer and no second factory call.
    QTest::mouseClick(view->topNavigation()->tabs()[1], Qt::LeftButton);
    QTest::mouseClick(view->topNavigation()->tabs()[5], Qt::LeftButton);
    EXPECT_EQ(community->body(), body);
    EXPECT_EQ(communityBuilds, 1);
}

TEST_F(FullDesktopHomeViewTest, TheDesktopTextScaleScalesTheWorkbenchTextAndLeavesTheRestAlone)
{
    auto *body = new QLabel(QStringLiteral("body"), view->pages()->widget(0));
    QFont own = body->font();
    own.setPixelSize(10);
    body->setFont(own);
    const QFont outside = field->font();
    const auto tabPixels = [this] { return view->topNavigation()->tabs()[0]->font().pixelSize(); };
    EXPECT_EQ(tabPixels(), 13);
    test::runTask(DesktopDisplaySettings::setTextScale(1.5));
    // 13 * 1.5 = 19.5, rounded to 20; the label's own 10 becomes exactly 15.
    EXPECT_EQ(tabPixels(), 20);
    EXPECT_EQ(body->font().pixelSize(), 15);
    EXPECT_EQ(field->font(), outside);
    // Restyling keeps the scale; 1 gives back the own sizes.
    press(Qt::Key_2);
    // The scale applies to the own size of 13; applied again to the scaled 20 it would give 30.
    EXPECT_EQ(tabPixels(), 20);
    test::runTask(DesktopDisplaySettings::setTextScale(1.0));
    EXPECT_EQ(tabPixels(), 13);
    EXPECT_EQ(body->font().pixelSize(), 10);
}

} // namespace
} // namespace tavrin
