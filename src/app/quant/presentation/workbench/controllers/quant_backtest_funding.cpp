/*
 * Decides which simulated accounts the funding editor offers, how they are named and what its
 * dialog saves. The functions share no state; the account id links them, since it merges
 * duplicates, marks default accounts and decides whether a confirmation creates or replaces.
 */
#include "app/quant/presentation/workbench/controllers/quant_backtest_funding.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/clock/clock.h"

namespace tavrin {

QList<QuantBacktestAccount> QuantBacktestFunding::choices(const QuantBacktestAccount &selected,
                                                          const QList<QuantBacktestAccount> &accounts,
                                                          const QString &quoteCurrency)
{
    QList<QuantBacktestAccount> list;
    // Merges by id: with saved accounts A and B and an edited B selected, the list is the standard
    // account, A, then the edited B in B's place.
    const auto put = [&list](const QuantBacktestAccount &account) {
        for (QuantBacktestAccount &present : list)
            if (present.id() == account.id()) {
                present = account;
                return;
            }
        list.append(account);
    };
    put(QuantBacktestAccount::standard(quoteCurrency));
    for (const QuantBacktestAccount &account : accounts)
        if (account.currency() == quoteCurrency)
            put(account);
    put(selected);
    return list;
}

QString QuantBacktestFunding::label(const QuantBacktestAccount &account)
{
    return shownName(account) + QStringLiteral(" · ") + account.currency();
}

QString QuantBacktestFunding::shownName(const QuantBacktestAccount &account)
{
    // Id and name must both match, so a default account that was renamed shows its name as typed.
    const bool standard = account.id() == QStringLiteral("simulation:") + account.currency() &&
                          account.name() == QStringLiteral("默认模拟账户");
    return standard ? fullDesktopText(account.name()) : account.name();
}

QString QuantBacktestFunding::newAccountId()
{
    // A clock at 5000 ms gives "simulation-custom:5000000".
    return QStringLiteral("simulation-custom:") + QString::number(Clock::current().nowMs() * 1000);
}

QuantBacktestAccount QuantBacktestFunding::confirm(const std::optional<QuantBacktestAccount> &edited,
                                                   const QString &name, const QString &availableCash,
                                                   const QString &quoteCurrency,
                                                   const std::function<void(const QuantBacktestAccount &)> &saveAccount)
{
    // "simulation-custom:" does not begin with "simulation:", so a custom account keeps its id,
    // while editing a default one yields a new account beside it.
    const QString id = !edited || edited->id().startsWith(QStringLiteral("simulation:")) ? newAccountId()
                                                                                         : edited->id();
    QuantBacktestAccount account(id, name.trimmed(), quoteCurrency, availableCash.trimmed());
    account.validate();
    if (saveAccount)
        saveAccount(account);
    return account;
}

} // namespace tavrin
