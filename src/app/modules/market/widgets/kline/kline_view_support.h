#pragma once

#include "app/utils/reactive/subscription.h"

#include <QColor>

#include <vector>

namespace tavrin {

// The colour at the given opacity.
inline QColor klineWithAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// Subscribes the listener to every one of the observable fields, keeping
// the subscriptions.
template <typename Listener, typename... Fields>
void followAll(std::vector<Subscription> &into, const Listener &listener, const Fields &...fields)
{
    (into.push_back(fields.subscribe(listener)), ...);
}

} // namespace tavrin
