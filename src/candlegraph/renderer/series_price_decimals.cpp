#include "candlegraph/renderer/series_price_decimals.h"

#include "candlegraph/utils/number_util.h"

#include <algorithm>

namespace tavrin {

int seriesPriceDecimals(const KLineList &candles)
{
    const qsizetype count = qsizetype(candles.size());
    const qsizetype settled = count > 1 ? count - 1 : count;
    int decimals = 0;
    for (qsizetype i = 0; i < std::min(settled, kPriceDecimalsSample); ++i) {
        const KLineEntity &candle = *candles[std::size_t(i)];
        decimals = std::max(decimals, NumberUtil::getMaxDecimalLength(candle.open, candle.close, candle.high, candle.low));
    }
    // The newest candle's open stands still: a candle opened by a live quote
    // carries the quote's decimals there.
    if (count > 1)
        decimals = std::max(decimals, NumberUtil::getDecimalLength(candles.back()->open));
    return decimals;
}

} // namespace tavrin
