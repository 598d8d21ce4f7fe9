#pragma once

#include "app/dataSdk/enums/file_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// A new post.
struct ArticlePublishRequestDTO {
    // the post's text
    std::optional<QString> context{};
    // 0 images, 1 a video; null for text only
    std::optional<WireEnum<FileTypeEnum>> resourceType{};
    // the uploaded images, or the one uploaded video; null for text only
    std::optional<QStringList> resource{};
    // the permission chosen in the publish sheet
    qint64 reviewPermission = 0;

    JsonObject toJson() const;
};

} // namespace tavrin
