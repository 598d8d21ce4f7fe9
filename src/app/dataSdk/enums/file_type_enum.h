#pragma once

#include "app/dataSdk/enums/api_enum.h"

namespace tavrin {

// The kind of an uploaded resource.
enum class FileTypeEnum { image, video, audio, pdf };

template <>
struct EnumTraits<FileTypeEnum> {
    using E = FileTypeEnum;
    using M = LabelledMember<E>;
    static constexpr QStringView typeName = u"FileTypeEnum";
    static constexpr bool hasLookup = true;
    static constexpr std::array members{
        M{E::image, u"image", 0, u"图片"},
        M{E::video, u"video", 1, u"视频"},
        M{E::audio, u"audio", 2, u"音频"},
        M{E::pdf, u"pdf", 3, u"PDF"},
    };
};
static_assert(inDeclarationOrder<FileTypeEnum>());

} // namespace tavrin
