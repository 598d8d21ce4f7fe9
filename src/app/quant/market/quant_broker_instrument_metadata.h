#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// Whether the whole text is a quote currency code the quant workbench
// accepts from the broker or the user: an upper-case letter, then 1 to 11
// upper-case letters or digits ("USDT", "X1").
bool isBrokerQuoteCurrency(const QString &code);

// The broker product's quote currency when it is such a code; otherwise
// throws StateError, and live Python execution does not start.
QString requireBrokerQuoteCurrency(const std::optional<QString> &quoteCurrency);

} // namespace tavrin
