#include "app/dataSdk/models/wallet/wallet_bank_detail_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

WalletBankDetailDTO WalletBankDetailDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return WalletBankDetailDTO{
        .flag = r.text(u"flag"),
        .code = r.text(u"code"),
        .address = r.text(u"address"),
        .bankName = r.text(u"bankName"),
        .country = r.text(u"country"),
        .countryCode = r.text(u"countryCode"),
        .city = r.text(u"city"),
    };
}

JsonObject WalletBankDetailDTO::toJson() const
{
    ModelWriter w;
    w.text(u"flag", flag)
        .text(u"code", code)
        .text(u"address", address)
        .text(u"bankName", bankName)
        .text(u"country", country)
        .text(u"countryCode", countryCode)
        .text(u"city", city);
    return w.object();
}

} // namespace tavrin
