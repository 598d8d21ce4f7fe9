#pragma once

#include "backend/demo/demo_instrument.h"

#include <QList>

namespace tavrin {

// The long tail of the venue's stock market: more listed companies than one
// page of a list holds, so that every list of the market pages for real.
// Made from the listing number alone, so every run lists the same stocks
// with the same opening quotes.
class DemoStockListing {
public:
    static constexpr int count = 120;

    static QList<DemoInstrument> instruments();
};

} // namespace tavrin
