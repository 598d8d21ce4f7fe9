/*
 * Carries out the account flows' navigation with real widgets: pages go through the route
 * navigator, while sheets and snack bars attach to the main window. Collaborators are looked up in
 * the dependency container at each call, so they may be registered later than this object. Page
 * and web requests that find none are logged and dropped.
 */
#include "app/modules/account/flow/views/widget_account_flow_navigation.h"

#include "app/modules/account/flow/controllers/web_page_opener.h"
#include "app/modules/account/forget_password/controllers/question_state.h"
#include "app/modules/account/otp/views/otp_sheet.h"
#include "app/modules/account/question_otp/views/question_otp_page.h"
#include "app/modules/account/reset_password/views/reset_password_page.h"
#include "app/routes/route_app_navigation.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/log/log.h"
#include "app/widgets/toast/snack_bar.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

namespace tavrin {

namespace {

// Null when no navigation is registered or when the registered one is of another type, so callers
// check it.
std::shared_ptr<RouteAppNavigation> routes()
{
    return std::dynamic_pointer_cast<RouteAppNavigation>(DependencyContainer::instance().tryFind<AppNavigation>());
}

void pushPage(RouteDefinition route)
{
    // The route is moved only in this branch, which leaves its name intact for the warning in the
    // other.
    if (const auto navigation = routes())
        navigation->pushPage(std::move(route));
    else
        Log::w(QStringLiteral("Account flow: no route navigation; %1 not opened").arg(route.name));
}

} // namespace

std::shared_ptr<AccountFlowNavigation> WidgetAccountFlowNavigation::shared()
{
    DependencyContainer &container = DependencyContainer::instance();
    // Reusing the registered object lets a different implementation registered beforehand take
    // precedence.
    if (auto registered = container.tryFind<AccountFlowNavigation>())
        return registered;
    return container.put<AccountFlowNavigation>(std::make_shared<WidgetAccountFlowNavigation>(), {.permanent = true});
}

QWidget *WidgetAccountFlowNavigation::mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(widget) && widget->isVisible())
            return widget;
    }
    // With no visible main window the active window stands in, and that may be null.
    return QApplication::activeWindow();
}

void WidgetAccountFlowNavigation::back(bool accepted)
{
    // An open modal dialog takes the step back by itself, and the page beneath stays. A modal
    // widget that is not a QDialog is passed over and the route goes back instead.
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        if (accepted)
            dialog->accept();
        else
            dialog->reject();
        return;
    }
    if (const auto navigation = routes())
        navigation->back();
}

QCoro::Task<bool> WidgetAccountFlowNavigation::showOtpSheet(std::shared_ptr<OtpState> state)
{
    co_return co_await OtpSheet::ask(std::move(state), shared(), mainWindow());
}

void WidgetAccountFlowNavigation::pushResetPassword(std::shared_ptr<OtpState> state)
{
    // The builder holds its own shared pointer, so the state lives at least as long as the route's
    // builder does.
    pushPage({QStringLiteral("/resetPassword"),
              [state](const QVariant &) { return std::make_unique<ResetPasswordPage>(state); },
              {}});
}

void WidgetAccountFlowNavigation::pushQuestionOtp(QuestionState account)
{
    // The account is captured by value, because the parameter is gone if the page is built after
    // this call returns.
    pushPage({QStringLiteral("/questionOtp"),
              [account](const QVariant &) { return std::make_unique<QuestionOtpPage>(account); },
              {}});
}

QCoro::Task<void> WidgetAccountFlowNavigation::openWebPage(QString address)
{
    const auto opener = DependencyContainer::instance().tryFind<WebPageOpener>();
    // Finishing at once lets an awaiting flow continue as though the user had left the page.
    if (!opener) {
        Log::w(QStringLiteral("Account flow: no web page opener is registered; the page is not opened"));
        co_return;
    }
    // The local `opener` stays in the coroutine's frame until the page is done.
    co_await opener->open(std::move(address));
}

void WidgetAccountFlowNavigation::showSuccessSnack(QString textKey)
{
    // The key is translated when the snack bar is shown, in the locale current then; without a
    // window nothing appears.
    if (QWidget *window = mainWindow())
        SnackBar::show(window, keyText(textKey));
}

} // namespace tavrin
