#pragma once

#include "app/dataSdk/enums/market_type.h"

#include <QHash>

namespace tavrin {

// One market group of the holdings page and the expansion state of its
// rows, by row index.
struct MarketMapItem {
    MarketType market = MarketType::stock;
    QHash<int, bool> expanded{};
};

} // namespace tavrin
