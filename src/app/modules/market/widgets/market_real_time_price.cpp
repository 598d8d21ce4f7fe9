/*
 * Paints a quote as two right-aligned lines of text and a rate badge, all by hand in one widget.
 * setQuote() stores the quote and either triggers the flash or restyles the badge. badgeFill() and
 * badgeShadow() give the look the current state calls for, restyleBadge() starts a fade towards
 * it, and the shown variants give the mixture that paintEvent() draws. Measuring and painting
 * share the same fonts and badge size, so a change to one has to be made in the other.
 */
#include "app/modules/market/widgets/market_real_time_price.h"

#include "app/modules/market/view_models/real_time_price_texts.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

// Replaces the colour's alpha rather than multiplying it.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

MarketRealTimePrice::MarketRealTimePrice(Quote quote, QWidget *parent)
    : MarketRealTimePrice(std::move(quote), FontSizes{}, parent)
{
}

MarketRealTimePrice::MarketRealTimePrice(Quote quote, FontSizes sizes, QWidget *parent)
    : QWidget(parent), quote_(std::move(quote)), sizes_(sizes),
      fade_(FlashLatch::length, ClockTransition::easeOut(), [this] { update(); }), flash_([this] { restyleBadge(); })
{
    // Set in the body because badgeFill() reads flash_, the last member to be built. Equal ends
    // mean there is nothing to fade at first.
    fadeFrom_ = fadeTo_ = BadgeLook{badgeFill(), badgeShadow()};
}

void MarketRealTimePrice::setQuote(Quote quote)
{
    // Compared before the old quote is overwritten.
    const bool rateChanged = !(quote.rate == quote_.rate);
    quote_ = std::move(quote);
    updateGeometry();
    update();
    // With a changed rate the restyle is left to flash_, which was built with restyleBadge() as
    // its callback.
    if (rateChanged)
        flash_.trigger();
    else
        restyleBadge();
}

void MarketRealTimePrice::restyleBadge()
{
    const BadgeLook target{badgeFill(), badgeShadow()};
    // Compared with the fade's goal, not with what is shown, so a repeated call during a fade does
    // not restart it.
    if (target == fadeTo_)
        return;
    // fadeTo_ is still the look faded to last.
    fadeFrom_ = fade_.isRunning() ? BadgeLook{shownBadgeFill(), shownBadgeShadow()} : fadeTo_;
    // Replaced only after fadeFrom_ is taken, since the colours shown in mid-fade are mixed from
    // the old goal. A fade interrupted halfway thus goes on from the halfway colour without a
    // jump.
    fadeTo_ = target;
    fade_.start();
}

std::optional<QColor> MarketRealTimePrice::shownBadgeFill() const
{
    // At rest the current look, so a change of scheme shows at once.
    if (!fade_.isRunning())
        return badgeFill();
    return mixColors(fadeFrom_.fill, fadeTo_.fill, fade_.progress());
}

std::optional<QColor> MarketRealTimePrice::shownBadgeShadow() const
{
    if (!fade_.isRunning())
        return badgeShadow();
    return mixColors(fadeFrom_.shadow, fadeTo_.shadow, fade_.progress());
}

QString MarketRealTimePrice::rateText() const
{
    return RealTimePriceTexts::rateText(quote_.rate);
}

QString MarketRealTimePrice::ratePriceText() const
{
    return RealTimePriceTexts::signedFixed(quote_.ratePrice, quote_.ratePriceDecimals);
}

QColor MarketRealTimePrice::priceColor() const
{
    // The price is coloured by the rate's direction, not by its own value; without a direction it
    // takes the tertiary colour.
    if (const auto color = RealTimePriceTexts::directionColor(quote_.rate))
        return QColor::fromRgba(*color);
    return ColorSchemeExtension::tertiaryColor(this);
}

QColor MarketRealTimePrice::ratePriceColor() const
{
    if (const auto color = RealTimePriceTexts::directionColor(quote_.ratePrice))
        return QColor::fromRgba(*color);
    return ColorSchemeExtension::onSurfaceColor(this);
}

std::optional<QColor> MarketRealTimePrice::badgeFill() const
{
    const auto base = RealTimePriceTexts::directionColor(quote_.rate);
    // A flash lightens the direction's colour. A rate without a direction borrows the primary
    // colour, so a change to zero still flashes.
    if (flash_.isOn())
        return QColor::fromRgba(
            RealTimePriceTexts::lightened(base.value_or(ColorSchemeExtension::primaryColor(this).rgba())));
    if (base)
        return QColor::fromRgba(*base);
    return std::nullopt;
}

std::optional<QColor> MarketRealTimePrice::badgeShadow() const
{
    const auto base = RealTimePriceTexts::directionColor(quote_.rate);
    // Without a direction there is no shadow, even during a flash.
    if (!flash_.isOn() || !base)
        return std::nullopt;
    return faded(QColor::fromRgba(*base), 0.35);
}

QFont MarketRealTimePrice::font(double size, int weight) const
{
    QFont result = this->QWidget::font();
    // Qt wants a pixel size above zero, so a scaled size of 0.4, which rounds to 0, becomes 1.
    result.setPixelSize(std::max(1, int(std::lround(ScreenAdapter::instance().scaledFont(size)))));
    result.setWeight(QFont::Weight(weight));
    return result;
}

QSizeF MarketRealTimePrice::badgeSize() const
{
    const ScreenAdapter &screen = ScreenAdapter::instance();
    const QFontMetricsF metrics(font(sizes_.rate, 600));
    return QSizeF(metrics.horizontalAdvance(rateText()) + screen.scaledWidth(8) * 2,
                  metrics.height() + screen.scaledWidth(7) * 2);
}

QSize MarketRealTimePrice::minimumSizeHint() const
{
    return sizeHint();
}

QSize MarketRealTimePrice::sizeHint() const
{
    // Sizes and weights must match those in paintEvent().
    const QFontMetricsF price(font(sizes_.price, 700));
    const QFontMetricsF amount(font(sizes_.ratePrice, 400));
    const double column = std::max(price.horizontalAdvance(priceText()), amount.horizontalAdvance(ratePriceText()));
    const QSizeF badge = badgeSize();
    const double height = std::max(price.height() + amount.height(), badge.height());
    // Room for the flash shadow around the badge.
    return QSize(int(std::ceil(column + ScreenAdapter::instance().scaledWidth(20) + badge.width() + 10)),
                 int(std::ceil(height + 10)));
}

void MarketRealTimePrice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF badge = badgeSize();
    // The badge sits in the bottom right corner, 5 px from both edges; sizeHint() adds 10 to each
    // dimension for this, and the halo needs 4 of the 5.
    const QRectF badgeRect(width() - badge.width() - 5, height() - badge.height() - 5, badge.width(), badge.height());
    const double columnRight = badgeRect.left() - ScreenAdapter::instance().scaledWidth(20);

    const QFont priceFont = font(sizes_.price, 700);
    const QFont amountFont = font(sizes_.ratePrice, 400);
    const QFontMetricsF amountMetrics(amountFont);
    // Stacked from the bottom up: the amount ends level with the badge and the price stands
    // directly on it.
    const double amountTop = badgeRect.bottom() - amountMetrics.height();
    const double priceTop = amountTop - QFontMetricsF(priceFont).height();
    painter.setFont(priceFont);
    painter.setPen(priceColor());
    painter.drawText(QRectF(0, priceTop, columnRight, QFontMetricsF(priceFont).height()),
                     int(Qt::AlignRight | Qt::AlignVCenter), priceText());
    painter.setFont(amountFont);
    painter.setPen(ratePriceColor());
    painter.drawText(QRectF(0, amountTop, columnRight, amountMetrics.height()), int(Qt::AlignRight | Qt::AlignVCenter),
                     ratePriceText());

    // Painted before the fill, which then covers the halo's inner part.
    if (const auto shadow = shownBadgeShadow()) {
        // A soft halo: widening outlines fading out, as a blur of 8 would.
        for (int step = 4; step >= 1; --step) {
            painter.setPen(Qt::NoPen);
            // The widest outline is the faintest: a shadow alpha of 0.35 gives 0.07 at step 4 and
            // 0.175 at step 1. The outlines overlap, so the halo grows denser towards the badge.
            painter.setBrush(faded(*shadow, shadow->alphaF() / (step + 1)));
            painter.drawRoundedRect(badgeRect.adjusted(-step, -step, step, step), 6 + step, 6 + step);
        }
    }
    if (const auto fill = shownBadgeFill()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*fill);
        painter.drawRoundedRect(badgeRect, 6, 6);
    }
    painter.setFont(font(sizes_.rate, 600));
    painter.setPen(Qt::white);
    painter.drawText(badgeRect, int(Qt::AlignCenter), rateText());
}

} // namespace tavrin
