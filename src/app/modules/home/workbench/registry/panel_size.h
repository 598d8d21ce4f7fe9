#pragma once

namespace tavrin {

// A panel size in logical pixels.
struct PanelSize {
    double width = 0;
    double height = 0;
};

} // namespace tavrin
