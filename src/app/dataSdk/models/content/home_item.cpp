#include "app/dataSdk/models/content/home_item.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

HomeItem HomeItem::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return HomeItem{
        .number = r.text(u"number"),
        .icons = r.textList(u"icons"),
    };
}

JsonObject HomeItem::toJson() const
{
    ModelWriter w;
    w.text(u"number", number)
        .textList(u"icons", icons);
    return w.object();
}

} // namespace tavrin
