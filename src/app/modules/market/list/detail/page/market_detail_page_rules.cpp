/*
 * Decides what the detail page shows from an instrument's market and figures: its titles, badge
 * and glyphs, the choice between summary card and info row, and the statistics. The functions keep
 * no state, so the same input gives both layouts the same answer.
 */
#include "app/modules/market/list/detail/page/market_detail_page_rules.h"

#include "app/modules/market/list/detail/desktop/detail_value_texts.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/key_text.h"

namespace tavrin {

bool isStockFamily(MarketType market)
{
    // An empty base never equals stock, so a market without a base belongs to the family only when
    // it is stock itself.
    return market == MarketType::stock || baseType(market) == MarketType::stock;
}

bool usesSummaryCard(MarketType market)
{
    return !isStockFamily(market) || market == MarketType::stock;
}

QString detailTitle(MarketType market, const MarketListItem &item)
{
    return market == MarketType::crypto ? item.name : item.ticker;
}

QString detailSubtitle(MarketType market, const MarketListItem &item)
{
    return market == MarketType::crypto ? item.ticker : item.name;
}

std::optional<std::pair<QString, QString>> forexPairGlyphs(MarketType market, const QString &logo)
{
    if (market != MarketType::forex)
        return std::nullopt;
    const QStringList parts = logo.split(u',');
    // An empty logo splits into one empty part and so gives none; with three parts, "a,b,c", the
    // first two are taken.
    if (parts.size() < 2)
        return std::nullopt;
    return std::pair{parts[0], parts[1]};
}

QString detailMarketBadge(MarketType market)
{
    // A market without a base is its own family and shows its own key.
    return value(baseType(market).value_or(market)).toString().toUpper();
}

bool detailCanTrade(bool canOrder, const Decimal &nowPrice, bool marketOpen)
{
    return canOrder && !nowPrice.isZero() && marketOpen;
}

QList<DetailMetric> detailMetrics(const DetailMetricInputs &inputs, bool withPrices)
{
    const bool crypto = inputs.market == MarketType::crypto;
    // The order here is the order shown. Crypto differs in two entries: its volume label carries
    // the item's name, and its notional comes from the detail's number instead of the prepared
    // text.
    QList<DetailMetric> metrics{
        {keyText(QStringLiteral("marketPage_open")), noneValue(inputs.detail.open)},
        {keyText(QStringLiteral("marketPage_close")), noneValue(inputs.detail.close)},
        {keyText(QStringLiteral("marketPage_max24")), noneValueFormDouble(inputs.high24h)},
        {keyText(QStringLiteral("marketPage_min24")), noneValueFormDouble(inputs.low24h)},
        {crypto ? keyText(QStringLiteral("marketPage_qty24"), {{QStringLiteral("value"), inputs.itemName}})
                : keyText(QStringLiteral("marketPage_qty")),
         detailVolumeText(inputs.detail.volume)},
        {keyText(QStringLiteral("marketPage_notional")),
         crypto ? noneValue(Decimal::fromInt64(inputs.detail.number)) : inputs.notionalText},
    };
    if (withPrices) {
        metrics.append({keyText(QStringLiteral("marketPage_bidPrice")), inputs.bidText});
        metrics.append({keyText(QStringLiteral("marketPage_askPrice")), inputs.askText});
    }
    return metrics;
}

} // namespace tavrin
