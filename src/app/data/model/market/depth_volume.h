#pragma once

#include "app/data/model/market/feed_volume.h"

namespace tavrin {

// The volume of one order-book level is a feed volume like any other.
using DepthVolume = FeedVolume;

} // namespace tavrin
