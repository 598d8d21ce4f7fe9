#pragma once

#include <QRgb>

namespace tavrin {

// The colour at opacity x (0 to 1): its alpha becomes the fraction x of
// full, rounded to the nearest step; the channels stay as they are.
QRgb withOpacity(QRgb color, double opacity);

} // namespace tavrin
