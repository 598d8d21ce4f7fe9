#pragma once

#include "app/dataSdk/models/market/market_status_vo.h"

#include <QString>

#include <optional>

namespace tavrin {

// The line a market page shows while a market is closed: when the closed
// period began and when it ends, in local time ("Closed: 2024-12-31 22:00 ～
// 2025-01-02 09:30"). The end drops its year when both ends lie in the same
// calendar year. Only a market reported closed with both ends known has a
// notice; every other entry, and no entry, gives an empty text.
QString closedMarketNotice(const std::optional<MarketStatusVO> &entry);

} // namespace tavrin
