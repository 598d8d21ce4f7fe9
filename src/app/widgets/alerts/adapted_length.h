#pragma once

#include "app/utils/screen/screen_adapter.h"

#include <cmath>

namespace tavrin {

// Design lengths of the alert views on screen, in whole pixels for
// layouts and fixed sizes.
struct AdaptedLength {
    static int width(double design) { return int(std::lround(ScreenAdapter::instance().scaledWidth(design))); }
    static int height(double design) { return int(std::lround(ScreenAdapter::instance().scaledHeight(design))); }
    static int font(double design) { return int(std::lround(ScreenAdapter::instance().scaledFont(design))); }

    AdaptedLength() = delete;
};

} // namespace tavrin
