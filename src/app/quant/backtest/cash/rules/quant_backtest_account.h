#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The simulated account that funds a backtest, and the check of how much
// of it one run may use. Construction checks nothing; validate() does and
// throws FormatException with the Chinese text to show next to the field.
// JSON form: {"kind": "simulation", "id", "name", "currency",
// "available_cash"}.
class QuantBacktestAccount {
public:
    QuantBacktestAccount(QString id, QString name, QString currency, QString availableCash);

    // "kind" must be "simulation" ("仅支持模拟回测账户"); the fields must
    // be texts; the account is validated.
    static QuantBacktestAccount fromJson(const JsonObject &map);
    JsonObject toJson() const;
    // "simulation:" + currency, "默认模拟账户", available cash "100000"
    // (not validated).
    static QuantBacktestAccount standard(const QString &currency);

    // Id of 1 to 160 characters, a name that is not blank and has at most
    // 60 characters, a currency of 2 to 12 upper-case letters and digits
    // beginning with a letter ("请填写账户名称和有效计价币种"); available
    // cash a plain decimal above 0 ("账户可用资金须大于 0").
    void validate() const;
    // The text shown under the allocation field, or nothing when amount may
    // be used.
    std::optional<QString> allocationError(const QString &amount,
                                           const std::optional<QString> &quoteCurrency = std::nullopt) const;

    const QString &id() const noexcept { return id_; }
    const QString &name() const noexcept { return name_; }
    const QString &currency() const noexcept { return currency_; }
    const QString &availableCash() const noexcept { return availableCash_; }

private:
    QString id_;
    QString name_;
    QString currency_;
    QString availableCash_;
};

} // namespace tavrin
