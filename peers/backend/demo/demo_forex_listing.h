#pragma once

#include "backend/demo/demo_instrument.h"

#include <QList>

namespace tavrin {

// The long tail of the venue's currency market: the crosses of eleven
// currencies, more than two pages of a quote list, so the forex list pages
// for real. Made from the pair's place alone, so every run lists the same
// pairs with the same opening quotes.
class DemoForexListing {
public:
    static QList<DemoInstrument> instruments();
};

} // namespace tavrin
