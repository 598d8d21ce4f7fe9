#pragma once

#include "app/utils/decimal/decimal.h"

namespace tavrin {

struct DemoInstrument;

// The venue's checks of the numbers of an order against its instrument:
// each refuses (an AppRefusal "order refused" quoting the value) what the
// venue does not take, before anything is stored.
class DemoOrderCheck {
public:
    // Above zero, at most the instrument's largest quantity and a whole
    // number of its quantity steps.
    static void quantity(const DemoInstrument &instrument, const Decimal &qty);
    // A limit, stop-loss or take-profit price (what names it in the
    // message): above zero, at most the instrument's largest price and a
    // whole number of its ticks.
    static void price(const DemoInstrument &instrument, const Decimal &price, const char *what);
};

} // namespace tavrin
