#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// A small synthetic series of eight one-minute bars that needs no imported
// data, with a content identity, for strategies that ask for example bars.
class QuantExampleBars {
public:
    // {version, source, bars}, built afresh on each call.
    static JsonObject snapshot();
    // "p1:synthetic-bars:v1:" and the digest of the snapshot object.
    static QString id(const JsonObject &snapshot);
};

} // namespace tavrin
