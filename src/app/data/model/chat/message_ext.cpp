#include "app/data/model/chat/message_ext.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

MessageExt MessageExt::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return MessageExt{
        .at = r.list<At>(u"at").required(),
    };
}

JsonObject MessageExt::toJson() const
{
    ModelWriter w;
    w.list(u"at", at);
    return w.object();
}

} // namespace tavrin
