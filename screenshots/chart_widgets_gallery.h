#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

// The chart controls: the chart toolbar wide and narrow (with its overflow
// button), the timeframe and window pickers closed and open, animated
// numbers at rest and in motion, and the live price line drawn by a plain
// polyline builder.
std::unique_ptr<QWidget> chartWidgetsGallery();

} // namespace tavrin
