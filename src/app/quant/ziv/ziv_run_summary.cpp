/*
 * Turns JSON rows of runs and optimisation trials into plain value objects, passing each field
 * through the shared result projections so that callers read typed members.
 */
#include "app/quant/ziv/ziv_run_summary.h"

#include "app/quant/ziv/result_projection.h"

namespace tavrin {

ZivRunSummary ZivRunSummary::fromIndex(const JsonObject &row)
{
    ZivRunSummary summary;
    summary.id_ = resultText(row.value(u"id"));
    summary.created_ = resultText(row.value(u"created"));
    summary.revision_ = resultText(row.value(u"revision"));
    summary.phase_ = resultText(row.value(u"phase"));
    summary.optimized_ = row.value(u"optimized") == JsonValue(true);
    summary.metrics_ = resultMap(row.value(u"metrics"));
    return summary;
}

ZivResultTrial::ZivResultTrial(const JsonObject &row)
    : trial_(resultText(row.value(u"trial")))
    , metrics_(resultMap(row.value(u"metrics")))
{
    for (const JsonMember &member : resultMap(row.value(u"parameters")))
        parameters_.emplace_back(member.key, resultText(member.value));
}

// Scans in stored order, so the first of two equal keys wins. The pointer refers into this trial
// and must not outlive it; null means absent, while an empty text counts as found.
const QString *ZivResultTrial::parameter(const QString &id) const
{
    for (const auto &[key, value] : parameters_) {
        if (key == id)
            return &value;
    }
    return nullptr;
}

} // namespace tavrin
