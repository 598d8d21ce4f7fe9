#pragma once

#include "app/utils/decimal/decimal.h"

#include <QtGlobal>

namespace tavrin {

// One price of a recent-quote ladder.
struct QuoteLadderEntry {
    // The ladder's running number of the entry: 1 for its first, then 2, 3, ...
    qint64 sequence = 0;
    Decimal price{};
    // The quote's instant, milliseconds since the epoch.
    qint64 time = 0;

    friend bool operator==(const QuoteLadderEntry &, const QuoteLadderEntry &) = default;
};

} // namespace tavrin
