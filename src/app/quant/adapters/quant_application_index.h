#pragma once

#include "app/quant/adapters/quant_index_collection.h"
#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The in-memory state of one account's local quant host: a fold of the
// index journal's records {"kind", "value"}. Strategies and simulated
// accounts by "id", runs by "run_id", each in first-applied order, and the
// selected environment.
//
// apply is all or nothing: a record that fails leaves the index as it was.
// Copies are cheap (the collections are copy on write), so a commit can try
// a record on a copy before it appends it, then keep the copy.
class QuantApplicationIndex {
public:
    // Applies one record: "backtest.account", "strategy" and "run" store
    // their value by its key, "environment" selects its value, "run.preview"
    // and "run.resource" set their fields over the stored run and
    // "run.preview.delta" applies a preview delta to it; other kinds change
    // nothing. FormatException "Invalid index record" for a record or value
    // of the wrong shape (a key that is not a text among them) or a run
    // record for a run the index does not hold; the delta's own
    // "Invalid preview delta".
    void apply(const JsonObject &record);

    // The delta that turns the stored run into the preview, or nothing when
    // nothing differs; FormatException "Invalid index record" when the
    // index holds no such run.
    std::optional<JsonObject> previewDelta(const JsonObject &preview) const;

    const QuantIndexCollection &strategies() const noexcept { return strategies_; }
    const QuantIndexCollection &accounts() const noexcept { return accounts_; }
    const QuantIndexCollection &runs() const noexcept { return runs_; }
    const std::optional<JsonObject> &environment() const noexcept { return environment_; }

private:
    const JsonObject &storedRun(const JsonObject &value) const;

    QuantIndexCollection strategies_;
    QuantIndexCollection accounts_;
    QuantIndexCollection runs_;
    std::optional<JsonObject> environment_;
};

} // namespace tavrin
