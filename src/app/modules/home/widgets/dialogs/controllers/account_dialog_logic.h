#pragma once

#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/other/rules/login_type.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class ApiProviderOld;
class SettingsLogic;
class UserInfoService;

// The account window without its widgets: the values it shows that are
// worked out (the user id, the region, the device name), the contact
// change and the sign-in two-factor switch. Held by its view through a
// shared pointer; what a request finds after the view let it go touches the
// stored record only.
class AccountDialogLogic : public std::enable_shared_from_this<AccountDialogLogic> {
public:
    static constexpr int sectionCount = 9;

    struct Services {
        std::shared_ptr<SettingsLogic> settings;
        std::shared_ptr<UserInfoService> users;
        // The older API client, which carries the security switches.
        std::shared_ptr<ApiProviderOld> oldApi;
    };

    explicit AccountDialogLogic(Services services);

    const SettingsLogic &settings() const { return *services_.settings; }
    SettingsLogic &settings() { return *services_.settings; }

    // The sign-in two-factor switch as shown: the settings' value, moved at
    // once by a change and put back when the server does not take it.
    const Observable<bool> &twoStep() const noexcept { return twoStep_; }

    // The stored short id, else the stored user id, else empty; read anew
    // at every call.
    QString userId() const;

    // Country and city, each only when not blank, joined by " · ".
    static QString region(const QString &country, const QString &city);
    // The name of this computer as the devices section shows it; empty
    // when the host name cannot be read.
    static QString deviceName(const QString &hostName);
    // The trimmed entry when it is a change of the current contact, none
    // for no entry, a blank one or the current value again.
    static std::optional<QString> contactChange(const std::optional<QString> &entered, const QString &current);

    // Starts the one-time-code sheet for a changed e-mail address or mobile
    // number; does nothing otherwise. True when the change was made.
    QCoro::Task<bool> changeContact(std::optional<QString> entered, LoginType type);

    // Turns two-factor verification on or off: the switch and the stored
    // flag move at once, the nine security switches go to the server, and
    // a failure puts back the value this change replaced. True when the
    // server took it; none when the view went away meanwhile.
    QCoro::Task<std::optional<bool>> setTwoFactorEnabled(bool value);

private:
    static QCoro::Task<std::optional<bool>> sendTwoFactor(std::weak_ptr<AccountDialogLogic> weak, Services services,
                                                          bool value, bool previous);
    void restoreTwoStep(bool value);

    Services services_;
    Observable<bool> twoStep_{false};
    Subscription settingsTwoStep_;
};

} // namespace tavrin
