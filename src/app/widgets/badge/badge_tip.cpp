/*
 * Wraps a child view and keeps a count badge on its top end corner. overhang() turns negative
 * offsets into margins, which sizeHint() adds around the child and place() takes off again, so the
 * two must agree. Without a child, place() does nothing.
 */
#include "app/widgets/badge/badge_tip.h"

#include "app/widgets/badge/badge_label.h"

#include <QEvent>

#include <algorithm>

namespace tavrin {

BadgeTip::BadgeTip(QWidget *child, int count, BadgePosition position, QWidget *parent)
    : QWidget(parent), child_(child), badge_(new BadgeLabel(this)), position_(position)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (child_) {
        child_->setParent(this);
        // The child was parented after the badge was made and would otherwise cover it.
        badge_->raise();
    }
    setCount(count);
}

QWidget *BadgeTip::badge() const { return badge_; }

QString BadgeTip::labelText(int count)
{
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

void BadgeTip::setCount(int count)
{
    // The text is set before place(), which reads the badge's size hint.
    count_ = count;
    badge_->setText(labelText(count));
    badge_->setVisible(count > 0);
    badge_->raise();
    place();
}

QMargins BadgeTip::overhang() const
{
    const int top = std::max(0, -position_.top);
    const int end = std::max(0, -position_.end);
    return isRightToLeft() ? QMargins(end, top, 0, 0) : QMargins(0, top, end, 0);
}

QSize BadgeTip::sizeHint() const
{
    const QMargins room = overhang();
    // A child of fixed size may give no size hint.
    const QSize child = child_ ? child_->sizeHint().expandedTo(child_->minimumSize()) : QSize(0, 0);
    return child.grownBy(room);
}

void BadgeTip::place()
{
    if (!child_)
        return;
    child_->setGeometry(rect().marginsRemoved(overhang()));
    const QRect child = child_->geometry();
    const QSize size = badge_->sizeHint();
    // right() is the last pixel inside, hence the + 1. With the default offsets, a child of 24 by
    // 24 sits at (0, 8) in a tip of 34 by 32, and a badge 13 wide starts at 24 + 10 - 13 = 21,
    // ending at the tip's edge.
    const int x = isRightToLeft() ? child.left() + position_.end : child.right() + 1 - position_.end - size.width();
    badge_->setGeometry(x, child.top() + position_.top, size.width(), size.height());
}

void BadgeTip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void BadgeTip::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutDirectionChange)
        place();
    QWidget::changeEvent(event);
}

} // namespace tavrin
