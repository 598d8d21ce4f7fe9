#include "app/data/model/social/member_list.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kMemberListFields{
    field(u"userId", &MemberList::userId),
    field(u"avatar", &MemberList::avatar),
    field(u"nickName", &MemberList::nickName),
};

} // namespace

JsonObject MemberList::toJson() const { return writeFields(kMemberListFields, *this); }

} // namespace tavrin
