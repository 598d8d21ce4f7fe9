#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The funding address for a configured broker page: the base trimmed, given
// "https://" when it has no scheme, and with the query parameter "isUsd"
// set to "1" or "0" (other parameters kept, path and fragment unchanged).
// None for a blank base, one that does not parse, one without a host, or
// a scheme other than http or https (compared in lower case).
std::optional<QString> buildBrokerFundingUrl(const QString &base, bool isUsd);

} // namespace tavrin
