#pragma once

#include "backend/demo/demo_instrument.h"
#include "backend/demo/price_walk.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace tavrin {

// The demo venue's live quotes: the seeded instruments, whose prices move
// one walk step at a time. Orders fill and positions are valued at these
// quotes, and the socket pushes them.
class DemoMarket {
public:
    // The venue's instruments, then `more`.
    explicit DemoMarket(quint32 seed, const QList<DemoInstrument> &more = {});

    const QList<DemoInstrument> &all() const { return instruments_; }
    // The instrument with its current quote, or nullptr for a ticker the
    // venue does not list.
    const DemoInstrument *find(const QString &ticker) const;

    // Moves every instrument one step; answers the tickers whose price
    // moved, in the venue's order.
    QStringList step();

private:
    QList<DemoInstrument> instruments_;
    // Where each ticker stands in the list: every pushed quote and every
    // fill looks its instrument up.
    QHash<QString, qsizetype> places_;
    PriceWalk walk_;
};

} // namespace tavrin
