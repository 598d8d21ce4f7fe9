#pragma once

#include "theme/icon.h"

#include <QIcon>

#include <cstddef>

namespace tavrin {

// The SVG rows of the icon catalogue (every Icon from kFirstSvgIcon on):
// outlines on a 24 grid in SVG, stroked 1.8 units wide with round ends and
// joins unless an element fills itself, drawn by the SVG renderer.
std::size_t svgIconCount();

// Whether the icon is one of the SVG rows.
constexpr bool isSvgIcon(Icon icon) { return icon >= kFirstSvgIcon; }

// The icon drawn in black on a square of `side` pixels, for the views that
// tint it in their own colour.
QIcon svgLineIcon(Icon icon, int side = 48);

} // namespace tavrin
