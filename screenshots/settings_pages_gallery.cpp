/*
 * Opens the settings pages and their editors on a demo user's data. withDemoUser() points the app
 * at the local back end, makes sure a user service exists and writes the notice and privacy
 * switches. withDemoProfile() adds the profile, replaces the controller and loads its images. The
 * notice and social pages need only the first step, while the personal page and the editors use
 * the second. The container and the user service outlive a single screen, so the demo values are
 * written again on each call.
 */
#include "screenshots/settings_pages_gallery.h"

#include "app/config/app_config.h"
#include "app/modules/settings/bindings/settings_binding.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/modules/settings/editors/views/page_image_editor.h"
#include "app/modules/settings/editors/views/page_phone_editor.h"
#include "app/modules/settings/editors/views/page_select_editor.h"
#include "app/modules/settings/editors/views/page_text_editor.h"
#include "app/modules/settings/notice/views/notice_page.h"
#include "app/modules/settings/personal/views/personal_page.h"
#include "app/modules/settings/social/views/social_page.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/network_image/network_image_loader.h"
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
    // A service registered by an earlier screen is kept, and the demo values below are written
    // into it.
    if (!container.isRegistered<UserInfoService>()) {
        // The service is built on a reference to this store, so the store is static and outlives
        // the call. It is opened once, and waitFor() blocks until the asynchronous open is done.
        static const std::unique_ptr<KeyValueStore> store = QCoro::waitFor(
            KeyValueStore::open(QDir::temp().filePath(QStringLiteral("settings-gallery-store.json"))));
        // The credentials go to a memory store, so they are not kept in the JSON file with the
        // other values.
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
    // Runs even when the service already existed, so a switch changed by an earlier screen returns
    // to its demo value.
    for (const auto &[key, on] : switches)
        users->updateOne(key, on);
    return container;
}

// The demo user with a filled-in profile, its images already in the image
// cache so that the first frame shows them; a fresh controller reads it.
std::shared_ptr<SettingsLogic> withDemoProfile(const ScreenContext &context)
{
    DependencyContainer &container = withDemoUser(context);
    const auto users = container.find<UserInfoService>();
    const std::pair<UserStoreKey, QString> profile[] = {
        {UserStoreKey::nickName, QStringLiteral("Mika Tanaka")},
        {UserStoreKey::description, QStringLiteral("Swing trader, FX and indices. Charts before coffee.")},
        {UserStoreKey::gender, QStringLiteral("Female")},
        {UserStoreKey::email, QStringLiteral("mika.tanaka@example.com")},
        {UserStoreKey::mobile, QStringLiteral("+819012345678")},
        {UserStoreKey::birth, QStringLiteral("1992-04-18")},
        {UserStoreKey::country, QStringLiteral("Japan")},
        {UserStoreKey::city, QStringLiteral("Osaka")},
    };
    for (const auto &[key, value] : profile)
        users->updateOne(key, value);
    // Drops a controller left by an earlier screen before the binding is asked for one. The order
    // matters: the profile is written first, so the new controller starts from the finished
    // record.
    container.remove<SettingsLogic>();
    const auto logic = SettingsBinding::logic(container);
    // The getters return a readable value, hence the second pair of parentheses. Each load is
    // waited for in turn, so both have finished before a page is built.
    for (const QString &url : {logic->avatar()(), logic->backgroundImg()()})
        QCoro::waitFor(NetworkImageLoader::shared().load(QUrl(url)));
    return logic;
}

} // namespace

std::unique_ptr<QWidget> personalPageScreen(const ScreenContext &context)
{
    // The page opener and the back action do nothing, since the picture needs no navigation.
    return std::make_unique<PersonalPage>(withDemoProfile(context), [](const QString &, ProfilePages::Build) {},
                                          [] {});
}

std::unique_ptr<QWidget> textEditorScreen(const ScreenContext &context)
{
    const auto logic = withDemoProfile(context);
    // The editor starts with the stored nickname, so the field is filled rather than showing its
    // hint. The save callback drops the new value, leaving the demo record unchanged.
    return std::make_unique<PageTextEditor>(
        PageTextEditor::Settings{[](QString) {}, keyText(QStringLiteral("settingPage_username")),
                                 keyText(QStringLiteral("settingPage_inputUsername")), logic->nickName()(), true},
        [] {});
}

std::unique_ptr<QWidget> selectEditorScreen(const ScreenContext &context)
{
    const auto logic = withDemoProfile(context);
    // The current value has to match one of the options by text: the profile stores "Female",
    // which is the second entry.
    return std::make_unique<PageSelectEditor>(
        PageSelectEditor::Settings{keyText(QStringLiteral("settingPage_genderEditor")),
                                   {QStringLiteral("Male"), QStringLiteral("Female")}, logic->gender()(),
                                   [](QString) {}},
        [] {});
}

std::unique_ptr<QWidget> phoneEditorScreen(const ScreenContext &context)
{
    const auto logic = withDemoProfile(context);
    // The number is passed as stored, with its country prefix, as one string: "+81" followed by
    // the digits.
    return std::make_unique<PagePhoneEditor>(
        PagePhoneEditor::Settings{[](PhoneEntry) {}, keyText(QStringLiteral("login_loginPage_phone")),
                                  logic->mobile()()},
        [] {});
}

std::unique_ptr<QWidget> imageEditorScreen(const ScreenContext &context)
{
    const auto logic = withDemoProfile(context);
    // Besides the image address this editor is given the controller itself, unlike the text,
    // select and phone editors, which get only plain values.
    return std::make_unique<PageImageEditor>(
        PageImageEditor::Settings{keyText(QStringLiteral("settingPage_avatarEditor")), logic->avatar()(),
                                  [](QString) {}, keyText(QStringLiteral("settingPage_changeAvatar"))},
        logic, [] {});
}

std::unique_ptr<QWidget> noticePageScreen(const ScreenContext &context)
{
    // Takes the container rather than a controller. The page gets its switches from the demo
    // record, so no profile or image load is needed first.
    return std::make_unique<NoticePage>(withDemoUser(context));
}

std::unique_ptr<QWidget> socialPageScreen(const ScreenContext &context)
{
    return std::make_unique<SocialPage>(withDemoUser(context));
}

} // namespace tavrin
