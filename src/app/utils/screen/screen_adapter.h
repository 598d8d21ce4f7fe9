#pragma once

#include "app/utils/reactive/observable.h"

#include <QSizeF>

namespace tavrin {

// Screen adaptation from the design size of 393 x 851 logical pixels: the
// one place where design lengths become on-screen lengths. Widths scale
// with the width of the window, heights with its height, radii and font
// sizes with the smaller of the two scales. The window tells its logical size
// (`setSize`) whenever it changes; views that depend on scaled sizes listen
// to `size()` and lay out again.
class ScreenAdapter {
public:
    static constexpr double designWidth = 393.0;
    static constexpr double designHeight = 851.0;

    // Starts at the design size (all scales 1).
    ScreenAdapter();
    explicit ScreenAdapter(QSizeF size);
    ScreenAdapter(const ScreenAdapter &) = delete;
    ScreenAdapter &operator=(const ScreenAdapter &) = delete;

    // The adapter of the application window.
    static ScreenAdapter &instance();

    // An empty or negative size is ignored: a window being created or
    // minimised keeps the last scale.
    void setSize(QSizeF size);
    const Observable<QSizeF> &size() const noexcept { return size_; }

    double scaleWidth() const;
    double scaleHeight() const;
    double scaleRadius() const;

    double scaledWidth(double designPixels) const;
    double scaledHeight(double designPixels) const;
    double scaledRadius(double designPixels) const;
    double scaledFont(double designSize) const;

private:
    Observable<QSizeF> size_;
};

} // namespace tavrin
