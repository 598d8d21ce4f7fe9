/*
 * Picks colours by position from palettes built out of the chart's colours, with the chart roles
 * adding fixed ones for RSI. Legend and pane both call it with the same index, so text and line
 * match.
 */
#include "candlegraph/renderer/secondary_palette.h"

#include "theme/roles/chart_role_colors.h"

#include <array>

namespace tavrin {

quint32 _rsiColor(const ChartColors &colors, std::size_t n)
{
    const std::array<quint32, 5> &more = kChartRoles.extraRsiLines;
    const std::array<quint32, 8> palette{colors.rsiLineColor, colors.deaColor, colors.jColor, more[0],
                                         more[1],             more[2],         more[3],       more[4]};
    // Index 8 wraps to 0, the first colour.
    return palette[n % palette.size()];
}

quint32 _strategyColor(const ChartColors &colors, std::size_t i)
{
    const std::array<quint32, 5> palette{colors.difColor, colors.deaColor, colors.macdHistogramColor, colors.kColor,
                                         colors.rsiLineColor};
    return palette[i % palette.size()];
}

} // namespace tavrin
