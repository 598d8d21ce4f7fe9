#include "app/dataSdk/models/wallet/bank_save_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kBankSaveDTOFields{
    field(u"country", &BankSaveDTO::country),
    field(u"countryText", &BankSaveDTO::countryText),
    field(u"countryCode", &BankSaveDTO::countryCode),
    field(u"city", &BankSaveDTO::city),
    field(u"cityText", &BankSaveDTO::cityText),
    field(u"bankName", &BankSaveDTO::bankName),
    field(u"address", &BankSaveDTO::address),
    field(u"swiftCode", &BankSaveDTO::swiftCode),
    field(u"account", &BankSaveDTO::account),
    field(u"holderName", &BankSaveDTO::holderName),
    field(u"holderAddress", &BankSaveDTO::holderAddress),
    field(u"user", &BankSaveDTO::user),
};

} // namespace

JsonObject BankSaveDTO::toJson() const
{
    return writeFields(kBankSaveDTOFields, *this);
}

} // namespace tavrin
