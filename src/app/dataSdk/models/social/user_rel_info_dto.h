#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Another user's profile with the relation flags, as the profile page and the
// add-friend search see it.
struct UserRelInfoDTO {
    std::optional<UserId> userId{};
    std::optional<QString> nickname{};
    std::optional<QString> avatar{};
    // the user's short number
    std::optional<QString> userNumber{};
    // 1 male
    std::optional<qint64> gender{};
    // background image (the same as backgroundImg)
    std::optional<QString> bgImg{};
    std::optional<QString> description{};
    std::optional<QString> backgroundImg{};
    // the signed-in user follows this user
    std::optional<bool> isFocus{};
    std::optional<bool> isFriend{};
    std::optional<QString> country{};
    std::optional<QString> countryText{};
    std::optional<QString> city{};
    std::optional<QString> cityText{};
    std::optional<qint64> followCount{};
    std::optional<qint64> fansCount{};
    std::optional<qint64> articleCount{};
    std::optional<bool> verificationFriend{};
    std::optional<bool> allowedAddFriend{};
    std::optional<QString> title{};
    std::optional<QString> titleIcon{};
    // the second key of isFocus, kept apart
    std::optional<bool> focus{};
    // the second key of isFriend, kept apart (the key "friend")
    std::optional<bool> friendFlag{};

    static UserRelInfoDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
