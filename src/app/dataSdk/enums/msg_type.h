#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The kind of a chat message; each member's value is its own name, which
// is how a stored message records its kind.
enum class MsgType {
    text,
    image,
    voice,
    video,
    voiceCall,
    videoCall,
    link,
    mixMedia,
    sticker,
    system,
    groupCard,
    privateCard,
    location,
    flash,
    unknown,
};

template <>
struct EnumTraits<MsgType> {
    using E = MsgType;
    using M = ValuedMember<MsgType, QStringView>;
    static constexpr QStringView typeName = u"MsgType";
    static constexpr bool hasLookup = false;
    static constexpr std::array members{
        M{E::text, u"text", u"text"},
        M{E::image, u"image", u"image"},
        M{E::voice, u"voice", u"voice"},
        M{E::video, u"video", u"video"},
        M{E::voiceCall, u"voiceCall", u"voiceCall"},
        M{E::videoCall, u"videoCall", u"videoCall"},
        M{E::link, u"link", u"link"},
        M{E::mixMedia, u"mixMedia", u"mixMedia"},
        M{E::sticker, u"sticker", u"sticker"},
        M{E::system, u"system", u"system"},
        M{E::groupCard, u"groupCard", u"groupCard"},
        M{E::privateCard, u"privateCard", u"privateCard"},
        M{E::location, u"location", u"location"},
        M{E::flash, u"flash", u"flash"},
        M{E::unknown, u"unknown", u"unknown"},
    };
};
static_assert(inDeclarationOrder<MsgType>());

struct MsgTypeExtension {
    // The member whose value equals text (exactly, case-sensitive), else
    // unknown: a stored kind that this build does not know still shows.
    static MsgType fromString(QStringView text)
    {
        for (const auto &entry : EnumTraits<MsgType>::members) {
            if (entry.value == text)
                return entry.member;
        }
        return MsgType::unknown;
    }
};

} // namespace tavrin
