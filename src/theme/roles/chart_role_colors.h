#pragma once

#include "theme/roles/brightness.h"

#include <QtGlobal>

#include <array>

namespace tavrin {

// The role colours of the candlestick chart (32-bit ARGB, alpha in the top
// byte). The chart draws on its own dark ground in either scheme, so both
// sets hold the same values; a screen that themes the chart sets the fields
// of its chart colours from its scheme.
struct ChartRoleColors {
    // The background gradient, top to bottom.
    quint32 background;
    // The time-sharing line and the gradient under it.
    quint32 line;
    quint32 lineFillTop;
    quint32 lineFillBottom;
    // The first, second and third moving-average lines.
    quint32 firstMa;
    quint32 secondMa;
    quint32 thirdMa;
    // Rising and falling candles.
    quint32 up;
    quint32 down;
    // The volume header and the MACD histogram.
    quint32 volume;
    quint32 macdHistogram;
    // Value-axis labels and dates.
    quint32 defaultText;
    // The last-price text.
    quint32 nowPriceText;
    // Border and fill of the selection value boxes and the info window.
    quint32 selectBorder;
    quint32 selectFill;
    quint32 grid;
    // The info window's plain values and its signed values.
    quint32 infoWindowText;
    quint32 infoWindowUp;
    quint32 infoWindowDown;
    // The selection lines and the text over them; the vertical line is
    // faint.
    quint32 crossLine;
    quint32 verticalCross;
    // Ink not given a colour yet (texts and strokes before their style).
    quint32 unsetInk;
    // The RSI lines past the first three: five more in turn.
    std::array<quint32, 5> extraRsiLines;
    // A configured MACD's line, signal and histogram bars at or above zero
    // and below it, before the trader picks others.
    quint32 macdLine;
    quint32 macdSignal;
    quint32 macdPositive;
    quint32 macdNegative;
    // Every drawing on the chart.
    quint32 drawing;
    // A trade marker's core and its card: the fill, the text and the
    // closing line's text; the card's shadow (its alpha set step by step)
    // and the marker's sign.
    quint32 markerCore;
    quint32 markerCard;
    quint32 markerCardText;
    quint32 markerCardCloseLine;
    quint32 markerCardShadow;
    quint32 markerSign;
};

inline constexpr ChartRoleColors kDarkChartRoleColors{
    .background = 0xff18191d,
    .line = 0xff4c86cd,
    .lineFillTop = 0x554c86cd,
    .lineFillBottom = 0x00000000,
    .firstMa = 0xffc9b885,
    .secondMa = 0xff6cb0a6,
    .thirdMa = 0xff9979c6,
    .up = 0xff4daa90,
    .down = 0xffc15466,
    .volume = 0xff4729ae,
    .macdHistogram = 0xff4729ae,
    .defaultText = 0xff60738e,
    .nowPriceText = 0xffffffff,
    .selectBorder = 0xff6c7a86,
    .selectFill = 0xff0d1722,
    .grid = 0xff4c5c74,
    .infoWindowText = 0xffffffff,
    .infoWindowUp = 0xff00ff00,
    .infoWindowDown = 0xffff0000,
    .crossLine = 0xffffffff,
    .verticalCross = 0x1effffff,
    .unsetInk = 0xff000000,
    .extraRsiLines = {0xFF55B8F3, 0xFFFFA64D, 0xFFEC7CBF, 0xFFB5D76B, 0xFFD9E5F2},
    .macdLine = 0xFF55B8F3,
    .macdSignal = 0xFFFFC857,
    .macdPositive = 0xFF22C984,
    .macdNegative = 0xFFEF5366,
    .drawing = 0xffffab40,
    .markerCore = 0xff08131e,
    .markerCard = 0xff08131e,
    .markerCardText = 0xffe3ebf5,
    .markerCardCloseLine = 0xff91a2b5,
    .markerCardShadow = 0xff000000,
    .markerSign = 0xffffffff,
};

inline constexpr ChartRoleColors kLightChartRoleColors = kDarkChartRoleColors;

constexpr const ChartRoleColors &chartRoleColors(Brightness brightness)
{
    return brightness == Brightness::dark ? kDarkChartRoleColors : kLightChartRoleColors;
}

// The chart's colours before a screen sets them from its scheme.
inline constexpr const ChartRoleColors &kChartRoles = chartRoleColors(Brightness::dark);

} // namespace tavrin
