/*
 * Keeps an owned position's journal record in two forms: the JSON that is written back and the
 * typed fields that readers use. A record starts from a confirmed opening's intent or from read,
 * which throws on an invalid one. After that the setters change both forms together, so toJson and
 * the getters agree.
 */
#include "app/quant/presentation/live/quant_live_owned_record.h"

#include "app/quant/presentation/live/quant_live_record_checks.h"

namespace tavrin {

namespace {

const QString kItem = QStringLiteral("item");
const QString kProtection = QStringLiteral("protection");
const QString kRules = QStringLiteral("protectionRules");

} // namespace

// stored_ is declared first in the class, so the identity is encoded before it is moved from;
// reordering the members would break that.
QuantLiveOwnedRecord::QuantLiveOwnedRecord(QuantLiveRecordIdentity identity, OrderItemDTO item,
                                           const QuantLivePendingIntent &opening)
    : stored_(identity.toJson()), identity_(std::move(identity)), item_(std::move(item)),
      protection_(opening.protection()), rules_(opening.protectionRules())
{
    stored_.append(kItem, item_.toJson());
    // Copied as the intent stores them: a null stays null, an absent key absent.
    for (const QString &key : {kProtection, kRules}) {
        if (const JsonValue *value = opening.toJson().find(key))
            stored_.append(key, *value);
    }
}

QuantLiveOwnedRecord QuantLiveOwnedRecord::read(const OrderId &key, const JsonObject &json, qint64 coin)
{
    using namespace QuantLiveRecord;
    QuantLiveOwnedRecord record;
    record.stored_ = json;
    record.identity_ = QuantLiveRecordIdentity::read(json);
    record.protection_ = QuantLiveProtectionRecord::read(json.value(kProtection));
    record.rules_ = QuantLiveProtectionRules::read(json.value(kRules));
    const QString invalid = QStringLiteral("策略持仓恢复记录无效");
    record.item_ = OrderItemDTO::fromJson(objectOr(json.value(kItem), invalid));
    const OrderItemDTO &item = record.item_;
    // The journal key must equal the item's own order id, and qty and price are tested for
    // presence before their sign is read. A record under key 7 whose item has id 8 fails, and so
    // does a qty of 0.
    if (item.orderId != key || !sameProduct(item, coin, record.identity_) || !isBuyOrSell(item.orderSide) || !item.qty
        || item.qty->sign() <= 0 || !item.price || item.price->sign() <= 0)
        fail(invalid);
    return record;
}

void QuantLiveOwnedRecord::setItem(OrderItemDTO item)
{
    item_ = std::move(item);
    stored_.insert(kItem, item_.toJson());
}

void QuantLiveOwnedRecord::setProtection(QuantLiveProtectionRecord protection,
                                         std::optional<QuantLiveProtectionRules> rules)
{
    // Encoded before the move below takes the argument's contents.
    stored_.insert(kProtection, protection.toJson());
    protection_ = std::move(protection);
    if (rules) {
        stored_.insert(kRules, rules->toJson());
        rules_ = std::move(rules);
    }
}

} // namespace tavrin
