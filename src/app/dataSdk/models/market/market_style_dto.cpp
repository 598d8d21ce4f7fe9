#include "app/dataSdk/models/market/market_style_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

MarketStyleDTO MarketStyleDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return MarketStyleDTO{
        .klineStyle = r.boolean(u"klineStyle"),
        .listStyle = r.text(u"listStyle"),
        .depthStyle = r.boolean(u"depthStyle"),
    };
}

JsonObject MarketStyleDTO::toJson() const
{
    ModelWriter w;
    w.boolean(u"klineStyle", klineStyle)
        .text(u"listStyle", listStyle)
        .boolean(u"depthStyle", depthStyle);
    return w.object();
}

} // namespace tavrin
