#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The action of a WebSocket frame that the client sends; the numbers between have no member.
enum class WebSocketActionTypeEnum { keep, marketData, social, agent };

template <>
struct EnumTraits<WebSocketActionTypeEnum> {
    using E = WebSocketActionTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"WebSocketActionTypeEnum";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        M{E::keep, u"keep", 1, u"保持心跳"},
        M{E::marketData, u"marketData", 3, u"行情消息"},
        M{E::social, u"social", 6, u"社交消息"},
        M{E::agent, u"agent", 9, u"客服消息"},
    };
};
static_assert(inDeclarationOrder<WebSocketActionTypeEnum>());

} // namespace tavrin
