#pragma once

#include "app/data/model/market/market_quote_item.h"

#include <QByteArrayView>

#include <optional>

namespace tavrin {

// The quote of a quote frame (action 3, message type 0) read straight from
// the frame's UTF-8 bytes, for frames of the plain form the server sends
// (JsonPlainReader): no document is built and no key is looked up twice.
// Gives exactly the quote that parsing the frame and reading its content
// with MarketQuoteItem::fromJson gives. Any frame it cannot settle so -
// another action or type, a text outside the plain form, a field of an
// unusual type, a duplicate key, a value that does not read - gives
// nothing, and the frame is then read the general way, which also reports
// what is wrong with it.
std::optional<MarketQuoteItem> readPlainQuoteFrame(QByteArrayView utf8);

} // namespace tavrin
