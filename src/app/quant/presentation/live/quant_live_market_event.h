#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// One market stream of a live model.
struct QuantLiveSource {
    QString datasetId; // "live." and its place in order of first appearance
    QString symbol;
    QString timeframe; // "rt" for quotes

    bool quote() const { return timeframe == u"rt"; }
    // The period; throws StateError "不支持的行情周期：" + timeframe for a
    // timeframe other than a count and m, h, d or w.
    qint64 durationMs() const;
};

// One market sample of a live run.
struct QuantLiveMarketEvent {
    QString stream;
    qint64 timeMs = 0;
    JsonObject values; // texts

    // {"stream", "sample_ns", "values"}, the time in ns as decimal text.
    JsonObject toJson() const;
};

} // namespace tavrin
