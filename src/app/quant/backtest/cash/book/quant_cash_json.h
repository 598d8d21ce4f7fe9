#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringView>

namespace tavrin {

// Reading the cash book's JSON maps: decimals are texts of QuantDecimal's
// form, and a missing or mistyped field reads as empty, so that the checks
// of the book decide what that means.
class QuantCashJson {
public:
    // A JSON text read with QuantDecimal::parse; anything but a text fails
    // with FormatException "Finite decimal required".
    static QuantDecimal d(const JsonValue &value);
    static QuantDecimal d(const JsonObject &map, QStringView key);

    // The text under key, or an empty text.
    static const QString &text(const JsonObject &map, QStringView key);
    // The map or list under key, or an empty one.
    static JsonObject object(const JsonObject &map, QStringView key);
    static JsonArray array(const JsonObject &map, QStringView key);
    // The integer under key, or nothing.
    static std::optional<qint64> integer(const JsonObject &map, QStringView key);
    // Whether key holds a value other than null.
    static bool present(const JsonObject &map, QStringView key);

    // The same of a value already found (nullptr: the key is missing).
    static QuantDecimal d(const JsonValue *value);
    static const QString &text(const JsonValue *value);
    static JsonObject object(const JsonValue *value);
    static JsonArray array(const JsonValue *value);
    static std::optional<qint64> integer(const JsonValue *value);
};

} // namespace tavrin
