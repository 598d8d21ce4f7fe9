#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// A wire from an output port of one node to an input port of another.
struct CompositionWire {
    QString from;
    QString output;
    QString to;
    QString input;

    // {"from", "output", "to", "input"}.
    JsonObject toJson() const;
    // The four texts are required (CompositionTypeError otherwise).
    static CompositionWire fromJson(const JsonObject &json);

    friend bool operator==(const CompositionWire &, const CompositionWire &) = default;
};

} // namespace tavrin
