/*
 * Holds one clamped width and reports only real changes to it.
 */
#include "app/modules/home/workbench/registry/shared_panel_width.h"

#include <cmath>

namespace tavrin {

SharedPanelWidth::SharedPanelWidth(OnChanged onChanged, double initialWidth)
    : onChanged_(std::move(onChanged)),
      width_(std::isfinite(initialWidth) && initialWidth >= minimumWidth ? initialWidth : minimumWidth)
{
}

void SharedPanelWidth::resize(double width)
{
    // NaN compares false with everything, so it would slip past the minimum check.
    if (!std::isfinite(width))
        return;
    if (width < minimumWidth)
        width = minimumWidth;
    if (width == width_)
        return;
    // Stored before the callbacks, so they read the new width.
    width_ = width;
    if (onChanged_)
        onChanged_(width);
    listeners_.notify();
}

} // namespace tavrin
