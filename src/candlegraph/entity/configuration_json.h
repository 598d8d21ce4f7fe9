#pragma once

#include "app/utils/json/json_value.h"
#include "candlegraph/entity/indicator_text_map.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tavrin {

// How the indicator configurations read their stored JSON and write it.
//
// Reading is lenient about what is missing (a JSON null counts as missing)
// and strict about types: a value of the wrong type throws FormatException
// naming the key (this engine's type error; the callers decide what to do
// with the entry).
class ConfigurationJson {
public:
    // The stored map itself (a type error for any other JSON value).
    static const JsonObject &object(const JsonValue &json);
    // A required text.
    static QString text(const JsonObject &json, QStringView key);
    // A map of texts; empty when missing.
    static IndicatorTextMap textMap(const JsonObject &json, QStringView key);
    // A list of texts; empty when missing.
    static QStringList textList(const JsonObject &json, QStringView key);
    // A 32-bit ARGB colour stored as an integer; nothing when missing.
    static std::optional<quint32> color(const JsonObject &json, QStringView key);
    // A list of colours; nothing when missing.
    static std::optional<QList<quint32>> colorList(const JsonObject &json, QStringView key);
    // A number; nothing when missing.
    static std::optional<double> real(const JsonObject &json, QStringView key);
    // An integer; nothing when missing.
    static std::optional<int> integer(const JsonObject &json, QStringView key);
    // True unless the stored value is false (never a type error).
    static bool flag(const JsonObject &json, QStringView key);

    static JsonArray colorArray(const QList<quint32> &colors);
    static JsonArray textArray(const QStringList &texts);
    // The width as a real number ("1.0"); null for a width JSON cannot
    // carry (NaN or an infinity, which validation rejects anyway).
    static JsonValue realValue(double value);

    [[noreturn]] static void fail(QStringView key, QStringView expected);
};

} // namespace tavrin
