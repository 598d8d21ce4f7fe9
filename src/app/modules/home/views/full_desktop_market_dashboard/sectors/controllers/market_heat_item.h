#pragma once

#include "app/data/model/market/feed_volume.h"
#include "app/dataSdk/models/market/ticker_list_item_dto.h"
#include "app/utils/decimal/decimal.h"

#include <QString>

#include <optional>

namespace tavrin {

struct MarketQuoteItem;

// The two measures a heat map can size its tiles by (source texts; the
// buttons show their translations).
namespace heatMetric {
inline const QString marketValue = QStringLiteral("市值");
inline const QString volume = QStringLiteral("交易量");
} // namespace heatMetric

// One instrument of the heat map. Volumes are sizes on screen, not money,
// so they are plain floating-point numbers.
struct MarketHeatItem {
    QString ticker;
    QString name;
    std::optional<QString> logo;
    Decimal percent;
    double volume = 0;
    double quoteVolume = 0;

    static MarketHeatItem fromDto(const TickerListItemDTO &item);
    // The quote's percent and volumes; a volume without a quantity keeps
    // the volume held.
    void update(const MarketQuoteItem &quote);
    // A quote's volume and turnover, read with thousands commas; one
    // without a quantity keeps its value held.
    void takeVolumes(const FeedVolume &volumeRead, const FeedVolume &quoteVolumeRead);
    // No market value reaches the client: by market value every tile
    // weighs 1; by volume the volume when above zero, else 1.
    double weightFor(const QString &metric) const;
};

} // namespace tavrin
