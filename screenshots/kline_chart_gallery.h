#pragma once

#include <memory>

class QWidget;

namespace tavrin {

// The candle chart view of EURUSD on the local back end's demo candles: the
// desktop panel with its candle strip beside the page form with its period
// tabs, both on one shared controller.
std::unique_ptr<QWidget> klineChartGallery();

} // namespace tavrin
