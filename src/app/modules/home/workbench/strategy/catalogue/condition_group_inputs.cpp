#include "app/modules/home/workbench/strategy/catalogue/condition_group_inputs.h"

#include <array>

namespace tavrin {

namespace {

QString made(qsizetype index)
{
    if (index == 0)
        return QStringLiteral("a");
    if (index == 1)
        return QStringLiteral("b");
    return QStringLiteral("condition_") + QString::number(index + 1);
}

} // namespace

QString ConditionGroupInputs::name(qsizetype index)
{
    // Every description and check of a group asks for its inputs' names:
    // the names a group can have are made once.
    static const std::array<QString, kMax> names = [] {
        std::array<QString, kMax> all;
        for (qsizetype i = 0; i < kMax; ++i)
            all[std::size_t(i)] = made(i);
        return all;
    }();
    return index >= 0 && index < kMax ? names[std::size_t(index)] : made(index);
}

} // namespace tavrin
