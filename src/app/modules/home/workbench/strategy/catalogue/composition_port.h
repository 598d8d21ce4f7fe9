#pragma once

#include <QString>

namespace tavrin {

// One typed input or output of a node kind. `type` is a value type or the
// generic "value", which the node resolves (CompositionPortTypes).
struct CompositionPort {
    QString name;
    QString type;
    // An optional input may stay unconnected and without a literal.
    bool optional = false;

    friend bool operator==(const CompositionPort &, const CompositionPort &) = default;
};

} // namespace tavrin
