#pragma once

#include "app/services/wallet/account_alert_presenter.h"

#include <QPointer>
#include <QWidget>

namespace tavrin {

// Shows the account-opening dialogs as modal OpenAccountAlertWidget
// windows over the window given (the active window when none is), each
// deleted once closed.
class DialogAccountAlertPresenter : public AccountAlertPresenter {
public:
    explicit DialogAccountAlertPresenter(QWidget *window = nullptr);

    void showAccountAlert(AlertState state) override;

private:
    QPointer<QWidget> window_;
};

} // namespace tavrin
