#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The host assets the application ships: "schema", "methods", "python-api"
// and "policy", each read strictly from the compiled resources.
// StateError "量化主机的合约文件无法读取" when one is missing or not an
// object.
JsonObject quantHostAssets();
// The "schema" document's text, as a dataset repository takes it. The same
// StateError when it is missing.
QString quantHostSchemaJson();

} // namespace tavrin
