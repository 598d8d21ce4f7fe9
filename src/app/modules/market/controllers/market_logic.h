#pragma once

#include "app/utils/container/lifecycle.h"

namespace tavrin {

// The market home's controller: it holds nothing; the page registers it
// so that the home's pages find the market home in the container.
class MarketLogic : public Lifecycle {};

} // namespace tavrin
