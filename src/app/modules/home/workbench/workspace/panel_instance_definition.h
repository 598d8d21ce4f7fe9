#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// One panel a workspace offers: its instance id (the panel id of dock trees,
// unique within the workspace), the content type it shows and its initial
// configuration.
struct PanelInstanceDefinition {
    QString instanceId;
    QString contentTypeId;
    JsonObject configuration;
};

} // namespace tavrin
