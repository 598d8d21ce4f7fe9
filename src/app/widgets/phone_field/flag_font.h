#pragma once

#include <QFont>

namespace tavrin {

// The colour-emoji font at a pixel size: flags are pairs of regional
// indicators, which text fonts draw as two letters in boxes.
QFont flagFont(double pixelSize);

} // namespace tavrin
