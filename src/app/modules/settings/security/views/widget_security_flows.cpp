/*
 * Gives the security controller its dialogs and its recovery page, all placed over the main
 * window. The notice and the chooser are awaited, so the caller resumes after they close, whereas
 * the recovery page is started detached and openRecovery() does not wait for it.
 */
#include "app/modules/settings/security/views/widget_security_flows.h"

#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/account/forget_password/views/forget_password_page.h"
#include "app/modules/account/login/views/login_flow_dialog.h"
#include "app/modules/settings/security/views/password_changed_dialog.h"
#include "app/modules/settings/security/views/recovery_chooser.h"
#include "app/utils/async/detached_task.h"

namespace tavrin {

QCoro::Task<void> WidgetSecurityFlows::showPasswordChanged()
{
    co_await PasswordChangedDialog::show(WidgetAccountFlowNavigation::mainWindow());
}

QCoro::Task<std::optional<RecoveryWay>> WidgetSecurityFlows::chooseRecovery()
{
    co_return co_await RecoveryChooser::ask(WidgetAccountFlowNavigation::mainWindow());
}

void WidgetSecurityFlows::openRecovery(RecoveryWay way)
{
    // The page takes a login type plus a question flag. smsCode gives mobile and false,
    // securityQuestion gives email and true; a way that is neither gives email and false, so the
    // flag tells the last two apart.
    const LoginType type = way == RecoveryWay::smsCode ? LoginType::mobile : LoginType::email;
    const bool question = way == RecoveryWay::securityQuestion;
    auto page = std::make_unique<ForgetPasswordPage>(type, question, /*isEmbedded=*/false);
    startDetached(LoginFlowDialog::showPage(std::move(page), WidgetAccountFlowNavigation::mainWindow()),
                  QStringLiteral("the password recovery dialog"));
}

} // namespace tavrin
