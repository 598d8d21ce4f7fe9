#include "app/dataSdk/models/wallet/wallet_bank_detail_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kWalletBankDetailDTOFields{
    field(u"flag", &WalletBankDetailDTO::flag),
    field(u"code", &WalletBankDetailDTO::code),
    field(u"address", &WalletBankDetailDTO::address),
    field(u"bankName", &WalletBankDetailDTO::bankName),
    field(u"country", &WalletBankDetailDTO::country),
    field(u"countryCode", &WalletBankDetailDTO::countryCode),
    field(u"city", &WalletBankDetailDTO::city),
};

} // namespace

WalletBankDetailDTO WalletBankDetailDTO::fromJson(const JsonObject &json)
{
    return readFields<WalletBankDetailDTO>(kWalletBankDetailDTOFields, json);
}

JsonObject WalletBankDetailDTO::toJson() const
{
    return writeFields(kWalletBankDetailDTOFields, *this);
}

} // namespace tavrin
