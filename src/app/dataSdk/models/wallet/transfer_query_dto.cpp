#include "app/dataSdk/models/wallet/transfer_query_dto.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kTransferQueryDTOFields{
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
