#pragma once

#include "theme/roles/chart_role_colors.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace tavrin {

// How a chart text is painted: an ARGB colour and a pixel font size.
struct ChartTextStyle {
    quint32 color = kChartRoles.unsetInk;
    double fontSize = 10;

    friend bool operator==(const ChartTextStyle &, const ChartTextStyle &) = default;
};

// The style of every header and axis text of the chart: the colour at
// font size 10.
inline ChartTextStyle chartTextStyle(quint32 color) { return ChartTextStyle{color, 10}; }

// One run of a header text in its own style.
struct ChartTextSpan {
    QString text;
    ChartTextStyle style;

    friend bool operator==(const ChartTextSpan &, const ChartTextSpan &) = default;
};

using ChartTextSpans = std::vector<ChartTextSpan>;

} // namespace tavrin
