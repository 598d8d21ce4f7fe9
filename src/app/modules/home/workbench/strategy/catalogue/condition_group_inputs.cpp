#include "app/modules/home/workbench/strategy/catalogue/condition_group_inputs.h"

namespace tavrin {

QString ConditionGroupInputs::name(qsizetype index)
{
    if (index == 0)
        return QStringLiteral("a");
    if (index == 1)
        return QStringLiteral("b");
    return QStringLiteral("condition_") + QString::number(index + 1);
}

} // namespace tavrin
