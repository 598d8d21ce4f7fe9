#include "app/dataSdk/models/wallet/wallet_asset_detail_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

WalletAssetDetailDTO WalletAssetDetailDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return WalletAssetDetailDTO{
        .id = r.text(u"id"),
        .accountNumber = r.text(u"accountNumber"),
        .amount = r.real(u"amount"),
        .investedAmount = r.real(u"investedAmount"),
        .availableAmount = r.real(u"availableAmount"),
        .intersetRate = r.real(u"intersetRate"),
    };
}

JsonObject WalletAssetDetailDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"accountNumber", accountNumber)
        .real(u"amount", amount)
        .real(u"investedAmount", investedAmount)
        .real(u"availableAmount", availableAmount)
        .real(u"intersetRate", intersetRate);
    return w.object();
}

} // namespace tavrin
