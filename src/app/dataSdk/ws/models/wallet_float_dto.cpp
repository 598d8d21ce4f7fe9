#include "app/dataSdk/ws/models/wallet_float_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

WalletFloatDTO WalletFloatDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    WalletFloatDTO dto;
    dto.userId = r.text(u"userId");
    dto.walletType = r.integer(u"walletType");
    dto.floatProfit = r.decimal(u"floatProfit");
    dto.usdFloatProfit = r.decimal(u"usdFloatProfit");
    return dto;
}

JsonObject WalletFloatDTO::toJson() const
{
    ModelWriter w;
    w.text(u"userId", userId)
        .integer(u"walletType", walletType)
        .decimal(u"floatProfit", floatProfit)
        .decimal(u"usdFloatProfit", usdFloatProfit);
    return w.object();
}

} // namespace tavrin
