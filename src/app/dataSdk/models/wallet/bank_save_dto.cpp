#include "app/dataSdk/models/wallet/bank_save_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject BankSaveDTO::toJson() const
{
    ModelWriter w;
    w.text(u"country", country)
        .text(u"countryText", countryText)
        .text(u"countryCode", countryCode)
        .text(u"city", city)
        .text(u"cityText", cityText)
        .text(u"bankName", bankName)
        .text(u"address", address)
        .text(u"swiftCode", swiftCode)
        .text(u"account", account)
        .text(u"holderName", holderName)
        .text(u"holderAddress", holderAddress)
        .any(u"user", user);
    return w.object();
}

} // namespace tavrin
