#pragma once

#include "candlegraph/entity/k_line_entity.h"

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

// The leading candles looked at; a fixed number, so that a long history
// costs no more per paint than a short one.
inline constexpr qsizetype kPriceDecimalsSample = 32;

} // namespace tavrin
