#pragma once

namespace tavrin {

// The size of an icon box of the notices: the square's side, its corner
// radius and the icon drawn inside.
struct AlertIconLook {
    int side;
    double radius;
    double iconSize;
};

} // namespace tavrin
