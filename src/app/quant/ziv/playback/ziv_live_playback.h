#pragma once

#include "app/utils/json/json_value.h"

#include <vector>

namespace tavrin {

// The bar window of a run the engine plays live, cut from the run's frozen
// input: the main stream's bars from the first warm-up bar to the last bar
// that opens before the run's end, each a map of the CSV header names to
// its fields.
class ZivLivePlayback {
public:
    // StateError "No element" without a main stream, "冻结行情范围为空"
    // when no bar opens at or after the stream's start; a start, end or
    // warm-up count that does not read fails with its FormatException.
    explicit ZivLivePlayback(const JsonObject &input);

    const std::vector<JsonObject> &bars() const noexcept { return bars_; }
    // The CSV position of the window's first bar: the engine counts the
    // bars it played from the stream's first.
    qsizetype firstRow() const noexcept { return firstRow_; }

private:
    std::vector<JsonObject> bars_;
    qsizetype firstRow_ = 0;
};

} // namespace tavrin
