#pragma once

#include <QColor>

namespace tavrin {

// The one colour of the docking workspace that the desktop palette does
// not have: its other roles are FullDesktopPalette's.
class DockPalette {
public:
    // The tint of a drop preview.
    static QColor previewFill() { return QColor::fromRgba(0x3314A9FF); }

    DockPalette() = delete;
};

} // namespace tavrin
