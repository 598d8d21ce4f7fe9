/*
 * Describes the privacy switches as data and leaves the building and handling of the page to
 * SwitchSettingsPage. The public constructor fetches the shared SettingsLogic and delegates to the
 * private one, which passes the base the content, the logic, a change callback and a back
 * callback.
 */
#include "app/modules/settings/social/views/social_page.h"

#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/settings/bindings/settings_binding.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/utils/async/detached_task.h"

namespace tavrin {

SwitchSettingsContent SocialPage::content()
{
    // The fields are positional. In each switch the text key and the last string are separate
    // names that need not match: settingPage_publicHistory goes with publicTradingHistory, and
    // settingPage_searchFriend with friendSearch, so one cannot be derived from the other.
    return {QStringLiteral("settingPage_social"),
            Icon::socialDistance,
            Icon::group,
            QStringLiteral("管理搜索、关注权限与资料可见性"),
            QStringLiteral("概览"),
            QStringLiteral("设置其他用户可查看的资料与动态"),
            {QStringLiteral("settingPage_publicEmail"), QStringLiteral("settingPage_publicHistory")},
            QStringLiteral("管理社交与隐私设置"),
            {
                {QStringLiteral("settingPage_publicEmail"), QStringLiteral("在个人资料中公开邮箱"),
                 Icon::atSign, QStringLiteral("publicEmail")},
                {QStringLiteral("settingPage_publicHistory"), QStringLiteral("允许其他用户查看公开交易记录"),
                 Icon::history, QStringLiteral("publicTradingHistory")},
                {QStringLiteral("settingPage_verifyFriend"), QStringLiteral("添加好友前需要验证"),
                 Icon::verifiedUser, QStringLiteral("verificationFriend")},
                {QStringLiteral("settingPage_addFriend"), QStringLiteral("允许接收好友请求"),
                 Icon::addPerson, QStringLiteral("addFriend")},
                {QStringLiteral("settingPage_searchFriend"), QStringLiteral("允许其他用户通过搜索找到我"),
                 Icon::search, QStringLiteral("friendSearch")},
            }};
}

SocialPage::SocialPage(DependencyContainer &container, QWidget *parent)
    : SocialPage(SettingsBinding::logic(container), parent)
{
}

// The logic is a parameter here because it is needed twice, by the base and by the change
// callback. content() is static, so it can be called before the base is constructed.
SocialPage::SocialPage(std::shared_ptr<SettingsLogic> logic, QWidget *parent)
    : SwitchSettingsPage(
          content(), logic,
          [logic](QString name) {
              // The callback holds the logic by shared_ptr and starts the update detached, so the
              // switch handler returns without waiting for the server.
              startDetached(logic->updateSecurityProfile(std::move(name)), QStringLiteral("a privacy switch change"));
          },
          [] { WidgetAccountFlowNavigation::shared()->back(); }, parent)
{
}

} // namespace tavrin
