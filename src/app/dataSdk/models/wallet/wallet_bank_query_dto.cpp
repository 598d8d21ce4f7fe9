#include "app/dataSdk/models/wallet/wallet_bank_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kWalletBankQueryDTOFields{
    field(u"swiftCode", &WalletBankQueryDTO::swiftCode),
    field(u"ibanCode", &WalletBankQueryDTO::ibanCode),
    field(u"name", &WalletBankQueryDTO::name),
};

} // namespace

JsonObject WalletBankQueryDTO::toJson() const
{
    return writeFields(kWalletBankQueryDTOFields, *this);
}

} // namespace tavrin
