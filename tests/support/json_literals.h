#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArrayView>

#include <initializer_list>
#include <utility>

namespace tavrin::test {

// A value from JSON text written in a test; malformed text is a failure of
// the test, named with the reader's message, and reads as null.
JsonValue json(QByteArrayView text);

// An object from keys written as ASCII literals.
JsonObject object(std::initializer_list<std::pair<const char *, JsonValue>> members);

} // namespace tavrin::test
