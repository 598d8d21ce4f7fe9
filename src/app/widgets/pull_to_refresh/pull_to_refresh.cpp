#include "app/widgets/pull_to_refresh/pull_to_refresh.h"

#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <exception>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

// A drag shorter than this is still a tap.
constexpr double tapSlop = 8;
// How far one wheel notch pulls.
constexpr double notchPull = 40;
// A wheel pull that stops short of the threshold is dropped after this.
constexpr auto wheelQuiet = 300ms;
constexpr double indicatorTop = 8;

QCoro::Task<void> started(std::function<void()> start)
{
    start();
    co_return;
}

} // namespace

PullToRefresh::Refresh PullToRefresh::atOnce(std::function<void()> start)
{
    return [start = std::move(start)] { return started(start); };
}

PullToRefresh::PullToRefresh(QAbstractScrollArea *area, Refresh refresh)
    : PullToRefresh(area, ProgressRing::Look{}, std::move(refresh))
{
}

PullToRefresh::PullToRefresh(QAbstractScrollArea *area, ProgressRing::Look look, Refresh refresh)
    : QObject(area), area_(area), refresh_(std::move(refresh)), indicator_(new ProgressRing(look, area))
{
    indicator_->setObjectName(QStringLiteral("pull-refresh-indicator"));
    indicator_->hide();
    watch(area->viewport());
}

PullToRefresh::~PullToRefresh() = default;

void PullToRefresh::watch(QObject *object)
{
    // Rows come and go with the list: every widget under the viewport is
    // watched, also those added later.
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject *child : object->children())
        watch(child);
}

bool PullToRefresh::isFresh(const Seen &seen)
{
    // An event that a row leaves to its parents passes each watched widget
    // on its way up: it counts once.
    if (seen == last_)
        return false;
    last_ = seen;
    return true;
}

bool PullToRefresh::atTop() const
{
    const QScrollBar *bar = area_->verticalScrollBar();
    return bar->value() <= bar->minimum();
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    switch (event->type()) {
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto &mouse = static_cast<QMouseEvent &>(*event);
        if (area_ && isFresh({int(event->type()), mouse.timestamp(), mouse.globalPosition(), {}}))
            return onMouse(mouse);
        break;
    }
    case QEvent::Wheel: {
        auto &wheel = static_cast<QWheelEvent &>(*event);
        if (area_ && isFresh({int(event->type()), wheel.timestamp(), wheel.globalPosition(),
                              QPointF(wheel.pixelDelta().y(), wheel.angleDelta().y())}))
            onWheel(wheel);
        break;
    }
    default:
        break;
    }
    return false;
}

bool PullToRefresh::onMouse(QMouseEvent &event)
{
    const double y = event.globalPosition().y();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (event.button() == Qt::LeftButton) {
            gesture_.begin(atTop());
            lastY_ = y;
        }
        return false;
    case QEvent::MouseMove:
        if (!gesture_.isPulling() || !(event.buttons() & Qt::LeftButton))
            return false;
        gesture_.moveBy(y - lastY_);
        lastY_ = y;
        showIndicator();
        return false;
    default: {
        if (event.button() != Qt::LeftButton || !gesture_.isPulling())
            return false;
        // A drag that became a pull is not a tap on the row under it.
        const bool pulled = gesture_.distance() > tapSlop;
        finishPull();
        return pulled;
    }
    }
}

void PullToRefresh::onWheel(QWheelEvent &event)
{
    const double delta = event.pixelDelta().isNull() ? event.angleDelta().y() / 120.0 * notchPull
                                                     : double(event.pixelDelta().y());
    switch (event.phase()) {
    case Qt::ScrollBegin:
        gesture_.begin(atTop());
        return;
    case Qt::ScrollUpdate:
        gesture_.moveBy(delta);
        showIndicator();
        return;
    case Qt::ScrollEnd:
    case Qt::ScrollMomentum:
        if (gesture_.isPulling())
            finishPull();
        return;
    case Qt::NoScrollPhase:
        break;
    }
    // A wheel has no end: a pull past the threshold refreshes at once, a
    // shorter one is dropped when the wheel goes quiet.
    if (!gesture_.isPulling()) {
        if (delta <= 0)
            return;
        gesture_.begin(atTop());
    }
    gesture_.moveBy(delta);
    if (gesture_.isPastThreshold()) {
        quiet_.cancel();
        finishPull();
        return;
    }
    showIndicator();
    quiet_ = Clock::current().singleShot(wheelQuiet, [this] {
        gesture_.cancel();
        showIndicator();
    });
}

bool PullToRefresh::finishPull()
{
    const bool starts = gesture_.release();
    if (starts)
        startRefresh();
    showIndicator();
    return starts;
}

void PullToRefresh::startRefresh()
{
    // The refresh replaces the rows, and the event that ended the pull may
    // still be on its way to one of them: it starts once that is over.
    QMetaObject::invokeMethod(this, [this] { runRefresh(); }, Qt::QueuedConnection);
}

void PullToRefresh::runRefresh()
{
    auto run = [](AliveToken::Watch alive, PullToRefresh *self, QCoro::Task<void> work) -> QCoro::Task<void> {
        std::exception_ptr failure;
        try {
            co_await std::move(work);
        } catch (...) {
            failure = std::current_exception();
        }
        // A failed refresh ends the pull all the same; the failure is logged.
        if (!alive.expired()) {
            self->gesture_.finishRefresh();
            self->showIndicator();
        }
        if (failure)
            std::rethrow_exception(failure);
    };
    startDetached(run(alive_.watch(), this, refresh_()), QStringLiteral("pull to refresh"));
}

void PullToRefresh::showIndicator()
{
    const bool shown = gesture_.isRefreshing() || (gesture_.isPulling() && gesture_.distance() > tapSlop);
    if (!shown || !area_) {
        indicator_->hide();
        return;
    }
    // It comes down with the pull and rests at the top while refreshing.
    const double travel = gesture_.isRefreshing()
                              ? 1.0
                              : std::min(1.0, gesture_.distance() / PullRefreshGesture::threshold);
    const QRect viewport = area_->viewport()->geometry();
    const int x = viewport.center().x() - indicator_->width() / 2;
    const int y = viewport.top() + int(-indicator_->height() + (indicator_->height() + indicatorTop) * travel);
    indicator_->move(x, y);
    indicator_->raise();
    indicator_->show();
}

} // namespace tavrin
