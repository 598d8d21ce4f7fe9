/*
 * Measures and paints one segment from the look, text style and icon its owner sets.
 * contentWidth() serves both sizeHint() and paintEvent(), so the room asked for matches what is
 * drawn. Setters that affect the size tell the layout, and those that affect the look ask for a
 * repaint.
 */
#include "app/widgets/other/segment_button.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tavrin {

SegmentButton::SegmentButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void SegmentButton::setLook(QColor fill, QColor border, QColor content)
{
    fill_ = fill;
    border_ = border;
    content_ = content;
    update();
}

void SegmentButton::setTextStyle(const TextStyle &style)
{
    style_ = style;
    // Measuring and painting both read font(), so the style has to reach the widget's font.
    setFont(style.toFont());
    updateGeometry();
    update();
}

void SegmentButton::setIconPainter(IconPainter painter)
{
    icon_ = std::move(painter);
    updateGeometry();
    update();
}

void SegmentButton::setPreferredSize(QSize size)
{
    preferred_ = size;
    updateGeometry();
}

int SegmentButton::contentWidth() const
{
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    // With an icon, a 50 pixel text needs 50 + 16 + 6 = 72; with the paddings sizeHint() then asks
    // for 92 instead of 78.
    return textWidth + (icon_ ? iconSize + iconGap : 0);
}

QSize SegmentButton::sizeHint() const
{
    // A longer translation widens the segment instead of being cut.
    return {std::max(preferred_.width(), contentWidth() + 2 * paddingX), preferred_.height()};
}

QSize SegmentButton::minimumSizeHint() const { return sizeHint(); }

void SegmentButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the 1 pixel border covers whole pixels and stays inside the
    // widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // At a height of 30 the pill is 29 high, and the corner is held to 14.5.
    const double corner = std::min<double>(radius, pill.height() / 2);
    painter.setPen(border_.isValid() ? QPen(border_, 1) : QPen(Qt::NoPen));
    painter.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(pill, corner, corner);

    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    double x = (width() - contentWidth()) / 2.0;
    if (icon_) {
        icon_(painter, QRectF(x, (height() - iconSize) / 2.0, iconSize, iconSize), content_);
        x += iconSize + iconGap;
    }
    painter.setFont(font());
    painter.setPen(content_);
    // The extra pixel leaves room where the rounded text width falls short.
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace tavrin
