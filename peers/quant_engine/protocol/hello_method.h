#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// "hello": params {"major": 1, "minor": 0, "required": [capabilities]}.
// The answer names the protocol version, the capabilities, the limits (as
// texts), the financial authority and the bridge id. A major other than 1
// fails with "unsupported_version" at "major", a required capability the
// engine lacks with "missing_capability" at "required.N".
class HelloMethod {
public:
    static JsonObject answer(const JsonObject &params);
};

} // namespace tavrin
