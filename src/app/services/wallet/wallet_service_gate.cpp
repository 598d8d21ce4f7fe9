// The account-opening gate of the wallet service: the dialog of each state
// that keeps the user from the action, and where its button leads.

#include "app/services/wallet/wallet_service.h"

#include "app/services/wallet/account_alert_presenter.h"
#include "app/services/wallet/account_alert_states.h"
#include "app/services/wallet/account_gate_opener.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"

#include <utility>

namespace tavrin {

namespace {

// Looks the presenter up at each call, so one registered late is still found. The dialog name
// serves only the log line.
void present(AlertState state, const QString &dialog)
{
    const auto presenter = DependencyContainer::instance().tryFind<AccountAlertPresenter>();
    if (!presenter) {
        Log::w(QStringLiteral("Wallet: no account dialog presenter is registered; the %1 dialog could not be shown")
                   .arg(dialog));
        return;
    }
    presenter->showAccountAlert(std::move(state));
}

// The registered opener, or none after logging that the page was refused.
std::shared_ptr<AccountGateOpener> openerFor(const QString &page)
{
    auto opener = DependencyContainer::instance().tryFind<AccountGateOpener>();
    if (!opener)
        Log::w(QStringLiteral("Wallet: no account page opener is registered; the %1 was not opened").arg(page));
    return opener;
}

} // namespace

// Builds one entry per state and runs the one for the current state. The buttons' callbacks may
// run long after this returns, so those that need the service carry a watch, and the others look
// up their opener when pressed.
void WalletService::onCheckAccountStatus(std::function<void()> action)
{
    using Way = GetWayOpenAccountStatus;
    const AliveToken::Watch alive = alive_.watch();
    const std::map<Way, std::function<void()>> ways{
        {Way::opened, std::move(action)},
        {Way::notBindBank,
         [] {
             present(AccountAlertStates::bindBank([] {
                         if (const auto opener = openerFor(QStringLiteral("bank-card binding page")))
                             opener->openBindingCard();
                     }),
                     QStringLiteral("bank-card binding"));
         }},
        {Way::unopen,
         [this, alive] {
             // The watch is copied into the callback and tested first: a button pressed after the
             // account is retired does nothing.
             present(AccountAlertStates::openAccount([this, alive] {
                         if (!alive.expired())
                             openAccountForm();
                     }),
                     QStringLiteral("account-opening"));
         }},
        {Way::openFail,
         [this] { present(AccountAlertStates::openFail(accountOpening().failReason()), QStringLiteral("opening-failed")); }},
        {Way::pending,
         [] {
             present(AccountAlertStates::pending([] {
                         if (const auto opener = openerFor(QStringLiteral("trade page")))
                             opener->openTradePage(true);
                     }),
                     QStringLiteral("review-pending"));
         }},
    };
    // The map has no def entry, so a state outside the five gives nothing and no dialog appears.
    // The second test skips an empty action, which would throw when called.
    const std::optional<std::function<void()>> way = getWayByOpenAccountStatus(ways);
    if (way && *way)
        (*way)();
}

void WalletService::openAccountForm()
{
    auto opener = openerFor(QStringLiteral("account-opening page"));
    if (!opener)
        return;
    // An empty function would throw when called, so it is tested before the address is asked for.
    if (!options_.openAccountPage) {
        Log::w(QStringLiteral("Wallet: the account-opening page has no address source; it was not opened"));
        return;
    }
    startDetached(openAccountFormThenRefresh(std::move(opener), options_.openAccountPage()),
                  QStringLiteral("Wallet: account-opening page"));
}

// Owns the opener by value, which keeps it alive until the page's task ends. The refresh then goes
// without focus: an account already marked open reloads its wallet, any other asks for its status.
QCoro::Task<void> WalletService::openAccountFormThenRefresh(std::shared_ptr<AccountGateOpener> opener, QString url)
{
    const AliveToken::Watch alive = alive_.watch();
    auto page = opener->openWebPage(std::move(url));
    co_await std::move(page);
    // The user may have finished the form: ask where the account stands.
    if (!alive.expired())
        runGuardedTask(refreshStatus());
}

} // namespace tavrin
