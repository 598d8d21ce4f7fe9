#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Model settings and inputs that must be numbers: decimal text or a JSON
// number, read exactly. Anything else fails with a FormatException naming
// the key, so a model that does not hold together stops the run.
namespace QuantLiveSettings {

Decimal decimal(const JsonObject &map, const QString &key);
// Nothing for an absent or null key.
std::optional<Decimal> optionalDecimal(const JsonObject &map, const QString &key);
// Whole-number text or a JSON integer.
qint64 integer(const JsonObject &map, const QString &key);
// The value as text: a string as it is, a number as its text, else empty.
QString text(const JsonObject &map, const QString &key);
// The value rounded down to whole contracts (0 for anything not above 0).
Decimal wholeContracts(const Decimal &quantity);
// Quotients without a finite expansion, cut toward zero at 12 digits.
Decimal quotient(const Decimal &dividend, const Decimal &divisor);

} // namespace QuantLiveSettings

} // namespace tavrin
