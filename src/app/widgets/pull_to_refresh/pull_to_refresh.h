#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/pull_to_refresh/pull_refresh_gesture.h"

#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>

class QMouseEvent;
class QAbstractScrollArea;
class QWheelEvent;

namespace tavrin {

// Pull-to-refresh on a scroll area (a scrolled widget or a list view): dragging its content down with the
// mouse while it is at its top, or scrolling on past its top with a wheel
// or touchpad, shows a spinner over the top; a pull past the threshold runs
// `refresh` once, and the spinner stays until that is done. Taps on the
// rows still reach them; a drag that became a pull does not end in one.
class PullToRefresh : public QObject {
public:
    using Refresh = std::function<QCoro::Task<void>()>;

    // A refresh that starts a reload it does not wait for, so the pull
    // ends at once.
    static Refresh atOnce(std::function<void()> start);

    PullToRefresh(QAbstractScrollArea *area, Refresh refresh);
    PullToRefresh(QAbstractScrollArea *area, ProgressRing::Look look, Refresh refresh);
    ~PullToRefresh() override;

    const PullRefreshGesture &gesture() const { return gesture_; }
    ProgressRing *indicator() const { return indicator_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Seen {
        int type = 0;
        quint64 timestamp = 0;
        QPointF global;
        QPointF delta;
        friend bool operator==(const Seen &, const Seen &) = default;
    };

    void watch(QObject *object);
    bool isFresh(const Seen &seen);
    bool atTop() const;
    bool onMouse(QMouseEvent &event);
    void onWheel(QWheelEvent &event);
    bool finishPull();
    void startRefresh();
    void runRefresh();
    void showIndicator();

    QPointer<QAbstractScrollArea> area_;
    Refresh refresh_;
    PullRefreshGesture gesture_;
    ProgressRing *indicator_;
    double lastY_ = 0;
    Seen last_;
    Timer quiet_;
    AliveToken alive_;
};

} // namespace tavrin
