/*
 * Checks the type first, then the text; "bool" is compared exactly, without the trimming that
 * number texts get.
 */
#include "app/modules/home/workbench/strategy/graph/composition_values.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_value_types.h"
#include "app/modules/home/workbench/strategy/graph/composition_number.h"

#include <cmath>

namespace tavrin {

bool isValidCompositionValue(QStringView type, QStringView text)
{
    if (!CompositionValueTypes::isValueType(type))
        return false;
    if (type == u"bool")
        return text == u"true" || text == u"false";
    const std::optional<double> value = CompositionNumber::readFinite(text);
    if (!value)
        return false;
    // Decided on the value, not the spelling: 0x10 passes as 16, while 0.5 fails the lower bound.
    if (type == u"integer")
        return *value >= 1 && std::trunc(*value) == *value;
    return true;
}

} // namespace tavrin
