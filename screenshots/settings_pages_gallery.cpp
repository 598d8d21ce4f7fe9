#include "screenshots/settings_pages_gallery.h"

#include "app/config/app_config.h"
#include "app/modules/settings/notice/views/notice_page.h"
#include "app/modules/settings/social/views/social_page.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"
#include "screenshots/account_flows_gallery.h"
#include "screenshots/screen_context.h"

#include <QCoroTask>
#include <QDir>

namespace tavrin {

namespace {

// The demo user's record as a sign-in would have stored it: some switches
// on, some off.
DependencyContainer &withDemoUser(const ScreenContext &context)
{
    useAccountBackend(context);
    AppConfig::setStaticResourceOrigin(context.backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash));
    DependencyContainer &container = DependencyContainer::instance();
    if (!container.isRegistered<UserInfoService>()) {
        static const std::unique_ptr<KeyValueStore> store = QCoro::waitFor(
            KeyValueStore::open(QDir::temp().filePath(QStringLiteral("settings-gallery-store.json"))));
        container.put<UserInfoService>(std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>()));
    }
    const auto users = container.find<UserInfoService>();
    const std::pair<UserStoreKey, bool> switches[] = {
        {UserStoreKey::loginNotice, true},      {UserStoreKey::focusPriceNotice, true},
        {UserStoreKey::tradingNotice, false},   {UserStoreKey::acceptBillNotice, true},
        {UserStoreKey::acceptWaveWarning, false}, {UserStoreKey::acceptAdvertising, false},
        {UserStoreKey::publicEmail, false},     {UserStoreKey::publicTradingHistory, true},
        {UserStoreKey::verificationFriend, true}, {UserStoreKey::addFriend, true},
        {UserStoreKey::friendSearch, false},
    };
    for (const auto &[key, on] : switches)
        users->updateOne(key, on);
    return container;
}

} // namespace

std::unique_ptr<QWidget> noticePageScreen(const ScreenContext &context)
{
    return std::make_unique<NoticePage>(withDemoUser(context));
}

std::unique_ptr<QWidget> socialPageScreen(const ScreenContext &context)
{
    return std::make_unique<SocialPage>(withDemoUser(context));
}

} // namespace tavrin
