#pragma once

#include "app/modules/home/workbench/strategy/document/composition_text_map.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// Typed reads of stored composition JSON. A missing key or a value of
// another JSON type throws CompositionTypeError naming the key.
class CompositionJsonReader {
public:
    static QString text(const JsonObject &json, QStringView key);
    static bool boolean(const JsonObject &json, QStringView key);
    static const JsonObject &object(const JsonObject &json, QStringView key);
    static const JsonArray &array(const JsonObject &json, QStringView key);
    // The element as an object.
    static const JsonObject &element(const JsonArray &array, qsizetype index, QStringView what);
    // An object whose values are all texts, in its order.
    static CompositionTextMap textMap(const JsonObject &json, QStringView key);
    // The optional reads give nothing for an absent key or a JSON null.
    // An integer number under the key.
    static std::optional<qint64> optionalInteger(const JsonObject &json, QStringView key);
    static std::optional<QString> optionalText(const JsonObject &json, QStringView key);
    static std::optional<bool> optionalBoolean(const JsonObject &json, QStringView key);

    [[noreturn]] static void fail(QStringView key, QStringView expected);
};

} // namespace tavrin
