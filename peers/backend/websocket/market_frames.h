#pragma once

#include <QByteArray>

namespace tavrin {

struct DemoInstrument;

// The market-data frames (action 3) the back end pushes: a quote
// (msgType 0) and an order book of five levels a side around the quote
// (msgType 2), prices as decimal texts at the instrument's precision and
// the time as epoch milliseconds.
class MarketFrames {
public:
    static QByteArray quote(const DemoInstrument &instrument, qint64 nowMs);
    static QByteArray depth(const DemoInstrument &instrument, qint64 nowMs);
};

} // namespace tavrin
