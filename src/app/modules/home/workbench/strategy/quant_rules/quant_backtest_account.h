#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The simulated account that funds a backtest, and the check of how much
// of it one run may use. Immutable; construction checks nothing, `validate`
// does. Only simulated accounts exist.
class QuantBacktestAccount {
public:
    QuantBacktestAccount(QString id, QString name, QString currency, QString availableCash);

    const QString &id() const noexcept { return id_; }
    const QString &name() const noexcept { return name_; }
    const QString &currency() const noexcept { return currency_; }
    const QString &availableCash() const noexcept { return availableCash_; }

    // "kind" must be "simulation" (FormatException "仅支持模拟回测账户"); "id",
    // "name", "currency" and "available_cash" must be texts; the account is
    // then validated.
    static QuantBacktestAccount fromJson(const JsonObject &json);
    // {"kind": "simulation", "id", "name", "currency", "available_cash"}.
    JsonObject toJson() const;

    // Throws FormatException "请填写账户名称和有效计价币种" for an id that is
    // empty or over 160 characters, a blank name or one over 60 characters,
    // or a currency outside ^[A-Z][A-Z0-9]{1,11}$; then "账户可用资金须大于 0"
    // for available cash that is not a plain decimal above 0.
    void validate() const;
    // The text shown under the allocation field, or nothing when amount may
    // be used. Never throws.
    std::optional<QString> allocationError(const QString &amount,
                                           const std::optional<QString> &quoteCurrency = std::nullopt) const;

private:
    QString id_;
    QString name_;
    QString currency_;
    QString availableCash_;
};

} // namespace tavrin
