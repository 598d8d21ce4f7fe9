#pragma once

#include <QStringView>

namespace tavrin {

// Whether a text is a valid value of a value type: "true" or "false" for
// "bool"; a finite number text for the numeric types, and for "integer" one
// of at least 1 without a fractional part (1, 3.0 and 1e2 are integers, 0
// and 2.5 are not). Zero and negative numbers are valid prices, ratios,
// quantities and money; checks that need a positive value test it
// themselves. A type outside the six makes every text invalid.
bool isValidCompositionValue(QStringView type, QStringView text);

} // namespace tavrin
