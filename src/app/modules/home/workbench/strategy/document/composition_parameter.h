#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// A named, typed strategy parameter with its optimisation range. Node
// settings refer to it as "$" + id. Numbers are kept as the texts the user
// typed; validation reads them.
struct CompositionParameter {
    QString id;
    QString label;
    QString type;
    QString value;
    QString minimum;
    QString maximum;
    QString step;
    bool optimize = false;

    // {"id", "label", "type", "value", "minimum", "maximum", "step", "optimize"}.
    JsonObject toJson() const;
    // Every key is required: seven texts and the boolean "optimize"
    // (CompositionTypeError otherwise).
    static CompositionParameter fromJson(const JsonObject &json);

    friend bool operator==(const CompositionParameter &, const CompositionParameter &) = default;
};

} // namespace tavrin
