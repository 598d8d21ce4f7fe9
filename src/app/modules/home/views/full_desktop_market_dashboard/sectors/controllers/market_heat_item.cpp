/*
 * Builds a heat-map item from a list answer, folds later quotes into it and gives the weight that
 * sizes its tile.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/market_heat_item.h"

#include "app/data/model/market/market_quote_item.h"

namespace tavrin {

namespace {

// The volume's quantity (thousands commas allowed) as a tile weight, or
// the held value when it has none.
double weightOf(const FeedVolume &volume, double held)
{
    return volume.groupedQuantity() ? volume.groupedDrawnLength() : held;
}

} // namespace

MarketHeatItem MarketHeatItem::fromDto(const TickerListItemDTO &item)
{
    // Both volumes start at 0, so the item weighs 1 until a quote brings a volume above zero.
    MarketHeatItem heat;
    heat.ticker = item.ticker.value_or(QString());
    // Falls back from name to symbol to ticker only when a value is absent; a name that is present
    // but empty is kept.
    heat.name = item.name ? *item.name : item.symbol ? *item.symbol : heat.ticker;
    heat.logo = item.logo;
    heat.percent = item.percent.value_or(Decimal());
    return heat;
}

void MarketHeatItem::update(const MarketQuoteItem &quote)
{
    percent = quote.percent;
    takeVolumes(quote.volume, quote.quoteVolume);
}

void MarketHeatItem::takeVolumes(const FeedVolume &volumeRead, const FeedVolume &quoteVolumeRead)
{
    volume = weightOf(volumeRead, volume);
    quoteVolume = weightOf(quoteVolumeRead, quoteVolume);
}

double MarketHeatItem::weightFor(const QString &metric) const
{
    // Any metric other than market value counts as volume. A volume of 0.4 stays 0.4, while 0
    // becomes 1.
    if (metric == heatMetric::marketValue)
        return 1;
    return volume > 0 ? volume : 1;
}

} // namespace tavrin
