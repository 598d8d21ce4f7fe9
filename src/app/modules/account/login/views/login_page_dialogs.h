#pragma once

#include "app/modules/account/login/controllers/login_flow_dialogs.h"
#include "app/modules/account/login/views/login_flow_pages.h"

#include <QPointer>

#include <QCoroTask>

namespace tavrin {

// The sign-in page's flows as its controller opens them: sign-up in the
// flow dialog, and the forgotten-password chooser, whose choice opens the
// flow dialog with the recovery page after the chooser has gone.
class LoginPageDialogs : public LoginFlowDialogs {
public:
    LoginPageDialogs(QWidget *page, LoginFlowPages pages);

    void showSignup() override;
    void showForgetPasswordChooser() override;

private:
    static QCoro::Task<void> chooseRecovery(QPointer<QWidget> page,
                                            std::function<std::unique_ptr<QWidget>(LoginType)> factory);

    QPointer<QWidget> page_;
    LoginFlowPages pages_;
};

} // namespace tavrin
