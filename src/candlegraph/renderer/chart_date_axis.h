#pragma once

#include "candlegraph/renderer/chart_frame_geometry.h"

#include <QtGlobal>

#include <vector>

namespace tavrin {

// One label of the time axis: the instant it names and the view x it is
// centred on before it is kept inside the view.
struct DateAxisSlot {
    // Milliseconds since the epoch.
    qint64 time = 0;
    double anchorX = 0;

    friend bool operator==(const DateAxisSlot &, const DateAxisSlot &) = default;
};

// The labels under the panes of a laid-out frame of the given width, one
// per grid column line. By index, a line outside the visible candles has
// no label and a label names the candle nearest to its line; with a time
// viewport every line has one, at its share of the viewport's time span.
std::vector<DateAxisSlot> dateAxisSlots(const ChartFrameGeometry &frame, double width);

// The left edge of a label centred on anchorX, kept inside the view.
double dateLabelLeft(double anchorX, double textWidth, double width);

} // namespace tavrin
