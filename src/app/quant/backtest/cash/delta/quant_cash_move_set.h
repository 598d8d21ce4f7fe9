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
// Such a set's values are exactly what its parse and freeze give. Nothing
// for any other text, which is left to the general parse. The bar is kept
// as its text (a JsonFragment, which such a shape makes the canonical text
// of its map): a reader that asks for its members parses it then, and a
// writer of the state copies it as it stands, so a bar nobody reads is
// never taken apart.
struct QuantCashMoveSet {
    std::optional<qint64> barIndex;
    std::optional<JsonValue> lastBar;
    std::optional<qint64> revision;

    static std::optional<QuantCashMoveSet> read(QByteArrayView text);
};

} // namespace tavrin
