#pragma once

#include "app/services/wallet/alert_state.h"

#include <QString>

#include <functional>

namespace tavrin {

// The account-opening dialogs, one per state that keeps the user from the
// action asked for, with their texts in the current language (looked up
// when built). Each tip starts with "*".
struct AccountAlertStates {
    // Bind a bank card; the button runs onConfirm.
    static AlertState bindBank(std::function<void()> onConfirm);
    // Open the trading account; the button runs onConfirm.
    static AlertState openAccount(std::function<void()> onConfirm);
    // The opening failed: the fail tip, two blanks and the reviewer's
    // reason, in the error style, without a button.
    static AlertState openFail(const QString &failReason);
    // Under review; the button (to the trade page) runs onConfirm.
    static AlertState pending(std::function<void()> onConfirm);
};

} // namespace tavrin
