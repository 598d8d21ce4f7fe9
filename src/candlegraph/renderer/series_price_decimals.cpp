#include "candlegraph/renderer/series_price_decimals.h"

#include "candlegraph/utils/number_util.h"

#include <algorithm>

namespace tavrin {

namespace {

// The leading candles whose prices count: all but the newest once there
// are two, at most the sample.
qsizetype sampledCount(const KLineList &candles)
{
    const qsizetype count = qsizetype(candles.size());
    const qsizetype settled = count > 1 ? count - 1 : count;
    return std::min(settled, kPriceDecimalsSample);
}

int sampleDecimals(const KLineList &candles)
{
    int decimals = 0;
    for (qsizetype i = 0; i < sampledCount(candles); ++i) {
        const KLineEntity &candle = *candles[std::size_t(i)];
        decimals = std::max(decimals, NumberUtil::getMaxDecimalLength(candle.open, candle.close, candle.high, candle.low));
    }
    return decimals;
}

// The newest candle's open stands still: a candle opened by a live quote
// carries the quote's decimals there.
int withNewestOpen(const KLineList &candles, int decimals)
{
    if (candles.size() > 1)
        decimals = std::max(decimals, NumberUtil::getDecimalLength(candles.back()->open));
    return decimals;
}

} // namespace

int seriesPriceDecimals(const KLineList &candles)
{
    return withNewestOpen(candles, sampleDecimals(candles));
}

int SeriesPriceDecimalsMemo::of(const KLineList &candles)
{
    std::vector<double> sample;
    sample.reserve(std::size_t(sampledCount(candles)) * 4);
    for (qsizetype i = 0; i < sampledCount(candles); ++i) {
        const KLineEntity &candle = *candles[std::size_t(i)];
        sample.insert(sample.end(), {candle.open, candle.close, candle.high, candle.low});
    }
    // Compared as values: a price that is not a number never matches, and is read again.
    if (sampleReads_ == 0 || sample != sample_) {
        sample_ = std::move(sample);
        sampleDecimals_ = sampleDecimals(candles);
        ++sampleReads_;
    }
    return withNewestOpen(candles, sampleDecimals_);
}

} // namespace tavrin
