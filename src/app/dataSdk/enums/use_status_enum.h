/*
 * Gives the two states of a setting their numbers, names and Chinese labels.
 */
#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// Whether a setting is in force.
enum class UseStatusEnum { enable, disable };

template <>
struct EnumTraits<UseStatusEnum> {
    using E = UseStatusEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"UseStatusEnum";
    static constexpr bool hasLookup = true;
    // enable is 0 and disable is 1, so a truth test on the number would read backwards.
    static constexpr std::array members{
        M{E::enable, u"enable", 0, u"启用"},
        M{E::disable, u"disable", 1, u"停用"},
    };
};
static_assert(inDeclarationOrder<UseStatusEnum>());

} // namespace tavrin
