#include "app/dataSdk/models/wallet/wallet_asset_detail_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kWalletAssetDetailDTOFields{
    field(u"id", &WalletAssetDetailDTO::id),
    field(u"accountNumber", &WalletAssetDetailDTO::accountNumber),
    field(u"amount", &WalletAssetDetailDTO::amount),
    field(u"investedAmount", &WalletAssetDetailDTO::investedAmount),
    field(u"availableAmount", &WalletAssetDetailDTO::availableAmount),
    field(u"intersetRate", &WalletAssetDetailDTO::intersetRate),
};

} // namespace

WalletAssetDetailDTO WalletAssetDetailDTO::fromJson(const JsonObject &json)
{
    return readFields<WalletAssetDetailDTO>(kWalletAssetDetailDTOFields, json);
}

JsonObject WalletAssetDetailDTO::toJson() const
{
    return writeFields(kWalletAssetDetailDTOFields, *this);
}

} // namespace tavrin
