#include "app/data/model/trade/bank_card_info.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kBankCardInfoFields{
    field(u"id", &BankCardInfo::id).stringOnly().required(),
    field(u"userId", &BankCardInfo::userId).stringOnly().required(),
    field(u"bankCountry", &BankCardInfo::bankCountry).stringOnly().required(),
    field(u"bankCity", &BankCardInfo::bankCity).stringOnly().required(),
    field(u"bankName", &BankCardInfo::bankName).stringOnly().required(),
    field(u"bankAddress", &BankCardInfo::bankAddress).stringOnly().required(),
    field(u"swiftCode", &BankCardInfo::swiftCode).stringOnly().required(),
    field(u"bankAccount", &BankCardInfo::bankAccount).stringOnly().required(),
    field(u"holderName", &BankCardInfo::holderName).stringOnly().required(),
    field(u"holderAddress", &BankCardInfo::holderAddress).stringOnly().required(),
    field(u"status", &BankCardInfo::status).stringOnly().required(),
};

} // namespace

BankCardInfo BankCardInfo::fromJson(const JsonObject &json) { return readFields<BankCardInfo>(kBankCardInfoFields, json); }

JsonObject BankCardInfo::toJson() const { return writeFields(kBankCardInfoFields, *this); }

} // namespace tavrin
