#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// Handles an inbound MARKET_DATA frame (action 3): a quote (msgType 0)
// fires MarketQuoteEvent, an order book (msgType 2) MarketQuoteDepthEvent;
// every frame fires at most one event, with no filtering or caching. Other
// types are ignored. A frame that cannot be read is reported and the
// failure thrown to the caller, which drops the frame.
void marketDataHandle(const JsonObject &frame);

} // namespace tavrin
