#include "app/widgets/desktop_kit/frame_refresh.h"

#include "app/utils/clock/virtual_clock.h"

#include "support/clock_steps.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// A view that follows a feed: each refresh takes the newest value and asks
// for a repaint. Its paints are counted by display frame.
class FeedView final : public QWidget {
public:
    FeedView() : refresh_(new FrameRefresh(*this, [this] { refreshed(); })) { resize(120, 40); }

    void setFadePhase(std::optional<FadePhase> phase) { refresh_->setFadePhase(phase); }

    void push(int value)
    {
        latest = value;
        refresh_->request();
    }

    int latest = 0;
    int shown = 0;
    int refreshes = 0;
    std::vector<quint64> refreshFrames;
    std::map<quint64, int> paintsByFrame;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paintsByFrame[Clock::current().displayFrame()];
        return QWidget::event(event);
    }

private:
    void refreshed()
    {
        ++refreshes;
        refreshFrames.push_back(Clock::current().displayFrame());
        shown = latest;
        update();
    }

    FrameRefresh *refresh_;
};

class FrameRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.show();
        QCoreApplication::processEvents();
        clock.advanceBy(50ms);
        test::settlePaints(3);
        view.paintsByFrame.clear();
    }

    VirtualClock clock;
    Clock::Override current{clock};
    FeedView view;
};

// A push every millisecond for five frames: the view never refreshes inside
// a push, and refreshes and paints on the beats, once a frame, with the
// value newest at each.
TEST_F(FrameRefreshTest, ABurstPaintsOnceAFrameOnTheBeatWithTheNewestValue)
{
    const quint64 firstFrame = clock.displayFrame();
    for (int value = 1; value <= 80; ++value) {
        const int before = view.refreshes;
        view.push(value);
        EXPECT_EQ(view.refreshes, before) << "refreshed inside push " << value;
        clock.advanceBy(1ms);
        test::settlePaints();
        if (view.refreshes > before) {
            EXPECT_EQ(view.shown, value) << "a beat showed an older value";
        }
    }
    clock.advanceBy(16ms);
    test::settlePaints();

    const quint64 frames = clock.displayFrame() - firstFrame;
    EXPECT_GE(frames, 5u);
    EXPECT_LE(view.refreshes, int(frames));
    EXPECT_GE(view.refreshes, 5);
    EXPECT_EQ(view.shown, 80);
    EXPECT_FALSE(view.paintsByFrame.empty());
    for (const auto &[frame, paints] : view.paintsByFrame)
        EXPECT_EQ(paints, 1) << "frame " << frame;
}

// Hidden, the view does not refresh however often it is asked; shown again,
// it refreshes once at once. A frame asked for before it hid adds no second
// refresh of the same values.
TEST_F(FrameRefreshTest, AHiddenViewRefreshesOnceWhenItShowsAgain)
{
    view.hide();
    for (int value = 1; value <= 10; ++value) {
        view.push(value);
        clock.advanceBy(4ms);
    }
    EXPECT_EQ(view.refreshes, 0);
    view.show();
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_EQ(view.shown, 10);
    clock.advanceBy(48ms);
    EXPECT_EQ(view.refreshes, 1);

    view.push(11);
    view.hide();
    view.push(12);
    view.show();
    EXPECT_EQ(view.refreshes, 2);
    EXPECT_EQ(view.shown, 12);
    clock.advanceBy(48ms);
    EXPECT_EQ(view.refreshes, 2);
}

// Views fed together, given the phases after a fade's own frame, refresh
// each on its phase's frames only, never two on one frame, the newest value
// at most a fade's stride after it came.
TEST_F(FrameRefreshTest, ViewsOfTheFadesPhasesRefreshEachOnItsOwnFrames)
{
    view.hide();
    const quint64 stride = DisplayFrames::strideOf(FramePace::fade);
    std::vector<std::unique_ptr<FeedView>> views;
    for (quint64 phase = 1; phase < stride; ++phase) {
        views.push_back(std::make_unique<FeedView>());
        views.back()->setFadePhase(FadePhase{phase});
        views.back()->show();
    }
    QCoreApplication::processEvents();
    // A push of all every 7 ms for a second, the values checked each 50 ms.
    std::map<quint64, int> refreshesByFrame;
    for (int value = 1; value <= 143; ++value) {
        for (const auto &fed : views)
            fed->push(value);
        clock.advanceBy(7ms);
        if (value % 7 != 0)
            continue;
        for (const auto &fed : views) {
            EXPECT_GE(fed->shown, value - 9) << "a view fell behind by more than a stride";
        }
    }
    clock.advanceBy(64ms);
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i]->shown, 143);
        EXPECT_GE(views[i]->refreshes, 14);
        for (const quint64 frame : views[i]->refreshFrames) {
            EXPECT_EQ(frame % stride, i + 1) << "frame " << frame;
            ++refreshesByFrame[frame];
        }
    }
    for (const auto &[frame, refreshes] : refreshesByFrame)
        EXPECT_EQ(refreshes, 1) << "frame " << frame;
}

} // namespace
} // namespace tavrin
