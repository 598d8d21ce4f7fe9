/*
 * Turns market frames into quote and order book events along two paths. Parsed frames go through a
 * handler table, raw bytes through the plain readers, and both end in the same two firing
 * functions, so listeners cannot tell which path a frame took.
 */
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"

#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/dataSdk/ws/wsHandle/depth_content_reader.h"
#include "app/dataSdk/ws/wsHandle/plain_quote_frame_reader.h"
#include "app/dataSdk/ws/wsHandle/recycled_event_block.h"
#include "app/dataSdk/ws/wsHandle/ws_handler_table.h"
#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"

#include <memory>

namespace tavrin {

namespace {

void fireQuote(MarketQuoteItem quote)
{
    // Built in place: the quote is not copied on its way to the listeners.
    eventBus().fire(makeRecycledEvent<MarketQuoteEvent>(std::move(quote)));
}

void handleQuoteData(const JsonObject &frame)
{
    fireQuote(WsBaseModel<MarketQuoteItem>::contentFromJson(
        frame, [](const JsonObject &content) { return MarketQuoteItem::fromJson(content); }));
}

void fireDepth(MarketQuoteDepth depth)
{
    eventBus().fire(makeRecycledEvent<MarketQuoteDepthEvent>(std::move(depth)));
}

void handleDepthData(const JsonObject &frame)
{
    MarketQuoteDepth depth = WsBaseModel<MarketQuoteDepth>::contentFromJson(frame, [](const JsonObject &content) {
        // The common reader gives nothing for a content without an "ask" list, for example, which
        // then goes to the model's own reader below.
        if (std::optional<MarketQuoteDepth> common = readCommonDepthContent(content))
            return std::move(*common);
        return MarketQuoteDepth::fromJson(content);
    });
    fireDepth(std::move(depth));
}

} // namespace

void marketDataHandle(const JsonObject &frame)
{
    static const WsHandlerTable table({
        {0, &handleQuoteData},
        {2, &handleDepthData},
    });
    table.handle(frame);
}

bool takePlainMarketFrame(QByteArrayView utf8)
{
    if (std::optional<MarketQuoteItem> quote = readPlainQuoteFrame(utf8)) {
        fireQuote(std::move(*quote));
        return true;
    }
    // The two readers exclude each other: a frame with msgType 2 fails the quote reader, which
    // wants 0, and is tried here.
    if (std::optional<MarketQuoteDepth> depth = readPlainDepthFrame(utf8)) {
        fireDepth(std::move(*depth));
        return true;
    }
    // Nothing has been fired at this point, so parsing the frame afterwards cannot fire its event
    // twice.
    return false;
}

} // namespace tavrin
