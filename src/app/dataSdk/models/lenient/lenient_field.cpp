#include "app/dataSdk/models/lenient/lenient_field.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/model/json_text_form.h"

namespace tavrin::lenient_fields {

std::optional<Decimal> decimalOrNothing(const ModelReader &reader, QStringView key)
{
    try {
        return reader.decimal(key);
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

std::optional<QString> firstTextOf(const JsonObject &record, KeyAliases keys)
{
    for (QStringView key : keys) {
        const JsonValue *value = record.find(key);
        if (!value || value->isNull())
            continue;
        QString text = jsonTextForm(*value);
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

std::optional<QString> firstText(const ModelReader &reader, QStringView key, KeyAliases also)
{
    if (std::optional<QString> text = firstTextOf(reader.json(), {key}))
        return text;
    return firstTextOf(reader.json(), also);
}

} // namespace tavrin::lenient_fields
