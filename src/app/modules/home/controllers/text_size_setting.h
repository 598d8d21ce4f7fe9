#pragma once

#include "app/utils/reactive/observable.h"

#include <QString>

#include <functional>

namespace tavrin {

// The text-size slider of the display settings: positions 8 .. 16 stand for
// the scales 0.8 .. 1.6. Dragging previews a scale on the workbench at once;
// only a release (or the default button) stores it. UI thread only.
class TextSizeSetting {
public:
    static constexpr int minimumPosition = 8;
    static constexpr int maximumPosition = 16;

    struct Actions {
        // Scales the workbench without storing the scale.
        std::function<void(double)> preview;
        // Stores the scale (clamped and published by the settings).
        std::function<void(double)> store;
    };

    TextSizeSetting(double scale, Actions actions);

    // The slider position nearest to a scale, within 8 .. 16.
    static int positionOf(double scale);
    static double scaleAt(int position);
    // The scale as a whole percentage: 1.3 gives "130%".
    static QString percentText(double scale);

    // The stored scale changed elsewhere: follow it without previewing.
    void follow(double scale);
    void drag(int position);
    void release(int position);
    void restoreDefault();

    const Observable<double> &scale() const noexcept { return scale_; }
    int position() const { return positionOf(scale_()); }

private:
    Actions actions_;
    Observable<double> scale_;
};

} // namespace tavrin
