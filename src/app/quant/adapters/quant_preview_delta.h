#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The compact record of how a running run's often-changing fields moved
// ("run.preview.delta"): messages dropped from the front and appended at
// the end, output appended or replaced, other fields replaced.
class QuantPreviewDelta {
public:
    // The delta that turns the stored run into the preview, or nothing
    // when no field differs. Messages are compared by canonical text; a
    // tail of the stored list that starts the preview's list is kept.
    static std::optional<JsonObject> between(const JsonObject &stored, const JsonObject &preview);

    // The stored run with the delta applied. FormatException "Invalid
    // preview delta" for a drop count that is not an integer from 0 to the
    // stored list's length, stored messages that are not a list, or
    // appended messages or output texts of the wrong type.
    static JsonObject applied(const JsonObject &stored, const JsonObject &delta);
    // The same change made to run itself, all or nothing: the checks come
    // first. A run whose storage no other copy shares changes in place, so
    // folding a delta costs the delta, not the run.
    static void apply(JsonObject &run, const JsonObject &delta);
};

} // namespace tavrin
