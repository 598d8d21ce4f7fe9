/*
 * Paints a column of text labels and turns pointer and key input into one of two endings, chosen
 * or dismissed. Painting and hit testing both take their rows from itemRect, so the row that is
 * drawn is the row that is hit. The mouse and the arrow keys move the same highlighted_ index,
 * where -1 means no row. The closed_ flag lets a menu report one ending and then stay silent.
 */
#include "app/widgets/select_field/select_menu.h"

#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin {

SelectMenu::SelectMenu(const QStringList &labels, QWidget *parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      labels_(labels)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QFont SelectMenu::labelFont() const { return TextSchemeExtension::labelSmallTextStyle(this).toFont(); }

// Half a radius is left above the first row and, at the hinted height, half below the last: row 2
// starts at 6 + 2 * 48 = 102.
QRect SelectMenu::itemRect(int index) const { return {0, radius / 2 + index * itemHeight, width(), itemHeight}; }

QSize SelectMenu::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    int widest = 0;
    for (const QString &label : labels_)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    return {std::max(112, widest + 2 * paddingX), int(labels_.size()) * itemHeight + radius};
}

int SelectMenu::indexAt(const QPoint &point) const
{
    for (int i = 0; i < labels_.size(); ++i) {
        if (itemRect(i).contains(point))
            return i;
    }
    return -1;
}

void SelectMenu::choose(int index)
{
    // An index of -1 ends here, so a release outside the rows or Enter with nothing highlighted
    // leaves the menu open.
    if (closed_ || index < 0 || index >= labels_.size())
        return;
    // Set before hide(), which runs hideEvent at once: with the flag still false, a choice would
    // emit dismissed as well.
    closed_ = true;
    hide();
    emit chosen(index);
}

void SelectMenu::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!closed_) {
        closed_ = true;
        emit dismissed();
    }
}

void SelectMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape: hide(); return;
    // From -1 the first Down lands on row 0; on the last row it stays there, without wrapping
    // round.
    case Qt::Key_Down: highlighted_ = std::min(int(labels_.size()) - 1, highlighted_ + 1); break;
    case Qt::Key_Up: highlighted_ = std::max(0, highlighted_ - 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: choose(highlighted_); return;
    default: QWidget::keyPressEvent(event); return;
    }
    update();
}

void SelectMenu::leaveEvent(QEvent *event)
{
    highlighted_ = -1;
    update();
    QWidget::leaveEvent(event);
}

void SelectMenu::mouseMoveEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    if (index != highlighted_) {
        highlighted_ = index;
        update();
    }
}

void SelectMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        choose(indexAt(event->position().toPoint()));
}

void SelectMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    // The half-pixel inset centres the 1-wide outline on whole pixels and keeps it from being cut
    // at the widget's edge.
    surface.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(surface, ColorSchemeExtension::surfaceColor(this));
    const QColor ink = ColorSchemeExtension::onSurfaceColor(this);
    painter.setPen(QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
    painter.drawPath(surface);
    painter.setFont(labelFont());
    for (int i = 0; i < labels_.size(); ++i) {
        const QRect item = itemRect(i);
        if (i == highlighted_)
            painter.fillRect(item, QColor::fromRgba(withOpacity(ink.rgba(), 0.08)));
        painter.setPen(ink);
        painter.drawText(item.adjusted(paddingX, 0, -paddingX, 0), Qt::AlignLeft | Qt::AlignVCenter, labels_.at(i));
    }
}

} // namespace tavrin
