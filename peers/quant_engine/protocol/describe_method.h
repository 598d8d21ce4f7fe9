#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// "chart.describe": params {}. The catalogue: the two profiles, the bar
// limit and one definition per kind with its parameter defaults.
class DescribeMethod {
public:
    static JsonObject answer(const JsonObject &params);
};

} // namespace tavrin
