#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The instrument a strategy names before real data is known: the id,
// quote currency "USD", steps "0.01" (price, money) and "1" (quantity),
// minimum quantity "1", minimum notional "0", time zone "UTC" and the
// calendar "p1:no-market-driver".
JsonObject quantPlaceholderInstrument(const QString &instrumentId);

} // namespace tavrin
