#pragma once

#include "candlegraph/entity/k_line_entity.h"

#include <QDateTime>

namespace tavrin {

// The price samples of a time-sharing line: at most one per 500 ms bucket,
// in increasing time, over the 120 s before the newest bucket. The list
// belongs to the caller, who feeds it every price it receives.
class RealtimeChartSamples {
public:
    RealtimeChartSamples() = delete;

    static constexpr qint64 bucketMs = 500;
    static constexpr qint64 windowMs = 120'000;
    static constexpr qsizetype maxSamples = 244;

    // The whole milliseconds of time since the epoch, cut down to a
    // multiple of bucketMs.
    static qint64 bucket(const QDateTime &time);

    // Stores price as the sample of time's bucket and answers true; answers
    // false and leaves samples untouched for a price that is not finite and
    // positive, or a bucket older than the last sample's (late prices are
    // not merged into the past). A price in the last sample's bucket
    // replaces that sample (the latest price wins). Samples older than the
    // window before the new bucket are dropped, then the oldest beyond
    // maxSamples.
    static bool append(KLineList &samples, const QDateTime &time, double price);
};

} // namespace tavrin
