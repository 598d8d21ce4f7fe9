#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

class ModelReader;

// A text field that never fails its read: a JSON string is taken
// unchanged, any other value (number, bool, array, object) gives no value.
std::optional<QString> lenientString(const ModelReader &reader, QStringView key);

} // namespace tavrin
