#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The user's text for an engine run failure code: the two quota codes get
// their Chinese explanations, any other value its own text ("null" for
// none).
QString zivRunFailureText(const JsonValue &value);

} // namespace tavrin
