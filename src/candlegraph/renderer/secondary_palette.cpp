#include "candlegraph/renderer/secondary_palette.h"

#include <array>

namespace tavrin {

quint32 _rsiColor(const ChartColors &colors, std::size_t n)
{
    const std::array<quint32, 8> palette{colors.rsiLineColor, colors.deaColor, colors.jColor, 0xFF55B8F3,
                                         0xFFFFA64D,          0xFFEC7CBF,      0xFFB5D76B,    0xFFD9E5F2};
    return palette[n % palette.size()];
}

quint32 _strategyColor(const ChartColors &colors, std::size_t i)
{
    const std::array<quint32, 5> palette{colors.difColor, colors.deaColor, colors.macdHistogramColor, colors.kColor,
                                         colors.rsiLineColor};
    return palette[i % palette.size()];
}

} // namespace tavrin
