/*
 * Stores the latest quote pair and, separately from it, turns a given price into display text.
 */
#include "app/trading_rules/trade_quote_prices.h"

#include "app/utils/format/decimal_text.h"

#include <utility>

namespace tavrin {

void TradeQuotePrices::updateQuote(std::optional<Decimal> ask, std::optional<Decimal> bid)
{
    ask_ = std::move(ask);
    bid_ = std::move(bid);
}

QString TradeQuotePrices::format(const std::optional<Decimal> &price, std::optional<int> decimals)
{
    // The presence test comes first, since reading an empty optional is undefined.
    if (!price || price->sign() <= 0)
        return QStringLiteral("\u2014");
    return decimals ? decimalFixedText(*price, *decimals) : price->toString();
}

} // namespace tavrin
