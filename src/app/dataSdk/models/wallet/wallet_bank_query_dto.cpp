#include "app/dataSdk/models/wallet/wallet_bank_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject WalletBankQueryDTO::toJson() const
{
    ModelWriter w;
    w.text(u"swiftCode", swiftCode)
        .text(u"ibanCode", ibanCode)
        .text(u"name", name);
    return w.object();
}

} // namespace tavrin
