#include "app/dataSdk/models/search/pilot_search_result_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

PilotSearchResultVO PilotSearchResultVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return PilotSearchResultVO{
        .id = r.text(u"id"),
        .userName = r.text(u"userName"),
        .avatar = r.text(u"avatar"),
        .profitShareRate = r.decimal(u"profitShareRate"),
        .totalProfit = r.decimal(u"totalProfit"),
        .tradingProfit = r.decimal(u"tradingProfit"),
        .hasFollowed = r.boolean(u"hasFollowed"),
    };
}

JsonObject PilotSearchResultVO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"userName", userName)
        .text(u"avatar", avatar)
        .decimal(u"profitShareRate", profitShareRate)
        .decimal(u"totalProfit", totalProfit)
        .decimal(u"tradingProfit", tradingProfit)
        .boolean(u"hasFollowed", hasFollowed);
    return w.object();
}

} // namespace tavrin
