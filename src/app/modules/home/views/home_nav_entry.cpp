/*
 * Runs the selection, badge and click behaviour that navigation entries share. A selection change
 * restyles the subclass at once, then a repeating clock timer moves the fill's progress, which
 * painting uses as its opacity. A hidden entry skips the fade.
 */
#include "app/modules/home/views/home_nav_entry.h"

#include "app/utils/clock/clock.h"
#include "app/widgets/badge/badge_tip.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/desktop_role_colors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tavrin {

HomeNavEntry::HomeNavEntry(DesktopDestination destination, double radius, bool shadow, QWidget *parent)
    : QWidget(parent), destination_(std::move(destination)), radius_(radius), shadow_(shadow)
{
    setCursor(Qt::PointingHandCursor);
}

// Until this has run, a count that is set is dropped and the count reads 0.
BadgeTip *HomeNavEntry::makeBadge(QWidget *icon, int top, int end)
{
    badge_ = new BadgeTip(icon, 0, BadgePosition{top, end}, this);
    return badge_;
}

void HomeNavEntry::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    // Stored before restyle, so that the subclass sees the new selection.
    selected_ = selected;
    restyle();
    if (!isVisible()) {
        // Nothing to see fade: take the end at once.
        fade_.cancel();
        progress_ = selected_ ? 1 : 0;
        update();
        return;
    }
    // Starting from the current progress keeps a reversal smooth: deselected at 0.5, the fill goes
    // from 0.5 to 0 without a jump, over the full duration.
    fadeFrom_ = progress_;
    fadeStartMs_ = Clock::current().nowMs();
    fade_ = Clock::current().repeating(std::chrono::milliseconds(16), [this] { step(); });
}

void HomeNavEntry::step()
{
    // Progress follows elapsed time, not the number of ticks: 110 of 220 ms gives t = 0.5. The
    // clamp keeps a late last tick from overshooting the target.
    const double t = std::clamp(double(Clock::current().nowMs() - fadeStartMs_) / double(fadeDuration.count()), 0.0, 1.0);
    const double target = selected_ ? 1 : 0;
    progress_ = fadeFrom_ + (target - fadeFrom_) * t;
    if (t >= 1)
        fade_.cancel();
    update();
}

void HomeNavEntry::setBadgeCount(int count)
{
    if (badge_)
        badge_->setCount(count);
}

int HomeNavEntry::badgeCount() const { return badge_ ? badge_->count() : 0; }

void HomeNavEntry::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        restyle();
}

void HomeNavEntry::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the entry and released outside does not count as a click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void HomeNavEntry::paintEvent(QPaintEvent *)
{
    if (progress_ <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(progress_);
    BoxDecoration fill;
    fill.color = ColorSchemeExtension::primaryColor(this);
    fill.radius = radius_;
    if (shadow_)
        fill.shadow = BoxShadow{FullDesktopPalette::role(&DesktopRoleColors::navigationEntryShadow, this), QPointF(0, 3), 8};
    // The deeper bottom inset leaves room for the shadow: at height 40 the fill spans y 1 to 37,
    // or 1 to 39 without one.
    fill.paint(painter, QRectF(rect()).adjusted(2, 1, -2, shadow_ ? -3 : -1));
}

} // namespace tavrin
