/*
 * Draws a small count label that sizes itself to its text. sizeHint() is the base of the geometry:
 * setText() and a style change resize the widget to it, and cornerRadius() derives the corners
 * from it. The bottom kLift rows belong to the shadow, so the body is that much shorter than the
 * widget.
 */
#include "app/widgets/badge/badge_label.h"

#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/kit_colors.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr int kPaddingX = 4;
constexpr int kPaddingY = 2;
constexpr double kFontSize = 9;
constexpr double kRectangleRadius = 9;
// Room under the body for its lift (elevation 2).
constexpr int kLift = 2;

} // namespace

BadgeLabel::BadgeLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void BadgeLabel::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    resize(sizeHint());
    update();
}

QFont BadgeLabel::labelFont() const
{
    TextStyle style = TextSchemeExtension::labelSmallTextStyle(this);
    style.fontSize = kFontSize;
    style.fontWeight = 700;
    return style.toFont();
}

// The rectangle's radius is capped at half the body height, as a larger one would not fit: a body
// 13 high gets 6.5, not 9.
double BadgeLabel::cornerRadius() const
{
    const QSize body = sizeHint() - QSize(0, kLift);
    return isCircle() ? body.height() / 2.0 : std::min(kRectangleRadius, body.height() / 2.0);
}

// The body is 9 + 2 * 2 = 13 high and at least as wide. A digit 5 wide gives a circle of 13 and a
// hint of 13 by 15; two digits 11 wide give 19 by 15.
QSize BadgeLabel::sizeHint() const
{
    // Line height 1.0: the text is as tall as its font size.
    const int textHeight = int(std::lround(kFontSize));
    const int bodyHeight = textHeight + 2 * kPaddingY;
    const int bodyWidth = std::max(QFontMetrics(labelFont()).horizontalAdvance(text_) + 2 * kPaddingX, bodyHeight);
    // A circle grows in both directions with its label.
    return QSize(bodyWidth, (isCircle() ? bodyWidth : bodyHeight) + kLift);
}

void BadgeLabel::paintEvent(QPaintEvent *)
{
    // The body follows the real size while the radius follows the hint, so the shape is right only
    // at the hinted size.
    const QRectF body(0, 0, width(), height() - kLift);
    const double radius = cornerRadius();
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor lift = QColor::fromRgba(kitColors(this).badgeLift);
    // Paints the farthest copy first and faintest: alpha 22 at offset 2, then 44 at offset 1. The
    // body then covers all but the lower edge.
    for (int step = kLift; step > 0; --step) {
        lift.setAlpha(22 * (kLift - step + 1));
        painter.fillPath(shape.translated(0, step), lift);
    }
    painter.fillPath(shape, ColorSchemeExtension::primaryColor(this));
    painter.setFont(labelFont());
    painter.setPen(ColorSchemeExtension::onPrimaryColor(this));
    painter.drawText(body, Qt::AlignCenter | Qt::TextSingleLine, text_);
}

void BadgeLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        resize(sizeHint());
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
