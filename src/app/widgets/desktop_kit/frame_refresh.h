#pragma once

#include "app/utils/clock/display_frames.h"
#include "app/utils/clock/timer.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace tavrin {

// A view's refresh at the next display frame of the clock, however often
// it is asked for within the frame, and not while the view is hidden: a
// hidden view refreshes once when it shows again. Views that follow a live
// feed (many notifications a second) draw once a frame with it.
class FrameRefresh final : public QObject {
public:
    FrameRefresh(QWidget &view, std::function<void()> refresh);

    void request();
    // Views that refresh together at each change of one feed take phases
    // (see FadePhase): a request waits for the next fade frame of the
    // view's phase, at most a fade's stride, instead of the next frame.
    void setFadePhase(std::optional<FadePhase> phase) { phase_ = phase; }
    // A refresh asked for is due at the next frame.
    bool pending() const { return nextFrame_.isActive() || stale_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run();

    QWidget &view_;
    std::function<void()> refresh_;
    Timer nextFrame_;
    bool stale_ = false;
    std::optional<FadePhase> phase_;
};

} // namespace tavrin
