/*
 * Draws a selectable chip whose colours follow a single fade position, 0 for unselected and 1 for
 * selected. setSelected flips the state at once and starts the fade; each step asks for a repaint,
 * and paintEvent takes its colours from fillColor and textColor, which blend by the current
 * position. Theme colours are read on each call, so a style change needs only a repaint.
 */
#include "app/modules/home/widgets/standard_shell/market_tab_chip.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

namespace {

// Blends each channel linearly, alpha included. From alpha 0.05 to an opaque colour, halfway gives
// 0.05 + 0.95 * 0.5 = 0.525.
QColor mix(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

MarketTabChip::MarketTabChip(const QString &label, bool selected, Look look, QWidget *parent)
    : QAbstractButton(parent), selected_(selected), look_(look)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("marketTabChip"));
    fade_.setEasing(QEasingCurve::OutCubic);
    fade_.setDuration(std::chrono::milliseconds(look_.fadeMs));
    // Puts the fade at its end position, so a chip created selected appears filled without
    // animating.
    fade_.standAt(selected ? 1.0 : 0.0);
    fade_.onStep([this](double) { update(); });
}

void MarketTabChip::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    // Starting from the current value rather than from 0 or 1 avoids a colour jump when the
    // selection flips back in mid-fade.
    fade_.start(fade_.value(), selected ? 1.0 : 0.0);
}

QColor MarketTabChip::fillColor() const
{
    QColor neutral = ColorSchemeExtension::onSurfaceColor(this);
    neutral.setAlphaF(look_.neutralFillStrong ? 0.08f : 0.05f);
    return mix(neutral, ColorSchemeExtension::primaryColor(this), fade_.value());
}

QColor MarketTabChip::textColor() const
{
    return mix(ColorSchemeExtension::onSurfaceColor(this), ColorSchemeExtension::onPrimaryColor(this),
               fade_.value());
}

// Used for both measuring and painting; a different font in either place would make the text miss
// the width reserved by sizeHint.
QFont MarketTabChip::labelFont() const
{
    QFont f = font();
    f.setPixelSize(qRound(look_.fontSize));
    f.setWeight(QFont::Weight(look_.fontWeight));
    return f;
}

// A 40 px label with the default look gives 40 + 2 * 16 = 72 px by 34 px. minHeight counts only
// when it exceeds height.
QSize MarketTabChip::sizeHint() const
{
    const int width = QFontMetrics(labelFont()).horizontalAdvance(text()) + 2 * look_.sidePadding;
    return {width, std::max(look_.height, look_.minHeight)};
}

void MarketTabChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius is capped at half the box height: a 34 px chip gets 14, a 24 px chip gets 23 / 2
    // = 11.5 and so fully round ends.
    painter.drawRoundedRect(box, std::min(14.0, box.height() / 2), std::min(14.0, box.height() / 2));
    painter.setFont(labelFont());
    painter.setPen(textColor());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void MarketTabChip::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace tavrin
