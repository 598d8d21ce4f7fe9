#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <utility>
#include <vector>

namespace tavrin {

class QuantDatasetSnapshot;

// One stream of a run's input, made from the snapshot a run froze: {"id",
// "csv" (the bars in the engine's CSV form: instrument_id, timeframe,
// open_time, close_time, open, high, low, close, volume, is_closed; a bar
// without volume gives "0"), "history_spec" ({"dataset_id",
// "snapshot_sha256", "instrument": {"id"}, "timeframe": {"id"}}),
// "start_ns" (the open of the first bar after the warm-up), "end_ns" (the
// close of the last bar), "warmup_bars"}; instants as decimal texts of
// nanoseconds. Touches every bar: call it on a background worker.
JsonObject zivFrozenStream(const QuantDatasetSnapshot &snapshot, const QString &id);

// The input of a run: {"streams": [main stream, then the others], "main":
// the main stream's id}.
JsonObject zivRunInput(JsonObject mainStream, std::vector<JsonObject> otherStreams = {});

// The main stream of an input (Parts' two forms: a "streams" list with a
// "main" id, or the stream itself); an empty object when there is none.
JsonObject zivMainStream(const JsonObject &input);

// The other streams of a "streams" input, in their order, each as its id
// and CSV: the instruments a shared-cash run sends beside the main one.
std::vector<std::pair<QString, QString>> zivSideStreams(const JsonObject &input);

} // namespace tavrin
