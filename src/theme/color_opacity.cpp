#include "theme/color_opacity.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

// Out-of-range opacity is clamped, and the colour's previous alpha is discarded, not multiplied:
// 0.5 gives 128.
QRgb withOpacity(QRgb color, double opacity)
{
    const double alpha = std::round(255.0 * std::clamp(opacity, 0.0, 1.0));
    return qRgba(qRed(color), qGreen(color), qBlue(color), static_cast<int>(alpha));
}

} // namespace tavrin
