#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>

#include <optional>

namespace tavrin {

// The marketplace's answer envelope {"code", "data", "msg"}: the "data" of
// a 2xx answer whose "code" is the number 0 (null when absent); otherwise a
// MarketplaceRequestFailure: INVALID_RESPONSE for bytes that are no UTF-8
// JSON object, else the code part of "msg" (up to its first ":") with the
// message of the HTTP status.
struct MarketplaceAnswer {
    // The parse alone, nothing for bytes that are no UTF-8 JSON: what runs
    // on a worker for long answers (its result crosses threads as a value).
    static std::optional<JsonValue> parse(const QByteArray &bytes);
    static JsonValue data(int status, const JsonValue &parsed);
    // INVALID_RESPONSE for no parse, else data().
    static JsonValue data(int status, const std::optional<JsonValue> &parsed);
    static JsonValue read(int status, const QByteArray &bytes) { return data(status, parse(bytes)); }
};

} // namespace tavrin
