#include "app/data/model/trade/user_home_page_response.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kUserHomePageResponseFields{
    field(u"email", &UserHomePageResponse::email),
    field(u"avatar", &UserHomePageResponse::avatar),
    field(u"nickName", &UserHomePageResponse::nickName),
    field(u"id", &UserHomePageResponse::id),
    field(u"role", &UserHomePageResponse::role),
    field(u"shortId", &UserHomePageResponse::shortId),
    field(u"country", &UserHomePageResponse::country),
    field(u"city", &UserHomePageResponse::city),
    field(u"gender", &UserHomePageResponse::gender),
    field(u"description", &UserHomePageResponse::description),
    field(u"age", &UserHomePageResponse::age),
    field(u"backgroundImg", &UserHomePageResponse::backgroundImg),
    field(u"fansNumber", &UserHomePageResponse::fansNumber),
    field(u"focusNumber", &UserHomePageResponse::focusNumber),
    field(u"articleNumber", &UserHomePageResponse::articleNumber),
    field(u"flashNumber", &UserHomePageResponse::flashNumber),
    field(u"isFriend", &UserHomePageResponse::isFriend),
    field(u"isFocus", &UserHomePageResponse::isFocus),
    field(u"addFriend", &UserHomePageResponse::addFriend),
    field(u"verificationFriend", &UserHomePageResponse::verificationFriend),
    field(u"title", &UserHomePageResponse::title),
    field(u"flashList", &UserHomePageResponse::flashList),
};

} // namespace

JsonObject UserHomePageResponse::toJson() const { return writeFields(kUserHomePageResponseFields, *this); }

} // namespace tavrin
