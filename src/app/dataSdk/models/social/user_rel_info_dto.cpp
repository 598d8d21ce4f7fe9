/*
 * Reads and writes a user's profile and relation flags through one table. Each row stands for one
 * key and one member, with no alias between them, so the paired keys are not merged here.
 */
#include "app/dataSdk/models/social/user_rel_info_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// An object holding just "focus": true sets focus and leaves isFocus unset, so code that wants the
// relation has to consider both; bgImg and backgroundImg behave the same way. The key "friend"
// maps to friendFlag because friend is a reserved word in C++.
constexpr FieldTable kUserRelInfoDTOFields{
    field(u"userId", &UserRelInfoDTO::userId),
    field(u"nickname", &UserRelInfoDTO::nickname),
    field(u"avatar", &UserRelInfoDTO::avatar),
    field(u"userNumber", &UserRelInfoDTO::userNumber),
    field(u"gender", &UserRelInfoDTO::gender),
    field(u"bgImg", &UserRelInfoDTO::bgImg),
    field(u"description", &UserRelInfoDTO::description),
    field(u"backgroundImg", &UserRelInfoDTO::backgroundImg),
    field(u"isFocus", &UserRelInfoDTO::isFocus),
    field(u"isFriend", &UserRelInfoDTO::isFriend),
    field(u"country", &UserRelInfoDTO::country),
    field(u"countryText", &UserRelInfoDTO::countryText),
    field(u"city", &UserRelInfoDTO::city),
    field(u"cityText", &UserRelInfoDTO::cityText),
    field(u"followCount", &UserRelInfoDTO::followCount),
    field(u"fansCount", &UserRelInfoDTO::fansCount),
    field(u"articleCount", &UserRelInfoDTO::articleCount),
    field(u"verificationFriend", &UserRelInfoDTO::verificationFriend),
    field(u"allowedAddFriend", &UserRelInfoDTO::allowedAddFriend),
    field(u"title", &UserRelInfoDTO::title),
    field(u"titleIcon", &UserRelInfoDTO::titleIcon),
    field(u"focus", &UserRelInfoDTO::focus),
    field(u"friend", &UserRelInfoDTO::friendFlag),
};

} // namespace

UserRelInfoDTO UserRelInfoDTO::fromJson(const JsonObject &json)
{
    return readFields<UserRelInfoDTO>(kUserRelInfoDTOFields, json);
}

JsonObject UserRelInfoDTO::toJson() const
{
    return writeFields(kUserRelInfoDTOFields, *this);
}

} // namespace tavrin
