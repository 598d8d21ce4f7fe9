#pragma once

#include <QtGlobal>

namespace tavrin {

// Choices by window width (logical pixels) shared by the screens.
class DesktopLayoutContext {
public:
    static constexpr qreal desktopFrameMinWidth = 960;

    // The window shows the desktop frame: at least 960 wide.
    static bool isDesktopFrame(qreal windowWidth) { return windowWidth >= desktopFrameMinWidth; }

    DesktopLayoutContext() = delete;
};

// The wide value when the window is wider than 600, else the narrow one.
template <typename T>
T withPad(qreal windowWidth, T narrow, T wide)
{
    return windowWidth > 600 ? wide : narrow;
}

// The desktop value: every window of this application is a desktop window;
// the mobile value stays in the signature for the callers written for both.
inline double adaptiveW(int mobile, double desktop)
{
    Q_UNUSED(mobile);
    return desktop;
}

} // namespace tavrin
