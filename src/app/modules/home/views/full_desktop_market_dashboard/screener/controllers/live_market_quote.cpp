/*
 * Fills a row from a list item, then overwrites its figures from live quotes while name, logo and
 * precision stay.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/screener/controllers/live_market_quote.h"

#include "app/data/model/market/market_quote_item.h"
#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

LiveMarketQuote LiveMarketQuote::fromDto(const TickerListItemDTO &item)
{
    LiveMarketQuote quote;
    quote.ticker = item.ticker.value_or(QString());
    // Falls back only when a field is absent; a present but empty name is kept.
    quote.name = item.name ? *item.name : item.symbol ? *item.symbol : quote.ticker;
    quote.logo = item.logo;
    quote.price = item.ask ? item.ask : item.bid;
    quote.change = item.change;
    quote.percent = item.percent;
    quote.bid = item.bid;
    quote.ask = item.ask;
    quote.pricePrecision = item.pricePrecision.value_or(2);
    return quote;
}

void LiveMarketQuote::update(const MarketQuoteItem &quote)
{
    // Without a positive ask the bid stands in: ask 0 and bid 1.25 give 1.25.
    price = quote.ask.sign() > 0 ? quote.ask : quote.bid;
    change = quote.change;
    percent = quote.percent;
    bid = quote.bid;
    ask = quote.ask;
}

bool LiveMarketQuote::rising() const { return change.value_or(Decimal()).sign() >= 0; }

QString LiveMarketQuote::format(const std::optional<Decimal> &value, const QString &suffix) const
{
    if (!value)
        return QStringLiteral("—");
    // Clamped before the cast, so a huge precision becomes 8 instead of being cut to an arbitrary
    // int.
    return decimalFixedText(*value, int(std::clamp<qint64>(pricePrecision, 0, 8))) + suffix;
}

} // namespace tavrin
