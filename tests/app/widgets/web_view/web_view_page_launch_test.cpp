/*
 * Covers the mode in which WebViewPage hands its address to the desktop browser and then closes
 * itself. A recording launcher takes the place of the browser and a counter that of the back
 * navigation, so no window opens elsewhere. Time comes from a virtual clock: nothing delayed
 * happens until a test advances it, which makes the closing delay exact to the millisecond.
 */
#include "app/widgets/web_view/web_view_page.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/web_view/web_view_title_bar.h"
#include "app/widgets/media/glyph_button.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Notes each address and replies with a preset answer. An attempt is recorded even when the answer
// is false, so the list counts attempts and not successes.
class RecordingLauncher : public UrlLauncher {
public:
    explicit RecordingLauncher(bool answer) : answer(answer) {}
    QCoro::Task<bool> launch(QUrl url) override
    {
        launched << url;
        co_return answer;
    }
    // Read at each launch, so a test can change it between two attempts.
    bool answer;
    QList<QUrl> launched;
};

class WebViewPageLaunchTest : public ::testing::Test {
protected:
    std::unique_ptr<WebViewPage> open(const QString &url, bool answer = true)
    {
        // A new launcher for each call keeps the recorded addresses of one page apart from the
        // next. The backs counter is not reset and runs on through the whole test.
        launcher = std::make_shared<RecordingLauncher>(answer);
        WebViewPageServices services;
        services.sessionValues = [] { return SessionCookieValues{}; };
        services.sessionDomains = [] { return QStringList(); };
        services.launcher = launcher;
        services.back = [this] { ++backs; };
        services.supportFolder = QStringLiteral("/nonexistent");
        auto page = std::make_unique<WebViewPage>(
            WebViewPageOptions{url, false, true, true, true}, std::move(services));
        page->resize(800, 600);
        page->show();
        // Runs the work that is already due, so a launch has been made and answered by the time
        // open() returns; the closing delay is still pending.
        clock.runPending();
        return page;
    }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    std::shared_ptr<RecordingLauncher> launcher;
    int backs = 0;
};

TEST_F(WebViewPageLaunchTest, TheModeFollowsTheSessionFirst)
{
    struct Case {
        bool withSession;
        bool preferExternalBrowser;
        bool external;
    };
    // The preference counts only without a session: {true, true} stays embedded, {false, true}
    // goes outside.
    const Case cases[] = {{true, true, false}, {false, false, false}, {false, true, true}, {true, false, false}};
    for (const Case &c : cases) {
        WebViewPage page({QStringLiteral("https://example.com"), c.withSession, c.preferExternalBrowser, true, true});
        EXPECT_EQ(page.opensExternally(), c.external) << c.withSession << c.preferExternalBrowser;
    }
}

TEST_F(WebViewPageLaunchTest, ALaunchClosesThePageOnce120MsLater)
{
    const auto page = open(QStringLiteral("https://example.com/terms"));
    ASSERT_EQ(launcher->launched, QList<QUrl>{QUrl(QStringLiteral("https://example.com/terms"))});
    EXPECT_FALSE(page->state().failed());
    // One millisecond short of the delay nothing has happened; the next one completes the 120 ms.
    clock.advanceBy(119ms);
    EXPECT_EQ(backs, 0);
    clock.advanceBy(1ms);
    EXPECT_EQ(backs, 1);
    // Neither time nor another attempt closes it again or launches twice.
    page->openDesktopBrowser();
    clock.advanceBy(1s);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(launcher->launched.size(), 1);
}

TEST_F(WebViewPageLaunchTest, ClosingBeforeTheDelayGoesBackOnlyOnce)
{
    const auto page = open(QStringLiteral("https://example.com"));
    clock.advanceBy(50ms);
    // The click goes back at once, and the timer of the launch, due 70 ms later, must not go back
    // a second time.
    QTest::mouseClick(page->titleBar()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);
    clock.advanceBy(200ms);
    EXPECT_EQ(backs, 1);
}

TEST_F(WebViewPageLaunchTest, AddressesThatAreNoWebPagesShowTheFailure)
{
    struct Case {
        const char *url;
        const char *title;
    };
    // An invalid address has nothing to show and gets a fixed title, while a refused one is shown
    // as it is.
    const Case cases[] = {
        {"example.com", "Invalid URL"},
        {"", "Invalid URL"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"javascript:alert(1)", "javascript:alert(1)"},
    };
    for (const Case &c : cases) {
        const auto page = open(QString::fromLatin1(c.url));
        clock.advanceBy(1s);
        EXPECT_TRUE(launcher->launched.isEmpty()) << c.url;
        EXPECT_TRUE(page->state().failed()) << c.url;
        EXPECT_EQ(page->state().title(), QString::fromLatin1(c.title)) << c.url;
        // The address is turned down before the launcher is asked, so this does not count as an
        // attempt.
        EXPECT_FALSE(page->state().launchAttempted()) << c.url;
        EXPECT_EQ(backs, 0) << c.url;
    }
}

TEST_F(WebViewPageLaunchTest, ARefusedLaunchCanBeTriedAgain)
{
    const auto page = open(QStringLiteral("//example.com/help"), false);
    EXPECT_TRUE(page->state().failed());
    EXPECT_EQ(page->state().title(), QStringLiteral("https://example.com/help"));
    auto *retry = page->findChild<QAbstractButton *>(QStringLiteral("webViewPageRetry"));
    ASSERT_NE(retry, nullptr);
    // The same launcher now agrees, so the retry succeeds: two attempts in all, and one step back
    // after the delay.
    launcher->answer = true;
    QTest::mouseClick(retry, Qt::LeftButton);
    clock.advanceBy(120ms);
    EXPECT_EQ(launcher->launched.size(), 2);
    EXPECT_EQ(backs, 1);
}

} // namespace
} // namespace tavrin
