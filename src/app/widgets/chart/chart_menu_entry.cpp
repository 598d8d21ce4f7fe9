/*
 * Draws one menu row: a label, a check mark when it is the current entry, and a rounded highlight.
 * Measures come from the look given at construction, with the font also scaled by the text scale.
 * sizeHint() and paintEvent() count the same padding, check and gap, so a change to one must be
 * made in the other.
 */
#include "app/widgets/chart/chart_menu_entry.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/text_scale.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

namespace {

constexpr int checkGap = 8;
constexpr qreal highlightRadius = 3;
constexpr qreal lineHeight = 1.3;

} // namespace

ChartMenuEntry::ChartMenuEntry(QString label, bool current, ChartMenuEntryLook look, QWidget *parent)
    : QAbstractButton(parent), look_(look)
{
    setText(std::move(label));
    setCheckable(true);
    setChecked(current);
    setCursor(Qt::PointingHandCursor);
    // Reads text() because `label` has been moved from.
    setAccessibleName(text());
}

QFont ChartMenuEntry::labelFont() const
{
    TextStyle style = FullDesktopMenuStyle::withFont({});
    style.fontSize = look_.fontSize * textScaleOf(this);
    return style.toFont();
}

QSize ChartMenuEntry::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // Entries grow with large text.
    const int height = std::max(look_.height, int(std::ceil(labelFont().pixelSize() * lineHeight + 14)));
    // Room for the check is counted even when the entry is not checked, so labels of checked and
    // unchecked entries line up. On height, a font of 14 pixels needs ceil(14 * 1.3 + 14) = 33,
    // which wins over a look height of 30 but not over 36.
    return {metrics.horizontalAdvance(text()) + 2 * look_.horizontalPadding + look_.checkSize + checkGap, height};
}

void ChartMenuEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(4, 1, -4, -1);
    if ((look_.highlightCurrent && isChecked()) || hovered_) {
        QPainterPath shape;
        shape.addRoundedRect(box, highlightRadius, highlightRadius);
        painter.fillPath(shape, FullDesktopPalette::selected(this));
    }
    const qreal checkTop = (height() - look_.checkSize) / 2.0;
    QRectF check;
    // The highlight box is already inset by 4, so only the rest of the padding is added. With
    // padding 12, a check of 16 and a width of 150, the content runs from 12 to 138; a leading
    // check ends at 28 and the label starts at 36.
    QRectF label = box.adjusted(look_.horizontalPadding - 4, 0, -(look_.horizontalPadding - 4), 0);
    if (look_.checkLeading) {
        check = QRectF(label.left(), checkTop, look_.checkSize, look_.checkSize);
        label.setLeft(check.right() + checkGap);
    } else {
        check = QRectF(label.right() - look_.checkSize, checkTop, look_.checkSize, look_.checkSize);
        label.setRight(check.left() - checkGap);
    }
    if (isChecked())
        paintBoxIcon(painter, check, Icon::chartCheck, look_.checkColor.value_or(FullDesktopPalette::blue(this)));
    painter.setFont(labelFont());
    painter.setPen(FullDesktopPalette::text(this));
    // Measured after setFont(), so the label is cut by the metrics of the font it is drawn in.
    const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(label.width()));
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

void ChartMenuEntry::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    hovered_ = true;
    update();
}

void ChartMenuEntry::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    hovered_ = false;
    update();
}

} // namespace tavrin
