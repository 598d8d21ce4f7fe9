#include "app/data/model/social/member_list.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject MemberList::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"avatar", avatar)
        .text(u"nickName", nickName);
    return w.object();
}

} // namespace tavrin
