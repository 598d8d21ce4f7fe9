#pragma once

#include <cmath>

namespace tavrin {

// A point on the editor's canvas.
struct CompositionPoint {
    double x = 0;
    double y = 0;

    bool isFinite() const noexcept { return std::isfinite(x) && std::isfinite(y); }
    friend bool operator==(const CompositionPoint &, const CompositionPoint &) = default;
};

} // namespace tavrin
