/*
 * Formats prices and changes as text and picks their colours, all from the arguments alone.
 */
#include "app/modules/market/view_models/real_time_price_texts.h"

#include "app/utils/format/decimal_text.h"

#include <QColor>

namespace tavrin {

QString RealTimePriceTexts::signedTwoDecimals(const Decimal &value)
{
    return signedFixed(value, 2);
}

QString RealTimePriceTexts::signedFixed(const Decimal &value, int decimals)
{
    // The sign is read before rounding, so 0.001 with two decimals gives "+0.00".
    return (value.sign() > 0 ? QStringLiteral("+") : QString()) + decimalFixedText(value, decimals);
}

QString RealTimePriceTexts::rateText(const Decimal &rate)
{
    return signedTwoDecimals(rate) + u'%';
}

QString RealTimePriceTexts::priceText(const Decimal &price, bool fixedDecimals, int decimals)
{
    return fixedDecimals ? decimalFixedText(price, decimals) : price.toString();
}

std::optional<QRgb> RealTimePriceTexts::directionColor(const Decimal &value)
{
    // Zero takes the default and yields no colour, which leaves the choice to the caller.
    switch (value.sign()) {
    case 1: return riseColor;
    case -1: return fallColor;
    default: return std::nullopt;
    }
}

QRgb RealTimePriceTexts::lightened(QRgb color)
{
    const QColor base = QColor::fromRgba(color);
    // Adding 0.5 before the cut rounds to nearest: channel 100 gives 100 + 54.25 + 0.5 = 154.75,
    // so 154.
    const auto blend = [](int channel) { return int(channel + (255 - channel) * 0.35 + 0.5); };
    return qRgba(blend(base.red()), blend(base.green()), blend(base.blue()), base.alpha());
}

} // namespace tavrin
