#include "app/dataSdk/models/wallet/transfer_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject TransferQueryDTO::toJson() const
{
    ModelWriter w;
    w.integer(u"type", type)
        .integer(u"coinType", coinType)
        .integer(u"walletType", walletType)
        .time(u"startTime", startTime)
        .time(u"endTime", endTime);
    return w.object();
}

} // namespace tavrin
