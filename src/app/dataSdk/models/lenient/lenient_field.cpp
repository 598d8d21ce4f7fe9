#include "app/dataSdk/models/lenient/lenient_field.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin::lenient_fields {

std::optional<Decimal> decimalOrNothing(const ModelReader &reader, QStringView key)
{
    try {
        return reader.decimal(key);
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

} // namespace tavrin::lenient_fields
