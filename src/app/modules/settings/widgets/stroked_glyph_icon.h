#pragma once

#include <QIcon>

class QPainterPath;

namespace tavrin {

// An icon of `side` pixels from an outline drawn on a 24 by 24 grid, stroked
// with round ends in black: the settings pages' line glyphs, which the icon
// boxes tint.
QIcon strokedGlyphIcon(const QPainterPath &outline, int side);

} // namespace tavrin
