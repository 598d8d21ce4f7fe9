/*
 * Passes each tick of the endless animation on to the callback, which must not be empty.
 */
#include "app/widgets/chart/frame_ticker.h"

namespace tavrin {

FrameTicker::FrameTicker(std::function<void()> onFrame, QObject *parent)
    : QAbstractAnimation(parent), onFrame_(std::move(onFrame))
{
}

void FrameTicker::updateCurrentTime(int) { onFrame_(); }

} // namespace tavrin
