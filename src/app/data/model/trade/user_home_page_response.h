#pragma once

#include "app/data/model/social/flash_list_response.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

namespace tavrin {

// The header of a user's profile page, built from the user relation
// information. The follow toggle changes isFocus in place.
struct UserHomePageResponse {
    QString email{}; // always ""
    QString avatar{};
    QString nickName{};
    UserId id{}; // user id
    QString role{};    // always ""
    QString shortId{}; // always ""
    QString country{}; // the country's display text
    QString city{};    // always ""
    bool gender = false; // true when the gender code is 1
    QString description{};
    qint64 age = 0; // always 0
    QString backgroundImg{};
    qint64 fansNumber = 0;    // followers
    qint64 focusNumber = 0;   // followed users
    qint64 articleNumber = 0; // articles
    qint64 flashNumber = 0;   // always 0
    bool isFriend = false;
    bool isFocus = false;
    bool addFriend = false;          // the user allows friend requests
    bool verificationFriend = false; // friend requests need approval
    QString title{};     // the user's title
    QString titleIcon{}; // the title's icon; not written
    QList<FlashListResponse> flashList{}; // always empty

    JsonObject toJson() const;
};

} // namespace tavrin
