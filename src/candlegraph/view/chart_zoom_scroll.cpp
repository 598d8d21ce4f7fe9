/*
 * Computes bounded zoom and scroll values from the arguments alone.
 */
#include "candlegraph/view/chart_zoom_scroll.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

double ChartZoomScroll::clampZoom(double zoom)
{
    return std::clamp(zoom, minZoom, maxZoom);
}

double ChartZoomScroll::dragScroll(double scrollX, double delta, double zoomX, double maxScrollOffset)
{
    // Dividing by the zoom turns view pixels into chart units: 30 pixels at zoom 2 scroll by 15.
    return std::clamp(scrollX + delta / zoomX, 0.0, std::max(0.0, maxScrollOffset));
}

double ChartZoomScroll::minTranslate(const Series &series, double scale)
{
    const double w = series.candleSpacing;
    // For a view of 600, 100 candles spaced 10 apart and a padding of 100, scale 1 gives 600 -
    // 1000 - 5 - 100 = -505.
    return std::min(0.0, series.viewWidth / scale - series.count * w - w / 2 - series.xFrontPadding);
}

std::optional<ChartZoomScroll::Zoomed> ChartZoomScroll::wheelZoom(const Series &series, double zoomX, double scrollX,
                                                                  double dy, double pointerX)
{
    // The exponential makes steps multiply: a dy of 100 scales by about 0.905 and -100 undoes it,
    // unless a bound cut in.
    const double zoomed = clampZoom(zoomX * std::exp(-dy * 0.001));
    if (zoomed == zoomX)
        return std::nullopt;
    const double focus = std::clamp(pointerX, 0.0, std::max(0.0, series.viewWidth));
    // The chart position under the pointer is focus / zoom - scrollX - minTranslate; keeping it
    // equal before and after the step gives this offset.
    const double shifted = scrollX + minTranslate(series, zoomX) - minTranslate(series, zoomed) + focus / zoomed
                           - focus / zoomX;
    return Zoomed{zoomed, std::clamp(shifted, 0.0, std::abs(minTranslate(series, zoomed)))};
}

} // namespace tavrin
