/*
 * Turns vertical scroll offsets into a collapsed flag by comparing each with a threshold derived
 * from the screen height.
 */
#include "app/utils/containers/draggable_home_collapse.h"

namespace tavrin {

DraggableHomeCollapse::DraggableHomeCollapse(double headerHeightFraction) : fraction_(headerHeightFraction) {}

void DraggableHomeCollapse::setScreenHeight(double height)
{
    screenHeight_ = height;
}

double DraggableHomeCollapse::expandedHeight() const
{
    return screenHeight_ * fraction_;
}

double DraggableHomeCollapse::collapseOffset() const
{
    // Height 800 at fraction 0.5 gives 400 - 56 - 40 = 304; before a height is set it is -96, so
    // offset 0 collapses.
    return expandedHeight() - toolbarHeight - 40;
}

void DraggableHomeCollapse::onScroll(Qt::Orientation axis, double offset)
{
    if (axis != Qt::Vertical)
        return;
    const bool next = offset > collapseOffset();
    // The observable would tell its first assignment even when equal.
    if (next != collapsed_.value())
        collapsed_.set(next);
}

} // namespace tavrin
