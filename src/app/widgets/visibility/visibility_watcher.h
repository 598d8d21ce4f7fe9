#pragma once

#include "app/utils/clock/timer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

// Reports the fraction of a view that is on screen, each time it changes:
// the part of the view inside every ancestor's bounds, of a shown view in a
// shown window, 0 when it or an ancestor is hidden (another tab, a covered
// page). It watches the view and its ancestors for moves, resizes, shows,
// hides and new parents, and measures once at the next display frame after
// any of them, so scrolling costs one measurement a frame.
class VisibilityWatcher : public QObject {
public:
    using Report = std::function<void(double visibleFraction)>;

    VisibilityWatcher(QWidget *view, Report report);
    ~VisibilityWatcher() override;

    // The fraction last reported; none before the first report.
    std::optional<double> lastFraction() const noexcept { return last_; }
    // The fraction now, measured at once.
    static double visibleFraction(const QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchAncestors();
    void schedule();
    void measure();

    QPointer<QWidget> view_;
    Report report_;
    QList<QPointer<QWidget>> watched_;
    std::optional<double> last_;
    Timer pending_;
};

} // namespace tavrin
