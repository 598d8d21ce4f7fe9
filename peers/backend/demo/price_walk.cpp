/*
 * Moves an instrument's bid by a random number of ticks, then rewrites the ask and the day's
 * figures from it. The arithmetic is done on integers and turned back into decimals at the end.
 */
#include "backend/demo/price_walk.h"

#include "backend/demo/demo_instrument.h"

#include <algorithm>
#include <cstdlib>

namespace tavrin {

namespace {

// About two basis points of a price, in ticks.
constexpr qint64 ticksPerMaxStep = 5000;

// change / open in percent, to two decimals, half away from zero.
Decimal percentOf(qint64 changeTicks, qint64 openTicks)
{
    if (openTicks <= 0)
        return {};
    // Counts hundredths of a percent: -3 ticks on an open of 20000 is exactly -1.5, and (60000 +
    // 20000) / 40000 = 2 gives -0.02.
    const qint64 magnitude = (2 * std::abs(changeTicks) * 10000 + openTicks) / (2 * openTicks);
    return Decimal::fromInt64(changeTicks < 0 ? -magnitude : magnitude) * Decimal::parse(QByteArrayView("0.01"));
}

} // namespace

PriceWalk::PriceWalk(quint32 seed) : random_(seed) {}

bool PriceWalk::step(DemoInstrument &instrument)
{
    const qint64 bid = instrument.ticksOf(instrument.bid);
    const qint64 spread = std::max<qint64>(1, instrument.ticksOf(instrument.ask) - bid);
    const qint64 open = instrument.ticksOf(instrument.open());
    const qint64 reach = std::max<qint64>(1, bid / ticksPerMaxStep);
    // bounded leaves out its upper end, hence reach + 1: a bid of 110000 ticks has a reach of 22
    // and moves by -22 to 22.
    const qint64 moved = std::max<qint64>(1, bid + random_.bounded(-reach, reach + 1));
    if (moved == bid)
        return false;
    instrument.bid = instrument.priceAt(moved);
    instrument.ask = instrument.priceAt(moved + spread);
    instrument.change = instrument.priceAt(moved - open);
    instrument.percent = percentOf(moved - open, open);
    instrument.high = std::max(instrument.high, instrument.bid);
    instrument.low = std::min(instrument.low, instrument.bid);
    return true;
}

} // namespace tavrin
