/*
 * Compares sets of terrain inputs and hands one set to replayTerrainResults, with the initial
 * equity parsed into a number on the way.
 */
#include "app/quant/presentation/replay/replay_terrain_inputs.h"

#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/quant/presentation/replay/replay_terrain_results.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

JsonValue initialValue(const std::optional<JsonObject> &performance)
{
    return performance ? performance->value(u"initial_equity") : JsonValue();
}

// Samples that hold no number compare equal to each other, so an unchanged
// list of them reads as unchanged.
bool sameSample(const ReplayTerrainSample &a, const ReplayTerrainSample &b)
{
    return a.barIndex == b.barIndex && (a.value == b.value || (std::isnan(a.value) && std::isnan(b.value)));
}

} // namespace

std::optional<double> ReplayTerrainInputs::initialEquity() const
{
    const JsonValue value = initialValue(performance);
    // The type is tested first because replayJsonText would also give text for a list or a map.
    if (!value.isString() && !value.isNumber())
        return std::nullopt;
    bool ok = false;
    const double number = replayJsonText(value).trimmed().toDouble(&ok);
    // A successful parse does not prove the number finite; replayTerrainResults tests that before
    // using it.
    return ok ? std::optional<double>(number) : std::nullopt;
}

bool ReplayTerrainInputs::sameTerrain(const ReplayTerrainInputs &other) const
{
    // Lists of different length compare unequal. Of the performance only the initial equity
    // counts, since results reads nothing else from it; other changed members do not make a new
    // terrain.
    return currentBar == other.currentBar
           && std::equal(samples.begin(), samples.end(), other.samples.begin(), other.samples.end(), sameSample)
           && initialValue(performance) == initialValue(other.performance);
}

OptimizationResults ReplayTerrainInputs::results(const OptimizationResults *earlier) const
{
    return replayTerrainResults(samples, currentBar, initialEquity(), earlier);
}

} // namespace tavrin
