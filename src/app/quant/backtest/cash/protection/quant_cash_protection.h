#pragma once

#include "app/quant/backtest/cash/book/quant_cash_order.h"
#include "app/quant/backtest/cash/protection/quant_cash_protection_group.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

class QuantCashConfig;
class QuantCashDraft;

// Protection groups of the protection model: a filled buy with a
// protection of two percentages opens a group of up to two sell legs over
// its quantity, a take-profit limit and a stop-loss market order, one
// cancelling the other. The group reserves the protected quantity, so no
// other sell can spend it.
class QuantCashProtection {
public:
    explicit QuantCashProtection(QuantCashDraft &draft) : draft_(draft) {}

    // The legs' prices, each only for a leg whose percentage is above 0.
    struct Prices {
        std::optional<QuantDecimal> stop;
        std::optional<QuantDecimal> take;

        qsizetype count() const noexcept { return (stop ? 1 : 0) + (take ? 1 : 0); }
    };

    // The prices of protection (an order's "attached_protection") for an
    // entry filled at fillPrice: the stop aligned down and strictly
    // between 0 and the fill price, the take aligned up and above it.
    // QuantBookFailure "PROTECTION_INVALID" ("Invalid aligned stop",
    // "Invalid aligned take") otherwise.
    static Prices protectionPrices(const QuantCashConfig &config, const JsonObject &protection,
                                   const QuantDecimal &fillPrice);
    // The same of an order's attached protection (the order has one), its
    // stop percentage read before its take percentage.
    static Prices protectionPrices(const QuantCashConfig &config, const QuantCashOrderRecord &order,
                                   const QuantDecimal &fillPrice);
    static Prices protectionPrices(const QuantCashConfig &config, const QuantDecimal &stopPercent,
                                   const QuantDecimal &takePercent, const QuantDecimal &fillPrice);

    // Whether order is an accepted leg of that kind (stop or take) whose
    // group is active with a quantity above 0, and, when activation is
    // required, active from barIndex on.
    static bool isLiveLeg(const QuantCashOrder &order, QuantCashOrder::Leg leg, const QuantCashGroupRecord &group,
                          qint64 barIndex, bool requireActivation);

    // Opens the group of the filled entry at entryIndex, with its legs.
    void createProtection(qsizetype entryIndex, const Prices &prices);
    // The group of order when order is a live leg of that kind, active
    // from this bar on; else nullptr (as QuantCashDraft::findGroup).
    const QuantCashGroupRecord *liveLeg(const QuantCashOrder &order, QuantCashOrder::Leg leg) const;
    // The index of the group; "PROTECTION_INVALID" "Unknown protection
    // group" for an unknown id.
    qsizetype group(QStringView groupId) const;
    // After a fill attempt of the leg at legIndex: a filled leg closes its
    // group ("OCO_FILLED"); a rejected leg fails the group when no other
    // leg is still accepted.
    void settleProtection(qsizetype legIndex);
    // Ends the group's reservation with status and reason; its accepted
    // legs become "ended" (status "ended") or "cancelled" with the reason.
    void closeGroup(qsizetype groupIndex, QuantCashProtectionGroup::Status status, const QString &reason);

private:
    QuantCashDraft &draft_;
};

} // namespace tavrin
