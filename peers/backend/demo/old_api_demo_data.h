#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The demo content of the older API: the demo user's bank card.
class OldApiDemoData {
public:
    static JsonObject bankCard(const QString &userId);
};

} // namespace tavrin
