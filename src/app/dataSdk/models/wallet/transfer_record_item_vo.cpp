#include "app/dataSdk/models/wallet/transfer_record_item_vo.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/dataSdk/models/money/coin_keys.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kTransferRecordItemVOFields{
    field(u"id", &TransferRecordItemVO::id),
    // An amount the server wrote as no decimal reads as none (a ledger
    // shows it as zero): one bad record does not refuse the page it came in.
    lenientMoneyField(u"amount", &TransferRecordItemVO::amount, CoinCodeKey{u"coinType"}),
    field(u"type", &TransferRecordItemVO::type),
    field(u"walletType", &TransferRecordItemVO::walletType),
    field(u"coinType", &TransferRecordItemVO::coinType),
    field(u"sourceUserId", &TransferRecordItemVO::sourceUserId),
    field(u"sourceUserName", &TransferRecordItemVO::sourceUserName),
    field(u"sourceUserAvatar", &TransferRecordItemVO::sourceUserAvatar),
    field(u"tickerName", &TransferRecordItemVO::tickerName),
    field(u"orderId", &TransferRecordItemVO::orderId),
    field(u"gmtCreate", &TransferRecordItemVO::gmtCreate),
};

} // namespace

TransferRecordItemVO TransferRecordItemVO::fromJson(const JsonObject &json, const NowSource &now)
{
    return readFields<TransferRecordItemVO>(kTransferRecordItemVOFields, json, now);
}

JsonObject TransferRecordItemVO::toJson() const
{
    return writeFields(kTransferRecordItemVOFields, *this);
}

} // namespace tavrin
