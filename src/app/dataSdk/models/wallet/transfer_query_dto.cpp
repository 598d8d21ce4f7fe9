#include "app/dataSdk/models/wallet/transfer_query_dto.h"

#include "app/utils/model/model_fields.h"

#include <tuple>

namespace tavrin {

namespace {

constexpr auto kTransferQueryDTOFields = std::tuple{
    field(u"type", &TransferQueryDTO::type),
    field(u"coinType", &TransferQueryDTO::coinType),
    field(u"walletType", &TransferQueryDTO::walletType),
    field(u"startTime", &TransferQueryDTO::startTime),
    field(u"endTime", &TransferQueryDTO::endTime),
};

} // namespace

JsonObject TransferQueryDTO::toJson() const
{
    return writeFields(kTransferQueryDTOFields, *this);
}

} // namespace tavrin
