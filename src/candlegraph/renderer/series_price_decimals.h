#pragma once

#include "candlegraph/entity/k_line_entity.h"

#include <vector>

namespace tavrin {

// How many decimals every price text of a painted series carries: the most
// that the open, close, high or low of any of its leading candles shows
// (NumberUtil::getMaxDecimalLength). One candle alone could show fewer
// than the instrument quotes (1.08500 reads as 1.085), and which candle
// leads changes with paging, so a count from it alone makes the price axis
// change its precision. Of the newest candle only the open counts once
// there are two: the rest of it moves in place, through values between two
// quotes.
int seriesPriceDecimals(const KLineList &candles);

// The same count for the frames of one chart: the leading candles of a
// live series stand still from frame to frame, so their texts are read
// again only when one of their prices changed.
class SeriesPriceDecimalsMemo {
public:
    int of(const KLineList &candles);
    // How many times the leading candles' texts were read.
    int sampleReads() const noexcept { return sampleReads_; }

private:
    // Open, close, high and low of each leading candle looked at.
    std::vector<double> sample_;
    int sampleDecimals_ = 0;
    int sampleReads_ = 0;
};

// The leading candles looked at; a fixed number, so that a long history
// costs no more per paint than a short one.
inline constexpr qsizetype kPriceDecimalsSample = 32;

} // namespace tavrin
