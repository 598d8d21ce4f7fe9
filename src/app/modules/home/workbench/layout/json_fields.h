#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The defensive member readers and the number writer shared by the stored
// forms of the dock model. Readers take a member pointer from
// JsonObject::find (nullptr when absent) and never throw: a member of the
// wrong type reads as absent.
class JsonFields {
public:
    // An integer or floating number that is neither infinite nor NaN.
    static std::optional<double> finite(const JsonValue *value);
    // A string; null and every other type give none.
    static std::optional<QString> string(const JsonValue *value);
    // The string items of an array, in order; anything else gives an empty list.
    static QStringList strings(const JsonValue *value);
    // True only for the boolean true.
    static bool isTrue(const JsonValue *value);
    // Whether the member is a number equal to the integer (2.0 equals 2).
    static bool numberEquals(const JsonValue *value, qint64 expected);
    // An integer member that fits in 64 bits (a floating 3.0 gives none).
    static std::optional<qint64> integer(const JsonValue *value);

    // A floating number written in its shortest round-trip form.
    static JsonValue number(double value);
    static JsonValue stringOrNull(const std::optional<QString> &value);
    static JsonArray stringArray(const QStringList &values);
};

} // namespace tavrin
