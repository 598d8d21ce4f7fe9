#pragma once

#include <QString>

namespace tavrin {

// The sample panels' number texts. Values are the optimisation set's
// doubles (percent points); the texts keep exactly two decimals.

// "+" for zero and above (nothing for a negative number or NaN), the
// value with two decimals, then "%": 12.3 gives "+12.30%".
QString quantFormatPercent(double value);

// A drawdown as a loss whatever sign it is stored with: "-", the
// magnitude with two decimals and "%" (8.72 and -8.72 give "-8.72%").
QString quantDrawdownText(double value);

} // namespace tavrin
