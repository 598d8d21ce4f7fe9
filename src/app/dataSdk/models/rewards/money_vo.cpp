#include "app/dataSdk/models/rewards/money_vo.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject MoneyVO::toJson() const
{
    ModelWriter w;
    w.decimal(u"amount", amount)
        .integer(u"coinType", coinType);
    return w.object();
}

} // namespace tavrin
