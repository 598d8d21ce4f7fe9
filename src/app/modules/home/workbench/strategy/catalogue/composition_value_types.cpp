/*
 * Lists the concrete value types and tests text against them. isNumeric() asks isValueType()
 * first, so the generic "value" or an unknown name is not numeric, while "integer" is.
 */
#include "app/modules/home/workbench/strategy/catalogue/composition_value_types.h"

namespace tavrin {

const QStringList &CompositionValueTypes::all()
{
    static const QStringList types{QStringLiteral("price"), QStringLiteral("quantity"), QStringLiteral("money"),
                                   QStringLiteral("ratio"), QStringLiteral("integer"), QStringLiteral("bool")};
    return types;
}

bool CompositionValueTypes::isValueType(QStringView type)
{
    return all().contains(type);
}

bool CompositionValueTypes::isNumeric(QStringView type)
{
    return isValueType(type) && type != u"bool";
}

} // namespace tavrin
