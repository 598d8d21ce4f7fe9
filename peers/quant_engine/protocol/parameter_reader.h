#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

namespace tavrin {

// Strict reading of the parameter objects of the methods: every failure is
// an EngineFailure at the path of the faulty value.
class ParameterReader {
public:
    // "a.b" from "a" and "b"; just the key when the prefix is empty.
    static QString join(const QString &prefix, const QString &key);
    // "unknown_key" for the first key outside allowed.
    static void onlyKeys(const JsonObject &object, const QStringList &allowed, const QString &prefix);
    // "missing_key" when absent.
    static const JsonValue &required(const JsonObject &object, const QString &key, const QString &prefix);
    // "invalid_type" when the value is not of the type.
    static const QString &text(const JsonValue &value, const QString &path);
    static const JsonObject &object(const JsonValue &value, const QString &path);
    static const JsonArray &array(const JsonValue &value, const QString &path);
};

} // namespace tavrin
