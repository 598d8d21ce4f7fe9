#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QString>

#include <map>
#include <optional>
#include <span>

namespace tavrin {

// One candle's values of a live strategy's trace: column reference (node,
// ".", port) to a number, or absent.
using NativeStudyValues = std::map<QString, std::optional<double>>;

// Shows a live strategy's own study nodes in the chart's professional
// overlays and oscillator panes, as if the user had configured them:
// professional studies (MA, BOLL, ATR, ADX, VWAP) first, then the
// oscillators (kdj, WILLR, cci), whose first node of each kind also sets the
// candle's single KDJ, Williams %R and CCI values.
void projectNativeOscillators(KLineEntity &candle, std::span<const JsonObject> columns, const NativeStudyValues &values);

// Whether the projection above takes any of these columns: without one it
// leaves every candle as it is.
bool projectsNativeStudies(std::span<const JsonObject> columns);

// The professional studies only. The user's configurations of other ids
// stay ahead; one with a strategy node's id keeps its look and pane and
// takes the node's kind and parameters; a new ADX goes to pane 1.
void projectNativeProfessional(KLineEntity &candle, std::span<const JsonObject> columns, const NativeStudyValues &values);

} // namespace tavrin
