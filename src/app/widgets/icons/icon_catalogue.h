#pragma once

#include "app/widgets/icons/icon.h"

#include <QIcon>
#include <QPainterPath>

#include <cstddef>

namespace tavrin {

// How many icons the catalogue holds (every Icon below this, as a number).
std::size_t iconCount();

// The icon's outline on its 24 by 24 grid.
const QPainterPath &iconOutline(Icon icon);

// The icon stroked in black on a square of `side` pixels, with round ends;
// views tint it in their own colour.
QIcon lineIcon(Icon icon, int side = 48);

} // namespace tavrin
