#pragma once

#include "app/dataSdk/enums/file_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/ids/article_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// One post of the community feed or of a user's posts.
struct ArticleListItemDTO {
    std::optional<ArticleId> id{};
    // the author
    std::optional<UserId> userId{};
    std::optional<QString> nickname{};
    std::optional<QString> avatar{};
    std::optional<QString> title{};
    std::optional<QString> titleIcon{};
    // the post's text
    std::optional<QString> context{};
    // the kind of the attachments
    std::optional<WireEnum<FileTypeEnum>> resourceType{};
    // the number of views
    std::optional<qint64> reviewerCount{};
    std::optional<qint64> commentCount{};
    std::optional<qint64> likeCount{};
    // the signed-in user likes the post
    std::optional<bool> liked{};
    // the signed-in user collected the post
    std::optional<bool> favorite{};
    std::optional<QDateTime> gmtCreate{};
    // addresses of the attached resources
    std::optional<QStringList> resourceList{};

    static ArticleListItemDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
