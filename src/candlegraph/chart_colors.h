#pragma once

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
    std::vector<quint32> backgroundColors{0xff18191d, 0xff18191d};
    // The time-sharing line, the ring of its selection point and the dot at
    // the last price.
    quint32 lineColor = 0xff4c86cd;
    // The gradient under the time-sharing line.
    quint32 lineFillTopColor = 0x554c86cd;
    quint32 lineFillBottomColor = 0x00000000;
    // MA lines and texts by index modulo 3; the BOLL middle, upper and
    // lower bands; the volume MA5 and MA10.
    quint32 firstMaColor = 0xffc9b885;
    quint32 secondMaColor = 0xff6cb0a6;
    quint32 thirdMaColor = 0xff9979c6;
    // Rising and falling candles and their volume bars; histogram bars at or
    // above 0 and below 0.
    quint32 upColor = 0xff4daa90;
    quint32 downColor = 0xffc15466;
    // The volume header text.
    quint32 volumeColor = 0xff4729ae;
    // The fixed MACD's histogram, line and signal texts; also the strategy
    // and RSI palettes.
    quint32 macdHistogramColor = 0xff4729ae;
    quint32 difColor = 0xffc9b885;
    quint32 deaColor = 0xff6cb0a6;
    // The fixed KDJ lines and texts.
    quint32 kColor = 0xffc9b885;
    quint32 dColor = 0xff6cb0a6;
    quint32 jColor = 0xff9979c6;
    // The fixed RSI, WR and CCI lines and texts.
    quint32 rsiLineColor = 0xffc9b885;
    // Value-axis labels, dates, the fixed MACD and KDJ labels, the strategy
    // caption.
    quint32 defaultTextColor = 0xff60738e;
    // The last-price line and box when the newest close is at or above its
    // open, and otherwise; the last-price text.
    quint32 nowPriceUpColor = 0xff4daa90;
    quint32 nowPriceDownColor = 0xffc15466;
    quint32 nowPriceTextColor = 0xffffffff;
    // Border and fill of the selection value boxes and the info window.
    quint32 selectBorderColor = 0xff6c7a86;
    quint32 selectFillColor = 0xff0d1722;
    // Grid lines, reference levels of configured studies, MACD zero lines.
    quint32 gridColor = 0xff4c5c74;
    // Info-window values, labels, and values that begin with "+" or "-".
    quint32 infoWindowNormalColor = 0xffffffff;
    quint32 infoWindowTitleColor = 0xffffffff;
    quint32 infoWindowUpColor = 0xff00ff00;
    quint32 infoWindowDownColor = 0xffff0000;
    // The selection lines and the text of the selection value boxes.
    quint32 horizontalCrossColor = 0xffffffff;
    quint32 verticalCrossColor = 0x1effffff;
    quint32 crossTextColor = 0xffffffff;
    // The labels of the highest and the lowest price in view.
    quint32 maxValueColor = 0xffffffff;
    quint32 minValueColor = 0xffffffff;

    friend bool operator==(const ChartColors &, const ChartColors &) = default;
};

} // namespace tavrin
