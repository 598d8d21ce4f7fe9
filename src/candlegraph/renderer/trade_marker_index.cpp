#include "candlegraph/renderer/trade_marker_index.h"

#include <cmath>

namespace tavrin {

std::optional<qint64> tradeMarkerIndex(const KLineList *candles, TradeMarkerPrice marker)
{
    if (!candles || candles->empty() || !std::isfinite(marker.price))
        return std::nullopt;
    const auto timeAt = [candles](qint64 index) { return (*candles)[static_cast<std::size_t>(index)]->time; };
    qint64 low = 0;
    qint64 high = static_cast<qint64>(candles->size()) - 1;
    if (marker.time < timeAt(low))
        return std::nullopt;
    if (marker.time > timeAt(high)) {
        // A fill inside the live bar carries a time past that bar's opening;
        // it belongs to the newest candle until the next bar would open.
        const qint64 spacing = high > 0 ? timeAt(high) - timeAt(high - 1) : 0;
        return marker.time < timeAt(high) + spacing ? std::optional<qint64>(high) : std::nullopt;
    }
    while (low < high) {
        const qint64 mid = (low + high + 1) / 2;
        if (marker.time < timeAt(mid))
            high = mid - 1;
        else
            low = mid;
    }
    return low;
}

std::optional<qint64> tradeMarkerIndexWithin(const KLineList *candles, TradeMarkerPrice marker, qint64 first,
                                             qint64 last)
{
    if (!candles || first < 0 || last < first || last >= static_cast<qint64>(candles->size()))
        return std::nullopt;
    // The candle found is the last one at or before the marker's time.
    if (marker.time < (*candles)[static_cast<std::size_t>(first)]->time)
        return std::nullopt;
    if (last + 1 < static_cast<qint64>(candles->size()) &&
        marker.time >= (*candles)[static_cast<std::size_t>(last + 1)]->time)
        return std::nullopt;
    const std::optional<qint64> index = tradeMarkerIndex(candles, marker);
    if (!index || *index < first || *index > last)
        return std::nullopt;
    return index;
}

} // namespace tavrin
