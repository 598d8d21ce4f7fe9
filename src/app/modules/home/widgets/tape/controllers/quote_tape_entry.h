#pragma once

#include "app/utils/decimal/decimal.h"

#include <QtGlobal>

namespace tavrin {

// One row of a recent-quote tape.
struct QuoteTapeEntry {
    // The tape's running number of the row: 1 for its first, then 2, 3, ...
    qint64 sequence = 0;
    // The quote's instant, milliseconds since the epoch.
    qint64 time = 0;
    // The quote's ask.
    Decimal price{};

    friend bool operator==(const QuoteTapeEntry &, const QuoteTapeEntry &) = default;
};

} // namespace tavrin
