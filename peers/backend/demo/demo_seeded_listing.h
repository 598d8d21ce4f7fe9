#pragma once

#include "backend/demo/demo_instrument.h"

#include <QList>

namespace tavrin {

// Instruments added to one market of the venue by the back end's
// seededInstruments setting, after the listed ones: a list of hundreds of
// rows for the benchmarks of quote lists. Made from the place alone, so
// every run lists the same instruments with the same opening quotes.
class DemoSeededListing {
public:
    static QList<DemoInstrument> instruments(qint64 count, qint64 market);
};

} // namespace tavrin
