#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The user's text for an engine run failure code: the two quota codes get
// their Chinese explanations, any other value its own text ("null" for
// none).
QString zivRunFailureText(const JsonValue &value);

// The user's text for the engine's refusal of a run (a refused call, or a
// run that ended "failed"): what the code means to the trader, then the
// engine's own words with the field it names, so that the value to change
// can be found: "参数值超出引擎允许的范围（engine: invalid_value at
// request.strategy.nodes.1.settings.period）". The two quota codes read as
// zivRunFailureText gives them; a code the terminal does not know still
// shows the engine's words.
QString zivEngineRefusalText(const QString &code, const QString &path);

} // namespace tavrin
