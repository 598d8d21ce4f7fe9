#pragma once

#include "app/quant/backtest/cash/rules/quant_backtest_account.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// What the funding editor offers and saves, without widgets.
class QuantBacktestFunding {
public:
    // The default account of the quote currency, the saved accounts of that
    // currency in order, then the selected account whatever its currency;
    // a repeated id keeps its place and takes the later account.
    static QList<QuantBacktestAccount> choices(const QuantBacktestAccount &selected,
                                               const QList<QuantBacktestAccount> &accounts,
                                               const QString &quoteCurrency);
    // The account's name (a default account's translated) and its currency.
    static QString label(const QuantBacktestAccount &account);
    // The account's name as shown: the standard account's in the interface
    // language, a trader's own as typed.
    static QString shownName(const QuantBacktestAccount &account);
    // "simulation-custom:" and the clock's microseconds since the epoch.
    static QString newAccountId();

    // The account dialog's confirmation: a new id when creating or when the
    // edited account is a default one, the trimmed texts, the quote
    // currency; validated, then saved when a store is given. Throws the
    // refusal; nothing is saved then.
    static QuantBacktestAccount confirm(const std::optional<QuantBacktestAccount> &edited, const QString &name,
                                        const QString &availableCash, const QString &quoteCurrency,
                                        const std::function<void(const QuantBacktestAccount &)> &saveAccount);
};

} // namespace tavrin
