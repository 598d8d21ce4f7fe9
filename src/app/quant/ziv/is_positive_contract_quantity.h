#pragma once

#include <QStringView>

namespace tavrin {

// Whether an order quantity text is a whole positive number of contracts:
// decimal digits, optionally a point and one or more zeros ("1", "007",
// "10.000"), with a value above zero. No sign, no blanks, no size limit.
bool isPositiveContractQuantity(QStringView text);

} // namespace tavrin
