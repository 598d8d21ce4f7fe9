/*
 * Builds a list row from the server's answer, then overwrites its figures from each live quote;
 * name, logo and precision stay from the answer.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_live_quote.h"

#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

MarketLiveQuote MarketLiveQuote::fromDto(const TickerListItemDTO &item)
{
    MarketLiveQuote quote;
    quote.ticker = item.ticker.value_or(QString());
    // The fallback looks at presence: an empty name that was sent is kept.
    quote.name = item.name.value_or(item.symbol.value_or(item.ticker.value_or(QString())));
    quote.logo = item.logo;
    quote.price = item.ask ? item.ask : item.bid;
    quote.change = item.change;
    quote.percent = item.percent;
    quote.bid = item.bid;
    quote.ask = item.ask;
    quote.pricePrecision = item.pricePrecision.value_or(2);
    return quote;
}

void MarketLiveQuote::update(const MarketQuoteItem &quote)
{
    // With an ask of 0 and a bid of 1.2 the price is 1.2.
    price = quote.ask.sign() > 0 ? quote.ask : quote.bid;
    change = quote.change;
    percent = quote.percent;
    bid = quote.bid;
    ask = quote.ask;
}

bool MarketLiveQuote::rising() const { return change.value_or(Decimal()).sign() >= 0; }

QString MarketLiveQuote::format(const std::optional<Decimal> &value, const QString &suffix) const
{
    // The suffix is dropped too, so a missing percent reads as a bare dash.
    if (!value)
        return QStringLiteral("\u2014");
    return decimalFixedText(*value, int(std::clamp<qint64>(pricePrecision, 0, 8))) + suffix;
}

} // namespace tavrin
