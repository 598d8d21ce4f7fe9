/*
 * Replays mouse, wheel and touchpad input on a scroll area and counts how often the pull starts a
 * refresh. run() turns each step into a Qt event for the viewport, then lets the virtual clock do
 * its pending work. The refresh itself is a coroutine that waits one second on that clock, so it
 * is still running when run() returns and ends only when a test advances the time. This gap is
 * what lets the tests look at the spinner and try a second pull.
 */
#include "app/widgets/pull_to_refresh/pull_to_refresh.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/containers/progress_ring.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

// One input step on the list: a mouse press, move or release at a height,
// or a wheel step (angle) or touchpad step (pixels, with its phase).
struct Step {
    enum Kind { press, move, release, wheel, touchpad };
    Step(Kind kind, int value, Qt::ScrollPhase phase = Qt::NoScrollPhase) : kind(kind), value(value), phase(phase) {}

    Kind kind;
    int value;
    Qt::ScrollPhase phase;
};

// The scroll area, the pull and the clock are shared by all cases of a test, so a case has to end
// its refresh before the next one starts.
class PullToRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *content = new QWidget;
        // Far taller than the 300 px area, so the list can really be scrolled away from the top.
        content->setMinimumHeight(2000);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(320, 300);
        area.show();
        // Lets the layout settle, so the scroll bar has its range before a test sets it; with no
        // range, a value of 100 would be clamped to 0.
        QApplication::processEvents();
    }

    void run(const std::vector<Step> &steps)
    {
        QWidget *viewport = area.viewport();
        for (const Step &step : steps) {
            // Mouse values are offsets from y = 20, so a move to 160 lands at 180. Wheel and
            // touchpad steps leave the pointer where it is.
            const QPointF local(100, 20 + (step.kind == Step::wheel || step.kind == Step::touchpad ? 0 : step.value));
            const QPointF global = viewport->mapToGlobal(local);
            // Gives each event a later timestamp than the one before, across several runs as well.
            ++time;
            if (step.kind == Step::wheel || step.kind == Step::touchpad) {
                const bool pixels = step.kind == Step::touchpad;
                // A touchpad step carries both deltas, 40 pixels with an angle of 120, while a
                // wheel step has an angle and no pixels.
                QWheelEvent event(local, global, pixels ? QPoint(0, step.value) : QPoint(),
                                  QPoint(0, pixels ? step.value * 3 : step.value), Qt::NoButton, Qt::NoModifier,
                                  step.phase, false);
                event.setTimestamp(time);
                QApplication::sendEvent(viewport, &event);
                continue;
            }
            const QEvent::Type type = step.kind == Step::press  ? QEvent::MouseButtonPress
                                      : step.kind == Step::move ? QEvent::MouseMove
                                                                : QEvent::MouseButtonRelease;
            // Follows Qt's convention: a move names no changed button but lists the left one as
            // held, and a release names the left one and lists none.
            const Qt::MouseButton button = step.kind == Step::move ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons held = step.kind == Step::release ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
            event.setTimestamp(time);
            QApplication::sendEvent(viewport, &event);
        }
        clock.runPending();
    }

    // A refresh that takes a second of the test's clock.
    QCoro::Task<void> slowRefresh()
    {
        // Counted before the wait, so the number tells how many refreshes have started, not how
        // many have finished.
        ++refreshes;
        co_await Clock::current().delay(1s);
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    QScrollArea area;
    // Comes after the area it points to, so it is also destroyed before it. The callback touches
    // the counter only when a refresh starts, long after the counter below is initialised.
    PullToRefresh pull{&area, [this] { return slowRefresh(); }};
    int refreshes = 0;
    quint64 time = 0;
};

TEST_F(PullToRefreshTest, OnlyAPullPastTheThresholdFromTheTopRefreshesAndOnlyOnce)
{
    struct Case {
        const char *name;
        int scrolledTo;
        std::vector<Step> steps;
        int expected;
    };
    // The mouse pull is judged at the release: 120 followed by 20 starts nothing. Touchpad steps
    // add up, so 40 + 40 = 80 is enough and 30 is not. Three wheel notches are enough where one is
    // not.
    const Case cases[] = {
        {"mouse drag past the threshold", 0,
         {{Step::press, 0}, {Step::move, 40}, {Step::move, 90}, {Step::move, 160}, {Step::release, 160}}, 1},
        {"short mouse drag", 0, {{Step::press, 0}, {Step::move, 30}, {Step::release, 30}}, 0},
        {"drag back up before letting go", 0,
         {{Step::press, 0}, {Step::move, 120}, {Step::move, 20}, {Step::release, 20}}, 0},
        {"mouse drag away from the top", 100, {{Step::press, 0}, {Step::move, 160}, {Step::release, 160}}, 0},
        {"three wheel notches up at the top", 0, {{Step::wheel, 120}, {Step::wheel, 120}, {Step::wheel, 120}}, 1},
        {"one wheel notch up", 0, {{Step::wheel, 120}}, 0},
        {"touchpad overscroll past the threshold", 0,
         {{Step::touchpad, 0, Qt::ScrollBegin},
          {Step::touchpad, 40, Qt::ScrollUpdate},
          {Step::touchpad, 40, Qt::ScrollUpdate},
          {Step::touchpad, 0, Qt::ScrollEnd}},
         1},
        {"short touchpad overscroll", 0,
         {{Step::touchpad, 0, Qt::ScrollBegin}, {Step::touchpad, 30, Qt::ScrollUpdate}, {Step::touchpad, 0, Qt::ScrollEnd}},
         0},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        refreshes = 0;
        // Set for each case, as the one that starts at 100 would otherwise leave the next away
        // from the top.
        area.verticalScrollBar()->setValue(each.scrolledTo);
        run(each.steps);
        EXPECT_EQ(refreshes, each.expected);
        // run() has not moved the clock, so a refresh that started is still within its second
        // here.
        if (each.expected == 1) {
            EXPECT_TRUE(pull.indicator()->isVisible()) << "the spinner stays while the refresh runs";
        }
        // Whatever started ends before the next case, and a quiet wheel
        // drops its pull.
        clock.advanceBy(1s);
        EXPECT_FALSE(pull.gesture().isRefreshing());
        EXPECT_FALSE(pull.indicator()->isVisible());
    }
}

TEST_F(PullToRefreshTest, APullWhileARefreshRunsStartsNoOtherAndTheNextOneAfterItDoes)
{
    // The second drag falls within the first refresh and is dropped, not kept for later: after the
    // second has passed the count rises to 2, not 3.
    const std::vector<Step> drag = {{Step::press, 0}, {Step::move, 150}, {Step::release, 150}};
    run(drag);
    run(drag);
    EXPECT_EQ(refreshes, 1);
    clock.advanceBy(1s);
    run(drag);
    EXPECT_EQ(refreshes, 2);
}

} // namespace
} // namespace tavrin::test
