/*
 * Drives the community entry through a fake coordinator whose answers the test completes by hand,
 * so every stage of the flow can be held open and inspected. The fixture's slots count
 * coordinators, home widgets and navigator resets, and each new coordinator adds an answer to a
 * shared list whose last element belongs to the newest flow. Tests let the virtual clock pass the
 * first frame, complete that answer and then process events so that the waiting coroutine resumes.
 * The last test covers the dashboard that hosts the entry.
 */
#include "app/modules/home/widgets/community/community_entry.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/widgets/community/full_desktop_community_dashboard.h"
#include "app/routes/route_result.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/format/key_text.h"
#include "support/clock_steps.h"
#include "support/log_capture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace tavrin {
namespace {

// The community's answer, given by the test: true or false lets the flow
// end with it, anything else makes it fail.
class FakeCoordinator final : public CommunityEntryCoordinator {
public:
    explicit FakeCoordinator(RouteResult answer) : answer_(std::move(answer)) {}
    QCoro::Task<bool> enter(QWidget *, std::function<bool()>) override
    {
        // The coroutine awaits a local copy and does not touch the coordinator after resuming, so
        // the awaited result stays alive even if the coordinator is destroyed during the wait.
        const RouteResult answer = answer_;
        const QVariant value = co_await answer;
        // A refusal is QVariant(false), which is valid and is returned as false. Only an empty
        // QVariant() reaches the throw.
        if (!value.isValid())
            throw std::runtime_error("sign-in failed");
        co_return value.toBool();
    }

private:
    RouteResult answer_;
};

class CommunityEntryTest : public ::testing::Test {
protected:
    void SetUp() override { KeyTranslator::install(); }

    // The returned slots capture the fixture, so an entry built from them must not outlive the
    // test body.
    CommunityClientSlots withCoordinator()
    {
        CommunityClientSlots community;
        community.coordinator = [this] {
            ++coordinators;
            // The list and the coordinator hold copies of one RouteResult. Completing
            // answers.back() has to release the flow that awaits the other copy.
            answers.emplace_back();
            return std::make_unique<FakeCoordinator>(answers.back());
        };
        community.communityHome = [this](QWidget *parent) {
            ++homes;
            return new QWidget(parent);
        };
        community.resetNavigatorStack = [this] { ++resets; };
        return community;
    }

    // The first frame, then the queued resumptions.
    void settle()
    {
        test::settleClock(clock);
    }

    VirtualClock clock;
    // Declared after the clock it installs, so the override is undone before that clock is
    // destroyed.
    Clock::Override useClock{clock};
    std::vector<RouteResult> answers;
    int coordinators = 0;
    int homes = 0;
    int resets = 0;
};

TEST_F(CommunityEntryTest, WithoutACommunityTheEntryAnswersFalseAndOffersTheButton)
{
    // Empty slots still count as a started flow. It ends at once with false, which is what brings
    // up the button.
    CommunityEntry entry({});
    entry.show();
    settle();
    EXPECT_EQ(entry.flowsStarted(), 1);
    EXPECT_FALSE(entry.isEntered());
    EXPECT_FALSE(entry.isEntering());
    EXPECT_TRUE(entry.retryButton()->isVisible());
    EXPECT_EQ(entry.retryButton()->text(), keyText(QStringLiteral("Community")));
}

TEST_F(CommunityEntryTest, TheFlowStartsAfterTheFirstFrameAndAQuickSecondPressJoinsIt)
{
    CommunityEntry entry(withCoordinator());
    entry.show();
    EXPECT_EQ(resets, 1);
    // Showing the entry resets the navigator at once, but the flow itself waits for the first
    // frame, so nothing has started before settle().
    EXPECT_EQ(entry.flowsStarted(), 0);
    settle();
    EXPECT_TRUE(entry.isEntering());
    EXPECT_FALSE(entry.retryButton()->isVisible());
    // Both calls finish while the answer is still open, and the coordinator count stays at 1
    // because they do not start a flow of their own.
    test::runTask(entry.enter());
    test::runTask(entry.enter());
    EXPECT_EQ(coordinators, 1);
    answers.back().complete(QVariant(true));
    QCoreApplication::processEvents();
    EXPECT_TRUE(entry.isEntered());
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(entry.findChild<QWidget *>(QStringLiteral("communityHome"))->isVisible(), true);
}

TEST_F(CommunityEntryTest, ARefusedOrFailedEntryLeavesTheButtonWhichRunsTheWholeFlowAgain)
{
    CommunityEntry entry(withCoordinator());
    entry.show();
    settle();
    answers.back().complete(QVariant(false));
    QCoreApplication::processEvents();
    EXPECT_FALSE(entry.isEntered());
    EXPECT_TRUE(entry.retryButton()->isVisible());

    QTest::mouseClick(entry.retryButton(), Qt::LeftButton);
    // The retry does not wait for a frame: the second coordinator exists as soon as the click
    // returns, so answers.back() below is the new flow's answer.
    EXPECT_EQ(coordinators, 2);
    {
        test::LogCapture log; // the failure is reported, not swallowed
        answers.back().complete(QVariant());
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::LogCapture::lines().join(QLatin1Char('\n')).contains(QStringLiteral("sign-in failed")));
    }
    EXPECT_FALSE(entry.isEntering());
    EXPECT_TRUE(entry.retryButton()->isVisible());
    EXPECT_EQ(homes, 0);
}

TEST_F(CommunityEntryTest, AnAnswerAfterThePanelWentIsDropped)
{
    auto entry = std::make_unique<CommunityEntry>(withCoordinator());
    // The entry is never shown here, yet its flow must have started by now, since answers.back()
    // needs an element.
    settle();
    entry.reset();
    answers.back().complete(QVariant(true));
    QCoreApplication::processEvents();
    EXPECT_EQ(homes, 0);
}

TEST_F(CommunityEntryTest, TheDashboardStaysEmptyUntilOpenedAndReleasesTheCommunityHomeWhenItGoes)
{
    int releases = 0;
    CommunityClientSlots community;
    community.releaseCommunityHome = [&releases] { ++releases; };
    FullDesktopWorkspaceKey key;
    {
        // Without a docking workspace view the panel's content shows directly.
        FullDesktopCommunityDashboard dashboard(key, {}, community);
        EXPECT_EQ(dashboard.body(), nullptr);
        EXPECT_EQ(dashboard.buildToolbar(nullptr), nullptr);
        dashboard.openCommunity();
        QWidget *body = dashboard.body();
        EXPECT_NE(qobject_cast<CommunityEntry *>(body), nullptr);
        // A second opening keeps the same body, so a community already entered is not rebuilt.
        dashboard.openCommunity();
        EXPECT_EQ(dashboard.body(), body);
        EXPECT_EQ(releases, 0);
    }
    // The inner scope destroys the dashboard before this check, and the release is expected
    // exactly once.
    EXPECT_EQ(releases, 1);
}

} // namespace
} // namespace tavrin
