#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/quant/presentation/live/quant_live_pending_intent.h"
#include "app/quant/presentation/live/quant_live_protection_record.h"
#include "app/quant/presentation/live/quant_live_protection_rules.h"
#include "app/quant/presentation/live/quant_live_record_identity.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/order_id.h"

#include <optional>

namespace tavrin {

// A position a run of the scope opened and owns, decoded once where the
// journal is read. Like the intent it keeps the object it was read from,
// so that writing it back gives the stored bytes unchanged; the typed
// fields are what every reader uses.
class QuantLiveOwnedRecord {
public:
    // The record of a confirmed opening: the identity, "item", then the
    // intent's protection record and rules exactly as it stores them.
    QuantLiveOwnedRecord(QuantLiveRecordIdentity identity, OrderItemDTO item, const QuantLivePendingIntent &opening);

    // Every rule of the record kept under `key` in a journal of the coin.
    // Throws FormatException with the rule's text.
    static QuantLiveOwnedRecord read(const OrderId &key, const JsonObject &json, qint64 coin);

    const QuantLiveRecordIdentity &identity() const noexcept { return identity_; }
    // The position as the account listed it at the last recovery pass.
    const OrderItemDTO &item() const noexcept { return item_; }
    // None when absent or null.
    const std::optional<QuantLiveProtectionRecord> &protection() const noexcept { return protection_; }
    const std::optional<QuantLiveProtectionRules> &protectionRules() const noexcept { return rules_; }

    void setItem(OrderItemDTO item);
    // The rules stay as they are when none are given.
    void setProtection(QuantLiveProtectionRecord protection, std::optional<QuantLiveProtectionRules> rules);

    const JsonObject &toJson() const noexcept { return stored_; }

private:
    QuantLiveOwnedRecord() = default;

    JsonObject stored_;
    QuantLiveRecordIdentity identity_;
    OrderItemDTO item_;
    std::optional<QuantLiveProtectionRecord> protection_;
    std::optional<QuantLiveProtectionRules> rules_;
};

} // namespace tavrin
