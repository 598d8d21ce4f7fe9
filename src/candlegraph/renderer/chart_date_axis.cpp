/*
 * Chooses the instants and positions of the time axis labels, either by dividing a time viewport
 * evenly or by looking up the candle under each grid line, and places a label's text within the
 * view.
 */
#include "candlegraph/renderer/chart_date_axis.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

std::vector<DateAxisSlot> dateAxisSlots(const ChartFrameGeometry &frame, double width)
{
    std::vector<DateAxisSlot> labels;
    if (!frame.hasCandles())
        return labels;
    const int columns = frame.gridColumns();
    const auto &viewport = frame.view().timeViewport;
    if (viewport) {
        const double span = viewport->endTime() - viewport->startTime();
        const double axisWidth = width - frame.view().xFrontPadding;
        for (int i = 0; i <= columns; ++i) {
            // With 4 columns, a span of 1000 ms and an axis width of 400, i = 1 gives start + 250
            // ms at x 100.
            const double time = std::round(viewport->startTime() + span * i / columns);
            labels.push_back({static_cast<qint64>(time), axisWidth * i / columns});
        }
        return labels;
    }
    const double columnSpace = width / columns;
    const double halfSlot = frame.pointWidth() / 2;
    const double first = frame.getX(frame.startIndex()) - halfSlot;
    const double last = frame.getX(frame.stopIndex()) + halfSlot;
    for (int i = 0; i <= columns; ++i) {
        const double chartX = frame.toChartX(columnSpace * i);
        // Half a slot on either side lets a line over the outer half of an end candle keep its
        // label.
        if (chartX < first || chartX > last)
            continue;
        labels.push_back({frame.getItem(frame.indexOfTranslateX(chartX)).time, columnSpace * i});
    }
    return labels;
}

double dateLabelLeft(double anchorX, double textWidth, double width)
{
    // The right limit is applied last, so text wider than the view overflows on the left: 120 in a
    // width of 100 gives -20.
    return std::min(std::max(anchorX - textWidth / 2, 0.0), width - textWidth);
}

} // namespace tavrin
