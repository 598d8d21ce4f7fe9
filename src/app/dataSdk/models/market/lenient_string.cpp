/*
 * Reads a text field leniently: an absent key and a value of another type both end as no value.
 */
#include "app/dataSdk/models/market/lenient_string.h"

#include "app/utils/model/model_reader.h"

namespace tavrin {

std::optional<QString> lenientString(const ModelReader &reader, QStringView key)
{
    const std::optional<JsonValue> value = reader.any(key);
    if (value && value->isString())
        return value->asString();
    return std::nullopt;
}

} // namespace tavrin
