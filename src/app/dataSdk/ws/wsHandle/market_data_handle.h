#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArrayView>

namespace tavrin {

// Handles an inbound MARKET_DATA frame (action 3): a quote (msgType 0)
// fires MarketQuoteEvent, an order book (msgType 2) MarketQuoteDepthEvent;
// every frame fires at most one event, with no filtering or caching. Other
// types are ignored. A frame that cannot be read is reported and the
// failure thrown to the caller, which drops the frame.
void marketDataHandle(const JsonObject &frame);

// The shortcut of marketDataHandle for frames read from their bytes: a
// quote or depth frame of the plain form fires its event, the one
// marketDataHandle would fire, without being parsed (true); every other
// frame is left to the parse and marketDataHandle (false).
bool takePlainMarketFrame(QByteArrayView utf8);

} // namespace tavrin
