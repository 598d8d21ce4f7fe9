#include "app/data/model/chat/at.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

At At::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return At{
        .userId = r.text(u"userId").stringOnly().required(),
        .nickName = r.text(u"nickName").stringOnly().required(),
    };
}

JsonObject At::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .text(u"nickName", nickName);
    return w.object();
}

} // namespace tavrin
