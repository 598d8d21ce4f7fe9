#include "app/dataSdk/model/json_data.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/model/model_field.h"

namespace tavrin {

void throwDataTypeError(QStringView expected, const JsonValue &value)
{
    throw FormatException(QStringLiteral("\"data\": expected %1, found %2").arg(expected, describeJson(value)));
}

} // namespace tavrin
