/*
 * Starts the sign-in page's two side flows as detached coroutines, so neither call waits for its
 * dialog to close. The page is held in a QPointer, which turns null once the page is destroyed,
 * and is tested before a flow begins. A missing page factory only leads to a log line, for the
 * recovery after the choice is made.
 */
#include "app/modules/account/login/views/login_page_dialogs.h"

#include "app/modules/account/login/views/forget_password_chooser.h"
#include "app/modules/account/login/views/login_flow_dialog.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/log/log.h"

#include <chrono>

namespace tavrin {

LoginPageDialogs::LoginPageDialogs(QWidget *page, LoginFlowPages pages) : page_(page), pages_(std::move(pages)) {}

void LoginPageDialogs::showSignup()
{
    if (!page_)
        return;
    if (!pages_.signup) {
        Log::w(QStringLiteral("LoginPage: no sign-up page is available; the sign-up does not open"));
        return;
    }
    startDetached(LoginFlowDialog::showPage(pages_.signup(), page_), QStringLiteral("The sign-up dialog"));
}

void LoginPageDialogs::showForgetPasswordChooser()
{
    if (!page_)
        return;
    startDetached(chooseRecovery(page_, pages_.forgetPassword), QStringLiteral("The password recovery chooser"));
}

// Static, with page and factory taken by value: the coroutine frame owns both, so the flow may
// outlast the object that started it.
QCoro::Task<void> LoginPageDialogs::chooseRecovery(QPointer<QWidget> page,
                                                   std::function<std::unique_ptr<QWidget>(LoginType)> factory)
{
    const std::optional<LoginType> way = co_await ForgetPasswordChooser::ask(page);
    if (!way)
        co_return;
    // The chooser is gone from the screen before the flow opens.
    co_await Clock::current().delay(std::chrono::milliseconds(0));
    // The page may have been destroyed during either wait above.
    if (!page)
        co_return;
    if (!factory) {
        Log::w(QStringLiteral("LoginPage: no password recovery page is available; the recovery does not open"));
        co_return;
    }
    std::unique_ptr<QWidget> recovery = factory(*way);
    QCoro::Task<void> shown = LoginFlowDialog::showPage(std::move(recovery), page);
    co_await std::move(shown);
}

} // namespace tavrin
