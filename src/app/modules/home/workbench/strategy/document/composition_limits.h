#pragma once

#include <QtGlobal>

namespace tavrin {

// The limits of one composition document.
struct CompositionLimits {
    static constexpr qsizetype kMaxNodes = 200;
    static constexpr qsizetype kMaxWires = 1000;
    static constexpr qsizetype kMaxParameters = 200;
    static constexpr qsizetype kMaxFunctions = 64;
};

} // namespace tavrin
