#include "app/modules/market/widgets/real_time_price_card.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tavrin {

namespace {

QColor over(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    const double b = bottom.alphaF() * (1 - a);
    const double alpha = a + b;
    if (alpha <= 0)
        return QColor(Qt::transparent);
    const auto mix = [&](double t, double u) { return (t * a + u * b) / alpha; };
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())), float(alpha));
}

QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

RealTimePriceCard::RealTimePriceCard(QString label, QString value, QColor accent, QMargins padding, QWidget *parent)
    : QWidget(parent), label_(std::move(label)), value_(std::move(value)), accent_(accent), padding_(padding),
      fade_(FlashLatch::length, QEasingCurve(QEasingCurve::Linear),
            [this] {
                if (fadeRepaint_)
                    fadeRepaint_();
                else
                    update();
            }), flash_([this] {
          // Fade on from the opacity shown now towards the new one.
          fadeFrom_ = shownBackgroundOpacity();
          fadeTo_ = backgroundOpacity();
          fade_.start();
      })
{
}

double RealTimePriceCard::shownBackgroundOpacity() const
{
    if (!fade_.isRunning())
        return fadeTo_;
    return fadeFrom_ + (fadeTo_ - fadeFrom_) * fade_.progress();
}

void RealTimePriceCard::setValue(const QString &value, const QColor &accent)
{
    const bool changed = value != value_;
    value_ = value;
    accent_ = accent;
    updateGeometry();
    update();
    if (changed)
        flash_.trigger();
}

QColor RealTimePriceCard::fillColor() const
{
    if (FullDesktopPalette::isDark(this))
        return faded(accent_, shownBackgroundOpacity());
    return over(faded(accent_, shownBackgroundOpacity() * 0.6),
                faded(ColorSchemeExtension::onSurfaceContainerHigh(this), 0.88));
}

QFont RealTimePriceCard::labelFont() const
{
    TextStyle style = TextSchemeExtension::labelSmallTextStyle(this);
    style.fontWeight = 700;
    return style.toFont();
}

QFont RealTimePriceCard::valueFont() const
{
    TextStyle style = TextSchemeExtension::titleMediumTextStyle(this);
    style.fontWeight = 700;
    return style.toFont();
}

QSize RealTimePriceCard::sizeHint() const
{
    const QFontMetricsF label(labelFont());
    const QFontMetricsF value(valueFont());
    const double width = std::max(label.horizontalAdvance(label_), value.horizontalAdvance(value_));
    return QSize(int(std::ceil(width)) + padding_.left() + padding_.right() + 4,
                 int(std::ceil(label.height() + value.height() + 2)) + padding_.top() + padding_.bottom() + 4);
}

QSize RealTimePriceCard::minimumSizeHint() const
{
    return sizeHint();
}

void RealTimePriceCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -2);
    drawCachedRoundedRect(painter, card.translated(0, 1.5), 8, faded(ColorSchemeExtension::shadowColor(this), 0.08));
    drawCachedRoundedRect(painter, card, 8, fillColor(), QPen(faded(accent_, 0.6), 1));

    const QRectF content = card.adjusted(padding_.left(), padding_.top(), -padding_.right(), -padding_.bottom());
    const QFont label = labelFont();
    const QFont value = valueFont();
    const double labelHeight = QFontMetricsF(label).height();
    painter.setFont(label);
    painter.setPen(accent_);
    drawShapedLine(painter, QRectF(content.left(), content.top(), content.width(), labelHeight), label_);
    painter.setFont(value);
    painter.setPen(ColorSchemeExtension::onSurfaceColor(this));
    drawShapedLine(painter,
                   QRectF(content.left(), content.top() + labelHeight + 2, content.width(),
                          QFontMetricsF(value).height()),
                   value_);
}

} // namespace tavrin
