/*
 * Fills a watchlist row from a ticker list item, with a fallback for each absent field, and
 * formats its figures.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/stock_quote.h"

#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

StockQuote StockQuote::fromDto(const TickerListItemDTO &item, MarketType market)
{
    StockQuote quote;
    quote.ticker = item.ticker.value_or(QString());
    // Falls back to the symbol, then to the ticker, which therefore has to be set first.
    quote.name = item.name.value_or(item.symbol.value_or(quote.ticker));
    quote.logo = item.logo.value_or(QString());
    quote.price = item.ask.value_or(Decimal());
    quote.percent = item.percent.value_or(Decimal());
    quote.pricePrecision = item.pricePrecision.value_or(2);
    quote.market = market;
    return quote;
}

QString StockQuote::formattedPrice() const
{
    // Clamped as a 64-bit value, so the cast to int cannot overflow.
    return decimalFixedText(price, int(std::clamp<qint64>(pricePrecision, 0, 8)));
}

QString StockQuote::formattedPercent() const
{
    return (percent.sign() > 0 ? QStringLiteral("+") : QString()) + decimalFixedText(percent, 2) + u'%';
}

} // namespace tavrin
