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
// left to the general parse. A text the last bar (the state's before the
// move) already holds, such as the instrument or an open equal to the last
// close, is that very value, so that most of a bar's texts are not made
// again.
struct QuantCashMoveSet {
    std::optional<qint64> barIndex;
    std::optional<JsonObject> lastBar;
    std::optional<qint64> revision;

    static std::optional<QuantCashMoveSet> read(QByteArrayView text, const JsonValue &lastBar);
};

} // namespace tavrin
