#pragma once

#include "app/services/wallet/alert_state.h"

namespace tavrin {

// Shows an account-opening dialog. The window layer registers one in the
// dependency container; without one the gate logs the dialog it could not
// show. The dialog is modal, a press outside it does not close it, and its
// button closes it before it runs the state's action. Returns at once.
class AccountAlertPresenter {
public:
    virtual ~AccountAlertPresenter() = default;
    virtual void showAccountAlert(AlertState state) = 0;
};

} // namespace tavrin
