/*
 * Picks one ticker item for a symbol in three passes, by market, by ticker and then by symbol, and
 * turns it into a product or an error text. The result carries one or the other: the error is
 * empty when a product is set.
 */
#include "app/modules/home/widgets/quant_monitor/quant_live_chart_search.h"

namespace tavrin {

namespace {

bool sameText(const std::optional<QString> &text, const QString &symbol)
{
    // An absent text matches nothing, not even an empty symbol.
    return text && text->compare(symbol, Qt::CaseInsensitive) == 0;
}

// The first channel, in the declared order, of a market type code.
std::optional<MarketType> channelOf(qint64 code)
{
    for (const auto &entry : EnumTraits<MarketType>::members) {
        if (entry.marketTypeEnum && value(*entry.marketTypeEnum) == code)
            return entry.member;
    }
    return std::nullopt;
}

} // namespace

QuantLiveChartMatch QuantLiveChartMatch::of(const QList<TickerListItemDTO> &items, std::optional<MarketType> market,
                                            const QString &symbol)
{
    // A market that has no type code matches no item, so the search ends in the not-found text.
    const std::optional<MarketTypeEnum> code = market ? marketTypeEnum(*market) : std::nullopt;
    QList<TickerListItemDTO> inMarket;
    for (const TickerListItemDTO &item : items) {
        if (!market || (code && item.market == value(*code)))
            inMarket << item;
    }
    QList<TickerListItemDTO> matches;
    for (const TickerListItemDTO &item : inMarket) {
        if (sameText(item.ticker, symbol))
            matches << item;
    }
    // Symbols are compared only if no ticker matched, so one ticker match wins even when several
    // items share that symbol.
    if (matches.isEmpty()) {
        for (const TickerListItemDTO &item : inMarket) {
            if (sameText(item.symbol, symbol))
                matches << item;
        }
    }
    // Two matches are refused rather than the first being taken.
    if (matches.size() > 1)
        return {std::nullopt, QStringLiteral("请在策略参数中填写完整的产品代码")};
    if (matches.isEmpty())
        return {std::nullopt, QStringLiteral("未找到 ") + symbol + QStringLiteral(" 的行情")};
    const TickerListItemDTO &found = matches.first();
    const std::optional<MarketType> channel = found.market ? channelOf(found.market->wire()) : std::nullopt;
    // The channel comes from the item's own market code, not from the market asked for. An item
    // found by its symbol may lack a ticker, hence that check.
    if (!channel || !found.ticker || found.ticker->isEmpty())
        return {std::nullopt, QStringLiteral("该产品暂未接入实时行情")};
    return {QuantLiveChartProduct{*found.ticker, *channel, found.pricePrecision}, QString()};
}

} // namespace tavrin
