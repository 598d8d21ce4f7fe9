#pragma once

#include <QRandomGenerator>

namespace tavrin {

struct DemoInstrument;

// The random walk that moves the demo venue's prices. Prices are counted
// in whole ticks of the instrument (10^-pricePrecision), so every price
// stays an exact decimal at the instrument's precision. One step moves the
// bid by a random number of ticks up to about two basis points of the
// price (at least one tick either way, zero included), keeps the spread,
// never lets the bid fall below one tick, and carries the day's change,
// percent, high and low along. The same seed gives the same walk.
class PriceWalk {
public:
    explicit PriceWalk(quint32 seed);

    // Answers whether the instrument's price moved.
    bool step(DemoInstrument &instrument);

private:
    QRandomGenerator random_;
};

} // namespace tavrin
