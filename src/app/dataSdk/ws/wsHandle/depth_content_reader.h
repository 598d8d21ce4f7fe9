#pragma once

#include "app/data/model/market/market_quote_depth.h"
#include "app/utils/json/json_value.h"

#include <QByteArrayView>

#include <optional>

namespace tavrin {

// The order book of a depth frame's content, read for the common form the
// server sends: a market code, a ticker text, two lists of levels whose
// prices are decimal texts or numbers and whose volumes are texts, and a
// time text. The levels' lists come from buffers kept per thread and taken
// again once every listener has let go of the book they went out with, and
// the texts are made from the frame's bytes into shared blocks, so a steady
// feed reads books without allocating per level. Gives exactly what
// MarketQuoteDepth::fromJson gives for such a content; any other content
// (another type of value, a price that does not read) gives nothing, and
// is then read the general way, which also reports what is wrong with it.
std::optional<MarketQuoteDepth> readCommonDepthContent(const JsonObject &content);

// The order book of a whole depth frame (action 3, message type 2) read
// straight from its UTF-8 bytes, for frames of the plain form
// (JsonPlainReader, with the arrays of levels) in that common form, whose
// prices and volumes are texts: no document is built, and the levels go
// into the same kept buffers. Gives exactly the book that parsing the
// frame and reading its content gives. Any frame it cannot settle so -
// another action or type, a text outside the plain form, a value of
// another type, a field or a level's field twice, a price that does not
// read - gives nothing, and the frame is then read the general way, which
// also reports what is wrong with it.
std::optional<MarketQuoteDepth> readPlainDepthFrame(QByteArrayView utf8);

} // namespace tavrin
