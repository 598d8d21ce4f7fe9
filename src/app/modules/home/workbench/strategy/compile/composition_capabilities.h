#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"

#include <QStringList>

namespace tavrin {

// The versioned engine features a strategy needs, as capability tokens
// ("desk." + feature + "/1", "signals.multisource/1"). The run request and
// the strategy project manifest record them.
class CompositionCapabilities {
public:
    // The first twelve tokens, from "desk.multi-instrument/1" to
    // "desk.order-trigger/1", each whose condition holds, in that order.
    static QStringList extendedCapabilities(const CompositionContent &content);
    // The extended tokens, then "signals.multisource/1", one token per
    // special kind in first-use order, and the condition-group, typed-cross,
    // temporal-window, dynamic-quantity and protective-exit tokens.
    static QStringList requiredCapabilities(const CompositionContent &content);
};

} // namespace tavrin
