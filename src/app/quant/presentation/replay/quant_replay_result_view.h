#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The read-only view of one result record, a finished result or one bar's
// figures: {"performance": metrics, "state": {"config": {"instrument":
// {"quote_currency"}}}}.
class QuantReplayResultView {
public:
    explicit QuantReplayResultView(JsonObject data) : data_(std::move(data)) {}

    const JsonObject &data() const noexcept { return data_; }
    JsonObject performance() const { return data_.value(u"performance").toObject(); }
    // The quote currency of the run's instrument; StateError when the
    // record has no text there.
    QString currency() const;

private:
    JsonObject data_;
};

} // namespace tavrin
