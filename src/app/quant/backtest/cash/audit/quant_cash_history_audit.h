#pragma once

#include "app/quant/backtest/cash/audit/quant_cash_fill_ids.h"
#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_config_record.h"
#include "app/quant/backtest/cash/book/quant_cash_fills.h"
#include "app/quant/backtest/cash/book/quant_cash_order.h"
#include "app/quant/backtest/cash/book/quant_cash_reserved.h"
#include "app/quant/backtest/cash/book/quant_cash_state_head.h"
#include "app/quant/backtest/cash/book/quant_cash_state_image.h"
#include "app/quant/backtest/cash/book/quant_cash_views.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection_group.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <memory>
#include <vector>

namespace tavrin {

// The state a full audit passed, as its map: written at its first read
// (the book audits its own states over their heads, and reads the map of
// an audited one only to compare a state given as a map with it).
class QuantCashAuditedState {
public:
    QuantCashAuditedState() = default;
    explicit QuantCashAuditedState(std::shared_ptr<const QuantCashStateImage> image) : image_(std::move(image)) {}

    // The map (empty when no audit passed).
    const JsonObject &json() const
    {
        static const JsonObject none;
        return image_ ? image_->json() : none;
    }
    operator const JsonObject &() const { return json(); }
    bool isEmpty() const noexcept { return !image_; }

private:
    std::shared_ptr<const QuantCashStateImage> image_;
};

// What the last passed audit of a cash book proved, so that the next one
// checks only what was added. Fills and finished orders never change once
// audited: the audit holds the very storage of them, and a later state
// must still hold the same storage (a change would have copied it). A
// book and its staged copies share one history until a stage adds
// something.
struct QuantCashHistoryAudit {
    // The state that passed the full audit which made this history.
    QuantCashAuditedState auditedState;
    QuantCashStateHead auditedHead; // of auditedState
    // The configuration's record (a later state whose configuration is the
    // very same map has the same record) and its rules.
    QuantCashConfigHandle auditedConfig;
    std::shared_ptr<const QuantCashConfig> rules; // of auditedConfig
    QuantCashFills auditedFills;
    QuantCashFillIds fillOrderIds;
    qsizetype orderCount = 0;
    // The order list at the audit (an unchanged order is the very same
    // record); at a terminal position it holds the frozen record of that
    // finished order.
    QuantCashOrderList auditedOrders;
    std::vector<bool> terminalOrders; // by index (position - 1)
    qsizetype terminalFilledCount = 0;
    std::vector<qsizetype> acceptedOrders; // indices of the orders still accepted
    std::vector<QuantCashOrder> acceptedOrderRecords; // of acceptedOrders, in their order
    // The group records at the audit (an unchanged group is the very same
    // record) and the indices of the active groups; every other group was
    // proved to reserve nothing.
    QuantCashGroups auditedGroups;
    std::vector<qsizetype> activeGroups;
    QuantCashReserved reserved; // by the accepted orders and active groups
    QuantDecimal replayedCash;
    QuantDecimal replayedQuantity;
    QuantDecimal replayedCost;
    QuantDecimal replayedRealizedPnl;
};

// A decimal read from a JSON text, kept with that text: a later text that
// is the very same storage (the state kept the figure) is not read again.
// Reading is a pure function of the text, so the value is the same.
class QuantCashReadDecimal {
public:
    // QuantCashJson::d of value.
    QuantDecimal read(const JsonValue *value);

private:
    QString text_;
    QuantDecimal value_;
};

// Values that passed their contract check with the book's validator. The
// check is a pure function of the value, so an equal value (or the same
// storage) needs no second check: the last bar by its storage, the
// account and position maps by the figures they are made of (the maps
// kept are the ones that passed).
struct QuantCashAuditMemo {
    JsonObject bar;
    QuantCashViewMemo views;
    // The state's balances as last read.
    QuantCashReadDecimal cash;
    QuantCashReadDecimal quantity;
    QuantCashReadDecimal cost;
    QuantCashReadDecimal realizedPnl;
};

} // namespace tavrin
