#pragma once

#include <memory>

class QWidget;

namespace tavrin {

// One candlestick frame with everything drawn over the candles: the
// selection cross line with its boxes, the now-price line, the max and min
// labels, buy and sell markers (one hovered with its card, one revealing)
// and a trend, a horizontal and a vertical line, on a fixed demo walk in
// the scheme's chart colours.
std::unique_ptr<QWidget> chartOverlaysGallery();

} // namespace tavrin
