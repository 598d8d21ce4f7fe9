#pragma once

#include <QString>

#include <QCoroTask>

namespace tavrin {

// The pages the account-opening dialogs lead to. The window layer
// registers one in the dependency container; each page's own screens make
// it open that page, and until then it refuses and logs the press.
class AccountGateOpener {
public:
    virtual ~AccountGateOpener() = default;

    // The bank-card binding page.
    virtual void openBindingCard() = 0;
    // The in-app web page on the address (the account-opening form);
    // completes when that page has closed, or at once when it could not
    // open.
    virtual QCoro::Task<void> openWebPage(QString url) = 0;
    // The trade module page; trade true titles it "Trade", false "Wallet".
    virtual void openTradePage(bool trade) = 0;
};

} // namespace tavrin
