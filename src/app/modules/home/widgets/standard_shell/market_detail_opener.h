#pragma once

#include "app/dataSdk/enums/market_type.h"

namespace tavrin {

class DependencyContainer;
struct MarketListRow;

// Opens the instrument detail page of a quote row over the current page,
// through the application's navigation (nothing happens without one).
void openMarketDetailPage(DependencyContainer &container, const MarketListRow &row, MarketType type);

} // namespace tavrin
