#pragma once

#include "app/data/model/social/resource_list_response.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tavrin {

// One short post (moment) of the older community module.
struct FlashListResponse {
    QString id{};
    UserId authorId{};
    QString avatar{};
    QString nickName{};
    QString title{};
    QString titleIcon{};
    // "video" or "image"
    QString resourceType{};
    // the post's text
    QString text{};
    // the post's media
    QList<ResourceListResponse> resourceList{};
    qint64 publicType = 0;
    qint64 shareCount = 0;
    qint64 commentCount = 0;
    bool isLike = false;
    qint64 likeCount = 0;
    qint64 readCount = 0;
    // the signed-in user favours the post
    bool isSubscribe = false;
    QDateTime createTime{};

    JsonObject toJson() const;
};

} // namespace tavrin
