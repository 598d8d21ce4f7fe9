/*
 * Turns list rows and raw decimals into the display texts of the bottom bar. The two formatters
 * also serve live updates, so loaded and streamed values look the same.
 */
#include "app/modules/home/controllers/bottom_bar_quote.h"

#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

namespace {

const QString kDash = QStringLiteral("\u2014");

} // namespace

QString BottomBarQuote::formatPrice(const std::optional<Decimal> &price, const std::optional<qint64> &precision)
{
    if (!price || price->sign() <= 0)
        return kDash;
    // A precision of 12 is cut to 8, -1 is raised to 0 and an absent one gives 2.
    return decimalFixedText(*price, int(std::clamp<qint64>(precision.value_or(2), 0, 8)));
}

QString BottomBarQuote::formatPercent(const std::optional<Decimal> &percent)
{
    if (!percent)
        return kDash;
    // Only the plus is added here, since a negative number brings its own sign: 1.5 becomes
    // "+1.50%".
    return (percent->sign() >= 0 ? QStringLiteral("+") : QString()) + decimalFixedText(*percent, 2) + u'%';
}

BottomBarQuote BottomBarQuote::fromDto(const TickerListItemDTO &row, bool isIndex)
{
    const std::optional<Decimal> price = row.ask && row.ask->sign() > 0 ? row.ask : row.bid;
    BottomBarQuote quote;
    quote.ticker = row.ticker.value_or(QString());
    quote.precision = row.pricePrecision;
    quote.price = formatPrice(price, quote.precision);
    quote.percent = formatPercent(row.percent);
    // An absent change counts as zero, so the quote is "up" while its text is a dash.
    quote.isUp = row.percent.value_or(Decimal()).sign() >= 0;
    if (isIndex)
        quote.market = MarketTypeEnum::indices;
    else
        quote.market = memberOf(row.market);
    if (isIndex && row.name && !row.name->isEmpty())
        quote.name = row.name;
    return quote;
}

} // namespace tavrin
