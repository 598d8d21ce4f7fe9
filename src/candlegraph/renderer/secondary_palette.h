#pragma once

#include "candlegraph/chart_colors.h"

#include <QtGlobal>

#include <cstddef>

namespace tavrin {

// The colour of the n-th RSI period of a candle, repeating every eight:
// the fixed RSI colour, the DEA and J colours, then five fixed colours.
quint32 _rsiColor(const ChartColors &colors, std::size_t n);

// The colour of the i-th strategy value, repeating every five: the DIF,
// DEA, histogram, K and RSI colours.
quint32 _strategyColor(const ChartColors &colors, std::size_t i);

} // namespace tavrin
