#pragma once

#include <memory>

class QWidget;

namespace tavrin {

// The candlestick chart view on fixed demo candles: a candle chart with
// its info window open on a selected candle beside a line chart with a
// tap selection.
std::unique_ptr<QWidget> chartViewGallery();

} // namespace tavrin
