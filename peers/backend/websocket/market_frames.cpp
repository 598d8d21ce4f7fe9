/*
 * Writes a demo instrument's current figures as market-data frames. Both builders fill a content
 * object and hand it to ServerFrame::bytes() with the shared action and their own message type. No
 * state is kept, so the caller chooses the time a frame carries and must have brought the
 * instrument up to date beforehand.
 */
#include "backend/websocket/market_frames.h"

#include "backend/demo/demo_instrument.h"
#include "backend/websocket/server_frame.h"

namespace tavrin {

namespace {

constexpr qint64 marketDataAction = 3;
constexpr qint64 quoteMsgType = 0;
constexpr qint64 depthMsgType = 2;
constexpr int depthLevels = 5;

JsonValue text(const Decimal &value) { return value.toString(); }

// One side of the book, best level first, one tick apart; a bid level
// that would not be above zero is left out. The volumes vary with the
// price so that the book changes with it.
JsonArray levels(const DemoInstrument &instrument, const Decimal &best, int direction)
{
    // Counting in whole ticks keeps neighbouring levels exactly one tick apart; priceAt() turns
    // each count back into a price.
    const qint64 bestTicks = instrument.ticksOf(best);
    JsonArray side;
    for (int level = 0; level < depthLevels; ++level) {
        const qint64 ticks = bestTicks + direction * level;
        // Bids only fall from here on, so the side can end at once: a best bid of 3 ticks gives
        // the levels 3, 2 and 1, and the side has three entries instead of five.
        if (ticks <= 0)
            break;
        // The remainder adds 0 to 16 to a base that grows by 10 a level, and it cannot be negative
        // because ticks is above zero. A best bid of 100 ticks gives 10 + 100 % 17 = 25, and the
        // next level, at 99, gives 20 + 102 % 17 = 20.
        const qint64 volume = 10 * (level + 1) + (ticks + 3 * level) % 17;
        side.append(JsonObject{{QStringLiteral("price"), text(instrument.priceAt(ticks))},
                               {QStringLiteral("volume"), QString::number(volume)}});
    }
    return side;
}

} // namespace

QByteArray MarketFrames::quote(const DemoInstrument &instrument, qint64 nowMs)
{
    // As a Decimal the volume can be multiplied by the bid and written as text; "number" carries
    // the same count unconverted.
    const Decimal volume = Decimal::fromInt64(instrument.volume);
    // The bid also serves as "close" and as the price behind "quoteVolume": a volume of 200 at a
    // bid of 1.5 gives 300.
    const JsonObject content{{QStringLiteral("marketType"), instrument.market},
                             {QStringLiteral("ticker"), instrument.ticker},
                             {QStringLiteral("time"), QString::number(nowMs)},
                             {QStringLiteral("change"), text(instrument.change)},
                             {QStringLiteral("percent"), text(instrument.percent)},
                             {QStringLiteral("volume"), text(volume)},
                             {QStringLiteral("number"), instrument.volume},
                             {QStringLiteral("high"), text(instrument.high)},
                             {QStringLiteral("low"), text(instrument.low)},
                             {QStringLiteral("ask"), text(instrument.ask)},
                             {QStringLiteral("bid"), text(instrument.bid)},
                             {QStringLiteral("open"), text(instrument.open())},
                             {QStringLiteral("close"), text(instrument.bid)},
                             {QStringLiteral("quoteVolume"), text(volume * instrument.bid)}};
    return ServerFrame::bytes(marketDataAction, quoteMsgType, content, nowMs);
}

QByteArray MarketFrames::depth(const DemoInstrument &instrument, qint64 nowMs)
{
    // The direction makes asks climb from the ask and bids descend from the bid, so both sides
    // list their best level first.
    const JsonObject content{{QStringLiteral("marketType"), instrument.market},
                             {QStringLiteral("ticker"), instrument.ticker},
                             {QStringLiteral("ask"), levels(instrument, instrument.ask, 1)},
                             {QStringLiteral("bid"), levels(instrument, instrument.bid, -1)},
                             {QStringLiteral("time"), QString::number(nowMs)}};
    return ServerFrame::bytes(marketDataAction, depthMsgType, content, nowMs);
}

} // namespace tavrin
