#include "app/dataSdk/models/copy_trading/pilot_followed_vo.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

PilotFollowedVO PilotFollowedVO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return PilotFollowedVO{
        .pilotId = r.text(u"pilotId"),
        .userId = r.text(u"userId"),
        .name = r.text(u"name"),
        .avatar = r.text(u"avatar"),
        .profitShareRate = r.decimal(u"profitShareRate"),
        .tradingProfit = r.decimal(u"tradingProfit"),
        .totalProfit = r.decimal(u"totalProfit"),
    };
}

JsonObject PilotFollowedVO::toJson() const
{
    ModelWriter w;
    w.text(u"pilotId", pilotId)
        .text(u"userId", userId)
        .text(u"name", name)
        .text(u"avatar", avatar)
        .decimal(u"profitShareRate", profitShareRate)
        .decimal(u"tradingProfit", tradingProfit)
        .decimal(u"totalProfit", totalProfit);
    return w.object();
}

} // namespace tavrin
