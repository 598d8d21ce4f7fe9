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

} // namespace tavrin
