/*
 * Checks that an error toast goes to the registered notice at once, or is tried again after a
 * delay when none is registered. A virtual clock drives that delay, so the tests step time by
 * exact amounts and never wait. A recording notice keeps what was shown, and captured log lines
 * reveal a toast that was given up.
 */
#include "app/utils/function_util/show_error_tip_toast.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/notice/app_notice.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Stores text and duration as one string, so a single comparison covers both.
class RecordingNotice final : public AppNotice {
public:
    void showNotice(const QString &text, std::chrono::milliseconds duration) override
    {
        shown << QStringLiteral("%1 for %2").arg(text).arg(duration.count());
    }
    QStringList shown;
};

class ShowErrorTipToastTest : public ::testing::Test {
protected:
    // The container outlives the test, and a notice left in it would break the tests that start
    // without one.
    void TearDown() override { DependencyContainer::instance().remove<AppNotice>({}, true); }

    std::shared_ptr<RecordingNotice> registerNotice()
    {
        auto notice = std::make_shared<RecordingNotice>();
        DependencyContainer::instance().put<AppNotice>(notice);
        return notice;
    }
    // One turn of the event loop, and the next frame.
    static void nextTurn() { QCoreApplication::sendPostedEvents(); }
    void nextFrame() { clock.advanceBy(kToastRetryDelay); }

    VirtualClock clock;
    // Declared after the clock it refers to, so it is destroyed first.
    Clock::Override useClock{clock};
    test::LogCapture logs;
};

TEST_F(ShowErrorTipToastTest, ShowsAtOnceThroughTheRegisteredNoticeWithItsDuration)
{
    const auto notice = registerNotice();
    showErrorTipToast(QStringLiteral("Network error"), 3000ms);
    showErrorTipToast(QStringLiteral("Copied"));
    EXPECT_EQ(notice->shown, QStringList({QStringLiteral("Network error for 3000"),
                                          QStringLiteral("Copied for %1").arg(kDefaultToastDuration.count())}));
}

TEST_F(ShowErrorTipToastTest, BeforeTheHostExistsItIsShownAfterTheNextFrame)
{
    showErrorTipToast(QStringLiteral("Signed out"), 3000ms);
    const auto notice = registerNotice();
    nextTurn();
    // Stops one millisecond short of the delay; the last millisecond below must bring the toast.
    clock.advanceBy(kToastRetryDelay - 1ms);
    EXPECT_TRUE(notice->shown.isEmpty());
    clock.advanceBy(1ms);
    EXPECT_EQ(notice->shown, QStringList({QStringLiteral("Signed out for 3000")}));
    EXPECT_TRUE(test::LogCapture::lines().isEmpty());
}

TEST_F(ShowErrorTipToastTest, ASecondFailureIsLoggedAndNeverTriedAgain)
{
    showErrorTipToast(QStringLiteral("Signed out"));
    // The second attempt still finds no notice, so the toast is dropped and its text goes to the
    // log.
    nextFrame();
    ASSERT_EQ(test::LogCapture::lines().size(), 1);
    EXPECT_TRUE(test::LogCapture::lines().first().contains(QStringLiteral("Signed out")));
    // A host now, and more turns: the dropped toast stays dropped, while a
    // new one (the barrier) still goes through.
    const auto notice = registerNotice();
    nextFrame();
    nextFrame();
    showErrorTipToast(QStringLiteral("Barrier"));
    nextFrame();
    EXPECT_EQ(notice->shown, QStringList({QStringLiteral("Barrier for %1").arg(kDefaultToastDuration.count())}));
}

} // namespace
} // namespace tavrin
