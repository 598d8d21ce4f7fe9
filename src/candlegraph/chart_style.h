#pragma once

#include <QStringList>

#include <optional>

namespace tavrin {

// The sizes and counts of a candlestick chart. A screen builds one with the
// defaults and changes the fields it needs before handing it to the chart
// view, which passes it on to the painter and its renderers.
//
// The renderers rely on minLineStrokeWidth <= maxLineStrokeWidth (the line
// width is clamped between them) and on gridRows, gridColumns >= 1 (the
// panes divide by them).
class ChartStyle {
public:
    // Band above the main pane that holds its header texts.
    double topPadding = 30;
    // Band below the last pane that holds the dates.
    double bottomPadding = 20;
    // Band above the volume pane and each secondary pane for their headers.
    double paneTopPadding = 12;
    // Distance between the centres of neighbouring candles in chart space,
    // before horizontal zoom.
    double candleSpacing = 11;
    double candleBodyWidth = 8.5;
    // Also the smallest height of a body.
    double candleWickWidth = 1.5;
    double volumeBarWidth = 8.5;
    // Histogram bars of the secondary panes.
    double macdBarWidth = 3;
    // Stroke widths of the selection lines.
    double verticalCrossWidth = 8.5;
    double horizontalCrossWidth = 0.5;
    // The dashed last-price line.
    double nowPriceDashLength = 1;
    double nowPriceDashGap = 1;
    double nowPriceLineWidth = 1;
    // The time-sharing line: lineStrokeWidth divided by the horizontal zoom,
    // clamped to [minLineStrokeWidth, maxLineStrokeWidth].
    double lineStrokeWidth = 1;
    double minLineStrokeWidth = 0.1;
    double maxLineStrokeWidth = 1;
    // Rows of the main pane's grid, and the number of price-label intervals.
    int gridRows = 4;
    // Columns of every pane's grid.
    int gridColumns = 4;
    // Tokens for dateFormat used by the date axis; when absent the painter
    // picks a pattern from the spacing of the candles.
    std::optional<QStringList> dateTimeFormat;

    friend bool operator==(const ChartStyle &, const ChartStyle &) = default;
};

} // namespace tavrin
