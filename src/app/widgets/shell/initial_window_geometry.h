#pragma once

#include <QRect>
#include <QSize>

namespace tavrin {

// Where the main window opens on a screen's free area (without the
// panels): at the preferred size, as wide as the workbench's full
// desktop layout wants, or the whole free area where that is smaller;
// centred in it.
struct InitialWindowGeometry {
    static constexpr QSize preferredSize{1440, 900};

    static QRect on(const QRect &available);
};

} // namespace tavrin
