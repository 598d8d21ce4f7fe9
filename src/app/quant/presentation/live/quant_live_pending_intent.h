#pragma once

#include "app/dataSdk/enums/order_side_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/quant/presentation/live/quant_live_intent_id.h"
#include "app/quant/presentation/live/quant_live_protection_record.h"
#include "app/quant/presentation/live/quant_live_protection_rules.h"
#include "app/quant/presentation/live/quant_live_record_identity.h"
#include "app/utils/json/json_value.h"
#include "app/utils/money/order_id.h"
#include "app/utils/money/quantity.h"

#include <QList>

#include <optional>

namespace tavrin {

enum class QuantLiveIntentKind { entry, exit };
enum class QuantLiveIntentState { prepared, accepted, unknown };

// The one order of a scope that was announced and is not yet confirmed,
// decoded once where the journal is read. It keeps the object it was read
// from, so that writing it back gives the stored bytes unchanged (numbers
// as they were written, keys in their order, keys it does not know); the
// typed fields are what every reader uses.
class QuantLivePendingIntent {
public:
    struct Order {
        QuantLiveIntentKind kind = QuantLiveIntentKind::entry;
        WireEnum<OrderSideEnum> side{qint64(0)};
        Quantity quantity;
        qint64 sentAtMs = 0;
        QList<OrderId> before;
        std::optional<OrderId> orderId; // the owned position an exit closes
    };

    // A new intent in state "prepared", written in the journal's field
    // order; the protection record and rules only when given.
    QuantLivePendingIntent(QuantLiveRecordIdentity identity, QuantLiveIntentId id, Order order,
                           std::optional<QuantLiveProtectionRecord> protection = std::nullopt,
                           std::optional<QuantLiveProtectionRules> rules = std::nullopt);

    // Every rule of a pending intent but one, which needs the journal: that
    // an exit's order id is an owned key. Throws FormatException with the
    // rule's text; a quantity that is no decimal fails with the decimal
    // parser's own text.
    static QuantLivePendingIntent read(const JsonObject &json);

    const QuantLiveRecordIdentity &identity() const noexcept { return identity_; }
    const QuantLiveIntentId &id() const noexcept { return id_; }
    QuantLiveIntentKind kind() const noexcept { return order_.kind; }
    WireEnum<OrderSideEnum> side() const noexcept { return order_.side; }
    const Quantity &quantity() const noexcept { return order_.quantity; }
    qint64 sentAtMs() const noexcept { return order_.sentAtMs; }
    const QList<OrderId> &before() const noexcept { return order_.before; }
    const std::optional<OrderId> &orderId() const noexcept { return order_.orderId; }
    QuantLiveIntentState state() const noexcept { return state_; }
    // The protection record and rules of an opening; none when absent or null.
    const std::optional<QuantLiveProtectionRecord> &protection() const noexcept { return protection_; }
    const std::optional<QuantLiveProtectionRules> &protectionRules() const noexcept { return rules_; }

    void setState(QuantLiveIntentState state);

    const JsonObject &toJson() const noexcept { return stored_; }

private:
    QuantLivePendingIntent() = default;

    JsonObject stored_;
    QuantLiveRecordIdentity identity_;
    QuantLiveIntentId id_;
    Order order_;
    QuantLiveIntentState state_ = QuantLiveIntentState::prepared;
    std::optional<QuantLiveProtectionRecord> protection_;
    std::optional<QuantLiveProtectionRules> rules_;
};

// "entry"/"exit" and "prepared"/"accepted"/"unknown", as stored.
QString quantLiveIntentKindText(QuantLiveIntentKind kind);
QString quantLiveIntentStateText(QuantLiveIntentState state);

} // namespace tavrin
