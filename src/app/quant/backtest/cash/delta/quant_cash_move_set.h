#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArrayView>

#include <optional>

namespace tavrin {

// The set of a bar's move as quantAppendCashDeltaText writes it, read by
// its fixed shape: {"bar_index":B,"last_bar":L,"revision":R}, each member
// optional but in that order, B and R integers of at most 15 digits (so
// below 2^53), L a bar map of its nine keys in canonical order whose texts
// are printable ASCII without an escape and whose is_warmup is a boolean.
// Such a set's values are exactly what its parse and freeze give (the map
// keeps its keys in the text's order). Nothing for any other text, which is
// left to the general parse; reading it costs a pass over its bytes and a
// text per price and time.
struct QuantCashMoveSet {
    std::optional<qint64> barIndex;
    std::optional<JsonObject> lastBar;
    std::optional<qint64> revision;

    static std::optional<QuantCashMoveSet> read(QByteArrayView text);
};

} // namespace tavrin
