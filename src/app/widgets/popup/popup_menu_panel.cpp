/*
 * Lays the entries out in lines on a painted bubble, places it above or below an anchor and tells
 * the controller how it was closed. Placing arranges the entries twice, because the side the arrow
 * is on shifts them. Hiding ends in hideEvent, where closingOnPurpose_ tells a choice or a back
 * key from a press outside, so that flag must be set before hide is called.
 */
#include "app/widgets/popup/popup_menu_panel.h"

#include "app/utils/popup/popup_menu_controller.h"
#include "app/widgets/popup/popup_menu_entry.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin {

PopupMenuPanel::PopupMenuPanel(const QList<ItemModel> &items, PopupMenuController &controller,
                               const QString &fontFamily)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), items_(items),
      controller_(controller)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QFont font = this->font();
    font.setFamily(fontFamily);
    setFont(font);
    for (int i = 0; i < items_.size(); ++i) {
        auto *entry = new PopupMenuEntry(items_.at(i), PopupEntryCorners::of(i, int(items_.size())), this);
        // The index stays valid because items_ does not change after construction.
        connect(entry, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        entries_.append(entry);
    }
}

// Fills lines from the left and starts a new one when the next entry would pass the limit. With a
// limit of 120, three entries of 50 by 57 put the third at 0, 57 below the first, and the result
// is 100 by 114. The arrow's strip is not part of that size.
QSize PopupMenuPanel::arrange(int widest)
{
    const int top = arrowBelow_ ? 0 : arrowSize;
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    int used = 0;
    for (PopupMenuEntry *entry : std::as_const(entries_)) {
        const QSize size = entry->sizeHint();
        if (x > 0 && x + size.width() > widest) {
            x = 0;
            y += lineHeight;
            lineHeight = 0;
        }
        entry->setGeometry(x, top + y, size.width(), size.height());
        x += size.width();
        used = std::max(used, x);
        lineHeight = std::max(lineHeight, size.height());
    }
    return {used, y + lineHeight};
}

void PopupMenuPanel::showAt(const QRect &anchor, const QRect &screen)
{
    place(anchor, screen);
    // Dismissing a menu that is already hidden brings no hide event and leaves the flag set; it is
    // cleared here so that the next outside press is noticed.
    closingOnPurpose_ = false;
    show();
}

void PopupMenuPanel::place(const QRect &anchor, const QRect &screen)
{
    const int widest = std::max(1, screen.width() - 2 * margin);
    // Try above first; the arrow then points down at the anchor.
    arrowBelow_ = true;
    QSize surface = arrange(widest);
    const int total = surface.height() + arrowSize;
    // With the screen's top at 0 and a total of 67, an anchor at 80 leaves 13, at least the margin
    // of 10, so the menu goes above; an anchor at 70 leaves 3 and it goes below.
    arrowBelow_ = anchor.top() - total >= screen.top() + margin;
    surface = arrange(widest);
    // QRect's right is the last pixel inside, hence the + 1. The max keeps the upper bound from
    // falling under the lower one, which std::clamp does not allow; a surface that is too wide
    // starts at the left margin.
    const int x = std::clamp(anchor.center().x() - surface.width() / 2, screen.left() + margin,
                             std::max(screen.left() + margin, screen.right() + 1 - margin - surface.width()));
    const int y = arrowBelow_ ? anchor.top() - total : anchor.bottom() + 1;
    // Keeps the arrow's base off the rounded corners: its tip stays at least 15 from either side.
    arrowX_ = std::clamp(anchor.center().x() - x, radius + arrowSize / 2, surface.width() - radius - arrowSize / 2);
    setGeometry(x, y, surface.width(), total);
}

void PopupMenuPanel::dismiss()
{
    closingOnPurpose_ = true;
    controller_.hideMenu();
    hide();
}

void PopupMenuPanel::choose(int index)
{
    // The action may remove the message and so this menu's owner: the
    // menu is closed before it runs and nothing here is touched after.
    const auto action = items_.at(index).action;
    closingOnPurpose_ = true;
    hide();
    controller_.choose(action);
}

void PopupMenuPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PopupMenuPanel::hideEvent(QHideEvent *event)
{
    // Closed by the window system: a press outside the menu.
    const bool outside = !closingOnPurpose_;
    // Raised while the controller is told, so that a hide set off by that call does not count as
    // another outside press.
    closingOnPurpose_ = true;
    if (outside)
        controller_.closeByOutsidePress();
    closingOnPurpose_ = false;
    QWidget::hideEvent(event);
}

void PopupMenuPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int top = arrowBelow_ ? 0 : arrowSize;
    const QRectF surface(0, top, width(), height() - arrowSize);
    QPainterPath shape;
    shape.addRoundedRect(surface, radius, radius);
    QPainterPath arrow;
    const double half = arrowSize / 2.0;
    if (arrowBelow_) {
        arrow.moveTo(arrowX_ - half, surface.bottom());
        arrow.lineTo(arrowX_, height());
        arrow.lineTo(arrowX_ + half, surface.bottom());
    } else {
        arrow.moveTo(arrowX_ - half, top);
        arrow.lineTo(arrowX_, 0);
        arrow.lineTo(arrowX_ + half, top);
    }
    arrow.closeSubpath();
    // One united outline leaves no antialiased seam between the surface and the arrow.
    painter.fillPath(shape.united(arrow), QColor::fromRgba(fill));
}

} // namespace tavrin
