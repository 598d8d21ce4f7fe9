/*
 * Offers the change-password entry in a compact and a desktop form and opens that page as a route.
 * Both rows lead to openChangePassword(), which prepares the controller and pushes a route whose
 * factory calls changePasswordPage(). The new page sends its requests to the shared SecurityLogic
 * and gets the loading and old-password state back through subscriptions. The page, the route
 * factory and the callbacks each hold the controller by shared_ptr, so it lives as long as one of
 * them does.
 */
#include "app/modules/settings/security/views/security_page.h"

#include "app/modules/account/flow/views/account_views.h"
#include "app/modules/settings/centre/views/settings_app_bar.h"
#include "app/modules/settings/centre/views/settings_page_parts.h"
#include "app/modules/settings/centre/views/settings_info_card.h"
#include "app/widgets/icons/svg_icon_catalogue.h"
#include "app/modules/settings/centre/views/settings_scroll_area.h"
#include "app/modules/settings/security/controllers/security_logic.h"
#include "app/modules/settings/security/views/page_reset_password.h"
#include "app/modules/settings/security/views/widget_security_flows.h"
#include "app/modules/settings/widgets/settings_card_section.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/routes/route_app_navigation.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/log/log.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The change, then one step back: after a successful change only the
// sign-in page is left, and going back changes nothing; a refused change
// keeps the page as typed.
QCoro::Task<void> changeAndGoBack(std::shared_ptr<SecurityLogic> logic, QString oldPassword, QString newPassword)
{
    // The step back is reached only when this await returns normally; an exception ends the
    // coroutine here and skips it. The logic parameter is a shared_ptr held by value, so the
    // controller stays alive while the change runs.
    co_await logic->onResetPassword(std::move(oldPassword), std::move(newPassword));
    settingsGoBack();
}

} // namespace

SecurityPage::SecurityPage(DependencyContainer &container, QWidget *parent)
    : SettingsFormsPage(parent), logic_(registeredController<SecurityLogic>([&container] {
          return std::make_shared<SecurityLogic>(container, std::make_shared<WidgetSecurityFlows>());
      }))
{
    // Called here and not left to the base constructor: the form builders are virtual, and
    // buildDesktop() reads the account number from logic_, which must be set first.
    buildForms();
}

SecurityPage::~SecurityPage() = default;

std::unique_ptr<PageResetPassword> SecurityPage::changePasswordPage(std::shared_ptr<SecurityLogic> logic)
{
    // A reference is enough for the reads in this function, as the logic parameter outlives them;
    // the callbacks capture the shared_ptr itself.
    const SecurityLogic &state = *logic;
    // The values are positional and must follow the order of the Settings fields. Both observables
    // are read once here for the first state; later changes arrive through the subscriptions
    // below.
    auto page = std::make_unique<PageResetPassword>(PageResetPassword::Settings{
        state.accountNumber(),
        [logic](QString oldPassword, QString newPassword) {
            runFromView(changeAndGoBack(logic, std::move(oldPassword), std::move(newPassword)),
                        QStringLiteral("The password change"));
        },
        [logic] { runFromView(logic->onTapForgetPassword(), QStringLiteral("The password recovery")); },
        state.showOldPassword()(), state.isLoading()(), &settingsGoBack});
    // The subscriptions capture a raw pointer because ownership of the page moves to the caller.
    // The page stores both subscriptions itself, so they do not outlast the widget they update.
    PageResetPassword *shown = page.get();
    page->follow(state.showOldPassword().subscribe([shown](bool show) { shown->setShowOldPassword(show); }));
    page->follow(state.isLoading().subscribe([shown](bool loading) { shown->setLoading(loading); }));
    return page;
}

void SecurityPage::openChangePassword()
{
    // Comes before the push, because the new page takes its first old-password and loading state
    // from the controller when it is built.
    logic_->prepareChangePassword();
    const auto routes =
        std::dynamic_pointer_cast<RouteAppNavigation>(DependencyContainer::instance().tryFind<AppNavigation>());
    // Null both when no navigation is registered and when the registered one is of another type.
    // Either case is logged and the user stays on this page.
    if (!routes) {
        Log::w(QStringLiteral("Security: no route navigation; the password page is not opened"));
        return;
    }
    // The factory captures its own share of the controller and not this page, so building the
    // password page does not depend on the SecurityPage being alive.
    routes->pushPage({QStringLiteral("/settings/security/password"),
                      [logic = logic_](const QVariant &) { return changePasswordPage(logic); }, {}});
}

QWidget *SecurityPage::buildCompact()
{
    auto *bar = new SettingsAppBar(settingsKey("settingPage_security"), &settingsGoBack);
    setCompactAppBar(bar);
    // Kept as a member so that changePasswordRow() can return the entry of whichever form is
    // shown.
    compactRow_ = new SettingsCardTile({settingsKey("resetPassword_title"), svgLineIcon(Icon::pagePassword),
                                        [this] { openChangePassword(); }, nullptr, std::nullopt, std::nullopt, true});
    return settingsCompactForm(this, bar,
                               {new SettingsCardSection(settingsKey("settingPage_security"),
                                                        svgLineIcon(Icon::pageLock), {compactRow_})});
}

QWidget *SecurityPage::buildDesktop()
{
    // The account number is read once, when the desktop form is built.
    auto *account = new SettingsInfoCard({QString(), logic_->accountNumber(), false, false, 2, 22, 0});
    auto *side = new SettingsDesktopPanel(QStringLiteral("账户保护"), QStringLiteral("安全设置修改后立即生效"), account);
    desktopRow_ = new SettingsDesktopActionTile({settingsKey("resetPassword_title"), QStringLiteral("修改密码与账户找回方式"),
                                                 svgLineIcon(Icon::pagePassword), nullptr, true,
                                                 std::nullopt, [this] { openChangePassword(); }});
    QWidget *main = settingsColumn(
        {new SettingsDesktopPanel(settingsKey("settingPage_security"), QStringLiteral("重置密码或找回账户"), desktopRow_)}, 0,
        {}, true);
    return new SettingsDesktopShell({settingsKey("settingPage_security"), QStringLiteral("管理登录密码与账户安全"),
                                     svgLineIcon(Icon::pageLock), main, side, &settingsGoBack},
                                    this);
}

} // namespace tavrin
