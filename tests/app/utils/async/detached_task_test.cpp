/*
 * Starts a coroutine that nobody awaits and moves virtual time by hand, to check that it goes on
 * by itself and that its exception ends up in the log. The coroutine notes its progress in the
 * fixture's list, which the tests compare around the one-second wait.
 */
#include "app/utils/async/detached_task.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// Holds the list by reference across the wait, so the list must outlive the coroutine; both tests
// run it to its end first.
QCoro::Task<void> stepThenMaybeFail(QStringList &steps, bool fail)
{
    steps << QStringLiteral("started");
    // Takes the fixture's clock through its override, so only advanceBy() ends this wait.
    co_await Clock::current().delay(1s);
    steps << QStringLiteral("resumed");
    if (fail)
        throw StateError(QStringLiteral("the store is closed"));
    steps << QStringLiteral("ended");
}

class DetachedTaskTest : public ::testing::Test {
protected:
    VirtualClock clock;
    const Clock::Override useClock{clock};
    const test::LogCapture log;
    QStringList steps;
};

TEST_F(DetachedTaskTest, RunsToItsFirstWaitAtOnceThenOnByItself)
{
    startDetached(stepThenMaybeFail(steps, false), QStringLiteral("wallet refresh"));
    EXPECT_EQ(steps, QStringList{QStringLiteral("started")});

    clock.advanceBy(1s);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("started"), QStringLiteral("resumed"), QStringLiteral("ended")}));
    EXPECT_TRUE(test::LogCapture::lines().isEmpty()) << test::LogCapture::lines().join(u'\n').toStdString();
}

TEST_F(DetachedTaskTest, AFailureIsLoggedWithTheNameOfTheWorkAndItsText)
{
    startDetached(stepThenMaybeFail(steps, true), QStringLiteral("wallet refresh"));
    clock.advanceBy(1s);

    EXPECT_EQ(steps, (QStringList{QStringLiteral("started"), QStringLiteral("resumed")}));
    // An assertion that ends the test, because constFirst() needs a list that is not empty.
    ASSERT_EQ(test::LogCapture::lines().size(), 1);
    const QString line = test::LogCapture::lines().constFirst();
    EXPECT_TRUE(line.contains(QLatin1String("wallet refresh failed"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QLatin1String("the store is closed"))) << line.toStdString();
}

} // namespace
} // namespace tavrin
