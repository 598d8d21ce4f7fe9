#pragma once

#include <optional>

namespace tavrin {

// The chart view's horizontal zoom and scroll arithmetic, without a
// window. Scroll offsets are chart units: 0 keeps the newest candle at the
// right edge, larger values show older candles.
class ChartZoomScroll {
public:
    static constexpr double minZoom = 0.5;
    static constexpr double maxZoom = 2.2;

    ChartZoomScroll() = delete;

    static double clampZoom(double zoom);
    // The offset after a drag of delta view pixels (positive: rightwards,
    // towards older candles), within [0, maxScrollOffset].
    static double dragScroll(double scrollX, double delta, double zoomX, double maxScrollOffset);

    // What the zoom around a point needs to know of the series.
    struct Series {
        double viewWidth = 0;
        // Number of candles.
        double count = 0;
        // Distance between candle centres in chart space.
        double candleSpacing = 0;
        // Free chart space after the newest candle.
        double xFrontPadding = 0;
    };
    // The translation at zoom scale that puts the newest candle, followed
    // by the front padding, at the right edge; 0 when the series fits.
    static double minTranslate(const Series &series, double scale);

    struct Zoomed {
        double zoomX;
        double scrollX;
    };
    // One wheel step of vertical delta dy (positive: scrolling down, which
    // zooms out) with the pointer at view x pointerX: the new zoom and the
    // offset that keeps the candle under the pointer in place. Nothing when
    // the zoom is already at the bound the step pushes against.
    static std::optional<Zoomed> wheelZoom(const Series &series, double zoomX, double scrollX, double dy,
                                           double pointerX);
};

} // namespace tavrin
