/*
 * Paints a menu button as a white icon above a white title, with a fill behind them while it is
 * hovered or pressed. The size hint and the painting use the same constants and title font, so the
 * title fits the space the hint asked for. Enter and leave events set a flag and ask for a
 * repaint, and the fill takes its outline from the corner flags given at construction.
 */
#include "app/widgets/popup/popup_menu_entry.h"
#include "app/widgets/theme/kit_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin {

namespace {

// A white copy of the icon, whatever colours it was drawn in.
QPixmap whiteIcon(const QIcon &icon, int size, qreal ratio)
{
    QPixmap pixmap = icon.pixmap(QSize(size, size), ratio);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    // SourceIn takes the colour of the fill and the alpha of the icon: clear pixels stay clear and
    // a half-opaque one becomes half-opaque white.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), Qt::white);
    return pixmap;
}

} // namespace

PopupMenuEntry::PopupMenuEntry(const ItemModel &item, PopupEntryCorners corners, QWidget *parent)
    : QAbstractButton(parent), corners_(corners)
{
    setText(item.title);
    setIcon(item.icon);
    setCursor(Qt::PointingHandCursor);
    // Without focus, a clicked entry does not draw key presses away from the panel, which closes
    // on Escape.
    setFocusPolicy(Qt::NoFocus);
}

QFont PopupMenuEntry::titleFont() const
{
    QFont font = this->font();
    font.setPixelSize(fontSize);
    return font;
}

QSize PopupMenuEntry::sizeHint() const
{
    const QFontMetrics metrics(titleFont());
    const int textWidth = metrics.horizontalAdvance(text());
    // A title 30 wide and 15 high gives 20 + 30 = 50 by 20 + 20 + 2 + 15 = 57; a title narrower
    // than the icon leaves the width at 40.
    return {2 * padding + std::max(iconSize, textWidth), 2 * padding + iconSize + iconGap + metrics.height()};
}

// Traces the outline clockwise from the top left. A rounded corner shortens the edges beside it by
// the radius and joins them with an arc; the negative sweep is clockwise in Qt. At width 50 with
// both sides rounded, the top edge runs from 10 to 40.
QPainterPath PopupMenuEntry::tapArea() const
{
    const QRectF area(rect());
    const double r = cornerRadius;
    QPainterPath path;
    path.moveTo(area.left() + (corners_.left ? r : 0), area.top());
    path.lineTo(area.right() - (corners_.right ? r : 0), area.top());
    if (corners_.right)
        path.arcTo(QRectF(area.right() - 2 * r, area.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(area.right(), area.bottom() - (corners_.right ? r : 0));
    if (corners_.right)
        path.arcTo(QRectF(area.right() - 2 * r, area.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(area.left() + (corners_.left ? r : 0), area.bottom());
    if (corners_.left)
        path.arcTo(QRectF(area.left(), area.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    path.lineTo(area.left(), area.top() + (corners_.left ? r : 0));
    if (corners_.left)
        path.arcTo(QRectF(area.left(), area.top(), 2 * r, 2 * r), 180, -90);
    path.closeSubpath();
    return path;
}

void PopupMenuEntry::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PopupMenuEntry::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PopupMenuEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || hovered_)
        painter.fillPath(tapArea(), QColor::fromRgba(isDown() ? kitColors(this).popupMenuPressed : kitColors(this).popupMenuHovered));
    const QPixmap pixmap = whiteIcon(icon(), iconSize, devicePixelRatioF());
    if (!pixmap.isNull())
        painter.drawPixmap(QRect((width() - iconSize) / 2, padding, iconSize, iconSize), pixmap);
    painter.setPen(Qt::white);
    painter.setFont(titleFont());
    const int top = padding + iconSize + iconGap;
    painter.drawText(QRect(0, top, width(), height() - top - padding), Qt::AlignHCenter | Qt::AlignTop, text());
}

} // namespace tavrin
