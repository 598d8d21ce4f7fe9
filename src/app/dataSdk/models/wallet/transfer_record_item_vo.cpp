#include "app/dataSdk/models/wallet/transfer_record_item_vo.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

namespace {

// An amount the server wrote as no decimal reads as none (a ledger shows
// it as zero): one bad record does not refuse the page it came in.
std::optional<Decimal> amountOf(const ModelReader &r)
{
    try {
        return r.decimal(u"amount");
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

} // namespace

TransferRecordItemVO TransferRecordItemVO::fromJson(const JsonObject &json, const NowSource &now)
{
    ModelReader r(json, now);
    return TransferRecordItemVO{
        .id = r.text(u"id"),
        .amount = amountOf(r),
        .type = r.integer(u"type"),
        .walletType = r.integer(u"walletType"),
        .coinType = r.integer(u"coinType"),
        .sourceUserId = r.text(u"sourceUserId"),
        .sourceUserName = r.text(u"sourceUserName"),
        .sourceUserAvatar = r.text(u"sourceUserAvatar"),
        .tickerName = r.text(u"tickerName"),
        .orderId = r.text(u"orderId"),
        .gmtCreate = r.time(u"gmtCreate"),
    };
}

JsonObject TransferRecordItemVO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id)
        .decimal(u"amount", amount)
        .integer(u"type", type)
        .integer(u"walletType", walletType)
        .integer(u"coinType", coinType)
        .text(u"sourceUserId", sourceUserId)
        .text(u"sourceUserName", sourceUserName)
        .text(u"sourceUserAvatar", sourceUserAvatar)
        .text(u"tickerName", tickerName)
        .text(u"orderId", orderId)
        .time(u"gmtCreate", gmtCreate);
    return w.object();
}

} // namespace tavrin
