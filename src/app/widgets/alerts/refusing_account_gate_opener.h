#pragma once

#include "app/services/wallet/account_gate_opener.h"

namespace tavrin {

// The pages behind the account-opening dialogs before their screens
// exist: each press is refused with a log line and completes at once.
class RefusingAccountGateOpener : public AccountGateOpener {
public:
    void openBindingCard() override;
    QCoro::Task<void> openWebPage(QString url) override;
    void openTradePage(bool trade) override;
};

} // namespace tavrin
