#pragma once

#include "theme/icon.h"

#include <QColor>
#include <QIcon>

namespace tavrin {

// The colour as a style sheet value.
inline QString cssColour(const QColor &color) { return color.name(QColor::HexArgb); }
// The glyph as an icon of the given logical size in the colour.
QIcon quantDashboardIcon(Icon glyph, const QColor &color, int size);

} // namespace tavrin
