/*
 * Keeps one process-wide observable flag, created as false on first use, which both the getter and
 * setter reach.
 */
#include "app/widgets/chart/view_models/motion_preference.h"

namespace tavrin {

namespace {

Observable<bool> &preference()
{
    static Observable<bool> reduce(false);
    return reduce;
}

} // namespace

const Observable<bool> &MotionPreference::reduceMotion() { return preference(); }

void MotionPreference::setReduceMotion(bool reduce) { preference().set(reduce); }

} // namespace tavrin
