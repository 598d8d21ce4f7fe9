#pragma once

#include "app/config/app_config.h"
#include "app/dataSdk/ws/debug_console_state.h"
#include "app/services/debug/debug_store_key.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class CredentialStore;
class KeyValueStore;

// The hidden debug console's switches, app-wide and permanent: the unlock,
// the HTTP-log switch and the switch between the production and the
// development endpoint sets. Each survives restarts in the key-value store;
// the unlock also needs its marker in the OS credential store (see
// DebugUnlockMarker). Its start applies the stored endpoint set, the
// production one when the switch was never used. UI thread only.
class DebugService : public Lifecycle, public DebugConsoleState {
public:
    // Asks the user for the password: the entered text, or none when the
    // dialog was cancelled.
    using PasswordPrompt = std::function<QCoro::Task<std::optional<QString>>()>;

    // The credential store is looked up in the container when not given.
    explicit DebugService(std::shared_ptr<CredentialStore> credentials = {});
    ~DebugService() override;

    // Makes the service and registers it permanently, also as the
    // realtime connection's DebugConsoleState; answers the registered one.
    static std::shared_ptr<DebugService> install();
    // The registered service, or null.
    static std::shared_ptr<DebugService> maybeTo();

    const Observable<bool> &openDevApi() const noexcept { return openDevApi_; }
    const Observable<bool> &showLogger() const noexcept { return showLogger_; }
    const Observable<QStringList> &logs() const noexcept { return logs_; }
    bool isLogin() const noexcept { return isLogin_; }
    // Whether a development set is configured; without one the endpoint
    // switch stays off.
    static bool canOpenDevApi();

    // True at once when unlocked; otherwise asks through the prompt and
    // unlocks when the text is the configured password. Without a
    // configured password nothing is asked and the answer is false. A
    // wrong or cancelled attempt locks and stores false.
    QCoro::Task<bool> login(PasswordPrompt prompt);
    // Applies the development set (when configured) or the production set
    // to AppConfig and the live clients and stores the switch; with
    // reLogin a signed-in user is signed out.
    void onChangeOpenDevApi(bool value, bool reLogin = true);
    void onChangeShowLogger(bool value);
    void clearLogs();

    // DebugConsoleState
    bool isUnlocked() const override { return isLogin_; }

protected:
    void onInit() override;
    void onClose() override;

private:
    std::optional<bool> getOne(DebugStoreKey key) const;
    void updateOne(DebugStoreKey key, bool value);
    void updateLogs();
    std::shared_ptr<CredentialStore> credentials() const;
    // Takes a stored unlock only with a marker for the current password.
    QCoro::Task<void> restoreLogin(AliveToken::Watch alive);
    QCoro::Task<void> storeLogin(bool unlocked, QString password);

    std::shared_ptr<CredentialStore> credentials_;
    KeyValueStore *storage_ = nullptr;
    Observable<bool> openDevApi_{false};
    Observable<bool> showLogger_{false};
    Observable<QStringList> logs_;
    bool isLogin_ = false;
    Subscription loggerEvents_;
    AliveToken alive_;
};

} // namespace tavrin
