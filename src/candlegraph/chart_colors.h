#pragma once

#include "theme/roles/chart_role_colors.h"

#include <QtGlobal>

#include <vector>

namespace tavrin {

// The colours of a candlestick chart as 32-bit ARGB values (alpha in the
// top byte). A screen builds one with the defaults and changes the fields
// it needs before handing it to the chart view.
class ChartColors {
public:
    // The background gradient, top to bottom; the first also fills the
    // selection point in line mode.
    std::vector<quint32> backgroundColors{kChartRoles.background, kChartRoles.background};
    // The time-sharing line, the ring of its selection point and the dot at
    // the last price.
    quint32 lineColor = kChartRoles.line;
    // The gradient under the time-sharing line.
    quint32 lineFillTopColor = kChartRoles.lineFillTop;
    quint32 lineFillBottomColor = kChartRoles.lineFillBottom;
    // MA lines and texts by index modulo 3; the BOLL middle, upper and
    // lower bands; the volume MA5 and MA10.
    quint32 firstMaColor = kChartRoles.firstMa;
    quint32 secondMaColor = kChartRoles.secondMa;
    quint32 thirdMaColor = kChartRoles.thirdMa;
    // Rising and falling candles and their volume bars; histogram bars at or
    // above 0 and below 0.
    quint32 upColor = kChartRoles.up;
    quint32 downColor = kChartRoles.down;
    // The volume header text.
    quint32 volumeColor = kChartRoles.volume;
    // The fixed MACD's histogram, line and signal texts; also the strategy
    // and RSI palettes.
    quint32 macdHistogramColor = kChartRoles.macdHistogram;
    quint32 difColor = kChartRoles.firstMa;
    quint32 deaColor = kChartRoles.secondMa;
    // The fixed KDJ lines and texts.
    quint32 kColor = kChartRoles.firstMa;
    quint32 dColor = kChartRoles.secondMa;
    quint32 jColor = kChartRoles.thirdMa;
    // The fixed RSI, WR and CCI lines and texts.
    quint32 rsiLineColor = kChartRoles.firstMa;
    // Value-axis labels, dates, the fixed MACD and KDJ labels, the strategy
    // caption.
    quint32 defaultTextColor = kChartRoles.defaultText;
    // The last-price line and box when the newest close is at or above its
    // open, and otherwise; the last-price text.
    quint32 nowPriceUpColor = kChartRoles.up;
    quint32 nowPriceDownColor = kChartRoles.down;
    quint32 nowPriceTextColor = kChartRoles.nowPriceText;
    // Border and fill of the selection value boxes and the info window.
    quint32 selectBorderColor = kChartRoles.selectBorder;
    quint32 selectFillColor = kChartRoles.selectFill;
    // Grid lines, reference levels of configured studies, MACD zero lines.
    quint32 gridColor = kChartRoles.grid;
    // Info-window values, labels, and values that begin with "+" or "-".
    quint32 infoWindowNormalColor = kChartRoles.infoWindowText;
    quint32 infoWindowTitleColor = kChartRoles.infoWindowText;
    quint32 infoWindowUpColor = kChartRoles.infoWindowUp;
    quint32 infoWindowDownColor = kChartRoles.infoWindowDown;
    // The selection lines and the text of the selection value boxes.
    quint32 horizontalCrossColor = kChartRoles.crossLine;
    quint32 verticalCrossColor = kChartRoles.verticalCross;
    quint32 crossTextColor = kChartRoles.crossLine;
    // The labels of the highest and the lowest price in view.
    quint32 maxValueColor = kChartRoles.crossLine;
    quint32 minValueColor = kChartRoles.crossLine;

    friend bool operator==(const ChartColors &, const ChartColors &) = default;
};

} // namespace tavrin
