#include "app/data/model/trade/bank_card_info.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

BankCardInfo BankCardInfo::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    auto text = [&r](QStringView key) { return r.text(key).stringOnly().required(); };
    return BankCardInfo{
        .id = text(u"id"),
        .userId = text(u"userId"),
        .bankCountry = text(u"bankCountry"),
        .bankCity = text(u"bankCity"),
        .bankName = text(u"bankName"),
        .bankAddress = text(u"bankAddress"),
        .swiftCode = text(u"swiftCode"),
        .bankAccount = text(u"bankAccount"),
        .holderName = text(u"holderName"),
        .holderAddress = text(u"holderAddress"),
        .status = text(u"status"),
    };
}

JsonObject BankCardInfo::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .text(u"userId", userId)
        .text(u"bankCountry", bankCountry)
        .text(u"bankCity", bankCity)
        .text(u"bankName", bankName)
        .text(u"bankAddress", bankAddress)
        .text(u"swiftCode", swiftCode)
        .text(u"bankAccount", bankAccount)
        .text(u"holderName", holderName)
        .text(u"holderAddress", holderAddress)
        .text(u"status", status);
    return w.object();
}

} // namespace tavrin
