#pragma once

#include "app/localization/ordered_text_map.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// Reads the JSON object of a compiled-in resource file (":/..."). The data
// files are part of the build, so a missing or malformed one is a fault of
// the build: StateError names the file.
JsonObject readResourceObject(const QString &path);

// The text members of an object, in order; a member that is not a text is
// a fault of the data (StateError naming the key and the file).
OrderedTextMap<QString> textMembers(const JsonObject &object, const QString &path);

} // namespace tavrin
