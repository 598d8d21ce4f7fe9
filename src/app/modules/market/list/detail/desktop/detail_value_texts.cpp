/*
 * Turns volumes, prices, signed changes, market types and tickers into texts, and a depth volume
 * into a bar length. The functions keep no state and share one dash text for values that are not
 * there. The digits come from the decimal and amount helpers; the code here picks the case and
 * adds what surrounds them.
 */
#include "app/modules/market/list/detail/desktop/detail_value_texts.h"

#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"

namespace tavrin {

namespace {

const QString noValue = QStringLiteral("--");

} // namespace

QString detailVolumeText(const FeedVolume &volume)
{
    const std::optional<Quantity> &value = volume.quantity();
    return value ? noneValue(value->decimal()) : noValue;
}

double depthVolumeToDouble(const std::optional<DepthVolume> &volume)
{
    return volume ? volume->drawnLength() : 0.0;
}

QString depthVolumeDisplayValue(const std::optional<DepthVolume> &volume)
{
    if (!volume)
        return noValue;
    if (const std::optional<Quantity> &quantity = volume->quantity())
        return amountConversionDecimal(quantity->decimal());
    // Reached only when the volume is present but its text gave no quantity.
    const QString trimmed = volume->text().trimmed();
    return trimmed.isEmpty() ? noValue : trimmed;
}

QString formatDesktopOrderBookPrice(const QString &precisionText)
{
    return precisionText == noValue ? noValue : groupThousands(precisionText);
}

QString formatPositionPrice(const Decimal &value, std::optional<int> decimals)
{
    if (value.isZero())
        return noValue;
    return groupThousands(decimals ? decimalFixedText(value, *decimals) : value.toString());
}

QString formatDesktopSignedValue(const Decimal &value, int decimals, const QString &suffix)
{
    // The sign is read from the exact value, not from the fixed text: 0.001 at two decimals gives
    // "+0.00", while a true zero gives "0.00".
    const QString sign = value.sign() > 0 ? QStringLiteral("+") : QString();
    return sign + decimalFixedText(value, decimals) + suffix;
}

QString desktopHoldingMarketKey(MarketType market)
{
    switch (baseType(market).value_or(market)) {
    case MarketType::crypto:
        return QStringLiteral("Crypto");
    case MarketType::spot:
        return QStringLiteral("Spot");
    case MarketType::forex:
        return QStringLiteral("Forex");
    case MarketType::indices:
        return QStringLiteral("Indices");
    default:
        return QStringLiteral("Stock");
    }
}

QString normalizedDesktopTicker(QStringView ticker)
{
    QString result;
    result.reserve(ticker.size());
    for (const QChar c : ticker) {
        // Only ASCII letters and digits pass, so separators, spaces and accented letters all drop
        // out.
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            result.append(c.toUpper());
    }
    return result;
}

} // namespace tavrin
