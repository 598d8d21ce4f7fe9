/*
 * Supplies the texts, icons and switches of the notification settings to the shared switch page,
 * along with what to do on a change and on going back. A change starts a detached coroutine that
 * waits for the profile update and closes the page only if it was accepted. A refused change
 * leaves the page open.
 */
#include "app/modules/settings/notice/views/notice_page.h"

#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/settings/bindings/settings_binding.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/utils/async/detached_task.h"

#include <QPointer>

namespace tavrin {

namespace {

void goBack()
{
    WidgetAccountFlowNavigation::shared()->back();
}

// The arguments are taken by value because the coroutine outlives the call that starts it: its own
// shared pointer keeps the logic alive across the wait, and the guarded pointer turns null if the
// page is deleted meanwhile.
QCoro::Task<void> changeAndClose(std::shared_ptr<SettingsLogic> logic, QString name, QPointer<QWidget> page)
{
    const bool accepted = co_await logic->updateUserProfile(std::move(name));
    // Closes only this page, and only while it is still the one shown.
    if (accepted && page && page->isVisible())
        goBack();
}

} // namespace

SwitchSettingsContent NoticePage::content()
{
    // The fields are filled by position, so a new switch must keep the order of title key,
    // description, icon and setting name.
    return {QStringLiteral("settingPage_notice_title"),
            Icon::bell,
            Icon::bell,
            QStringLiteral("管理登录、价格与交易通知"),
            QStringLiteral("通知提醒"),
            QStringLiteral("设置账户与行情通知方式"),
            {QStringLiteral("settingPage_notice_login"), QStringLiteral("settingPage_notice_trading")},
            QStringLiteral("选择需要接收的账户通知"),
            {
                {QStringLiteral("settingPage_notice_login"), QStringLiteral("账户在新设备登录时通知"),
                 Icon::login, QStringLiteral("loginNotice")},
                {QStringLiteral("settingPage_notice_price"), QStringLiteral("接收自选产品价格与涨跌提醒"),
                 Icon::lineChart, QStringLiteral("focusPriceNotice")},
                {QStringLiteral("settingPage_notice_trading"), QStringLiteral("接收委托成交与状态通知"),
                 Icon::candlestick, QStringLiteral("tradingNotice")},
                {QStringLiteral("settingPage_notice_acceptBill"), QStringLiteral("接收账单与资金划转通知"),
                 Icon::receipt, QStringLiteral("acceptBillNotice")},
                {QStringLiteral("settingPage_notice_acceptWave"), QStringLiteral("接收行情异动与波动提醒"),
                 Icon::waves, QStringLiteral("acceptWaveWarning")},
                {QStringLiteral("settingPage_notice_acceptAd"), QStringLiteral("接收活动与推广信息"),
                 Icon::megaphone, QStringLiteral("acceptAdvertising")},
            }};
}

NoticePage::NoticePage(DependencyContainer &container, QWidget *parent)
    : NoticePage(SettingsBinding::logic(container), parent)
{
}

// content() can be called before the base exists because it is static. The lambda only stores this
// at that point and uses it when a change comes in.
NoticePage::NoticePage(std::shared_ptr<SettingsLogic> logic, QWidget *parent)
    : SwitchSettingsPage(
          content(), logic,
          [this, logic](QString name) {
              startDetached(changeAndClose(logic, std::move(name), QPointer<QWidget>(this)),
                            QStringLiteral("a notification switch change"));
          },
          goBack, parent)
{
}

} // namespace tavrin
