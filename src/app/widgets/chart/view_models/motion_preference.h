#pragma once

#include "app/utils/reactive/observable.h"

namespace tavrin {

// The user's "reduce motion" choice for the desktop figures: when on,
// animated numbers show every change at once. Off by default; process-wide.
class MotionPreference {
public:
    static const Observable<bool> &reduceMotion();
    static void setReduceMotion(bool reduce);

    MotionPreference() = delete;
};

} // namespace tavrin
