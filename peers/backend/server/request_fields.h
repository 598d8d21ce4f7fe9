#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Typed reads of the fields of a JSON request body. An absent key and a
// JSON null both give nothing; a value of the wrong type throws an
// AppRefusal "bad request", so a handler reads what it needs and the
// client learns which field was malformed.
class RequestFields {
public:
    RequestFields() = default;
    explicit RequestFields(JsonObject object) : object_(std::move(object)) {}

    const JsonObject &object() const { return object_; }
    bool has(QStringView key) const;

    std::optional<QString> text(QStringView key) const;
    // A text that must be present and not blank.
    QString requiredText(QStringView key) const;
    std::optional<qint64> integer(QStringView key) const;
    std::optional<bool> boolean(QStringView key) const;
    // A JSON number or a text, read exactly.
    std::optional<Decimal> decimal(QStringView key) const;
    // Epoch milliseconds: an integer or the decimal text of one.
    std::optional<qint64> epochMs(QStringView key) const;
    // A nested object; nothing absent or null gives an empty one.
    RequestFields object(QStringView key) const;

private:
    const JsonValue *present(QStringView key) const;
    JsonObject object_;
};

} // namespace tavrin
