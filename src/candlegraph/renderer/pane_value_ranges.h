#pragma once

#include "candlegraph/renderer/chart_frame_geometry.h"
#include "candlegraph/renderer/trade_marker_index.h"
#include "candlegraph/renderer/value_range.h"

#include <QtGlobal>

#include <span>
#include <vector>

namespace tavrin {

// The value range of every pane of one frame, from its visible candles
// only, and the visible candles with the highest high and the lowest low.
// Trade markers in view and a time viewport adjust the main range last.
class PaneValueRanges {
public:
    // The frame must be laid out.
    static PaneValueRanges calculate(const ChartFrameGeometry &frame, std::span<const TradeMarkerPrice> markers);

    // The largest value, from 5e-324 up (so an empty list gives 5e-324).
    static double findMaxMA(std::span<const double> values);
    // The smallest value that is not 0; the largest finite double when
    // there is none.
    static double findMinMA(std::span<const double> values);

    ValueRange main;
    ValueRange vol;
    ValueRange secondary;
    // Stays 1 to 0 without a second sub-chart; its top may be negative.
    ValueRange secondary2{1, 0};
    // The highest high and the lowest low of the visible candles, and the
    // earliest candles that hold them.
    double mainHighMaxValue = ValueRange::kTopStart;
    double mainLowMinValue = ValueRange::kBottomStart;
    qint64 mainMaxIndex = 0;
    qint64 mainMinIndex = 0;

    // The panes' ranges without the extremes: what places every value on
    // screen.
    struct Scales {
        ValueRange main;
        ValueRange vol;
        ValueRange secondary;
        ValueRange secondary2;

        friend bool operator==(const Scales &, const Scales &) = default;
    };
    Scales scales() const { return {main, vol, secondary, secondary2}; }

    friend bool operator==(const PaneValueRanges &, const PaneValueRanges &) = default;

private:
    void collectMain(const ChartFrameGeometry &frame, const KLineEntity &candle, qint64 index);
    void collectVol(const KLineEntity &candle);
    void closeFlatSecondary(const ChartFrameGeometry &frame);
    void calculateSecondSecondaryValue(const ChartFrameGeometry &frame);
    void applyMarkersAndViewport(const ChartFrameGeometry &frame, std::span<const TradeMarkerPrice> markers);
};

} // namespace tavrin
