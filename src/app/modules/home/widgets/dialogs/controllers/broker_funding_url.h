#pragma once

#include "app/dataSdk/enums/coin_type.h"

#include <QString>

#include <optional>

namespace tavrin {

// The funding address for a configured broker page: the base trimmed, given
// "https://" when it has no scheme, and with the query parameter "isUsd"
// set to "1" for the USD account or "0" for the USDT one (other parameters kept, path and fragment unchanged).
// None for a blank base, one that does not parse, one without a host, or
// a scheme other than http or https (compared in lower case).
std::optional<QString> buildBrokerFundingUrl(const QString &base, CoinType coin);

} // namespace tavrin
