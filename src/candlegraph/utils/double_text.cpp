#include "candlegraph/utils/double_text.h"

#include "app/utils/json/json_value.h"

#include <cmath>

namespace tavrin {

QString doubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return JsonNumber::fromDouble(value).text();
}

} // namespace tavrin
