/*
 * Times a launch with one clock started at construction, stamps the stages with the microseconds
 * since then, and builds the diagnostics object on request.
 */
#include "app/quant/adapters/run/quant_launch_record.h"

namespace tavrin {

QuantLaunchRecord::QuantLaunchRecord()
{
    watch_.start();
}

qint64 QuantLaunchRecord::elapsedUs() const
{
    return watch_.nsecsElapsed() / 1000;
}

void QuantLaunchRecord::mark(const QString &stage)
{
    stages_.append(JsonObject{{QStringLiteral("stage"), stage}, {QStringLiteral("elapsed_us"), elapsedUs()}});
    // One mark adds one stage, so dropping one is enough: the 33rd removes the first.
    if (stages_.size() > maxStages)
        stages_.removeFirst();
}

JsonObject QuantLaunchRecord::diagnostics() const
{
    JsonArray stages;
    for (const JsonObject &stage : stages_)
        stages.append(stage);
    return JsonObject{{QStringLiteral("elapsed_us"), elapsedUs()},
                      {QStringLiteral("cancelled"), cancelled_},
                      {QStringLiteral("stages"), stages}};
}

} // namespace tavrin
