#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>

namespace tavrin {

// "chart.calculate": params {"profile": text or null, "bars": the JSON text
// of the bar list, "studies": [{"id", "kind", "parameters"}]}. The answer,
// written straight to bytes because it is large: {"columns": [{"id",
// "kind", "port", "parameters"}], "rows": [{"time", "values"}]}, one
// column per port of each study in request order and one row per bar.
class CalculateMethod {
public:
    // The compact JSON text of the answer; throws EngineFailure.
    static QByteArray answer(const JsonObject &params);
};

} // namespace tavrin
