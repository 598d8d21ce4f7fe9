#pragma once

#include "app/utils/async/alive_token.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;
class KeyValueStore;

// The daily stamps of a signed-in user in the key-value store: the UTC date
// of the last sign-in ("page.loginLaunchDate.<user id>") and the date of the
// last device report the server accepted ("page.deviceInfoSentDate.<user
// id>"), both "yyyy-MM-dd". The device is reported at most once a day, and
// only when the device has an identifier. UI thread only.
class LoginStampSync {
public:
    // Gives the device's identifier; an empty text means the device has none.
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    // An empty source stands for a device without an identifier.
    LoginStampSync(std::shared_ptr<ApiProvider> api, KeyValueStore &storage, DeviceIdSource deviceId);
    ~LoginStampSync();
    LoginStampSync(const LoginStampSync &) = delete;
    LoginStampSync &operator=(const LoginStampSync &) = delete;

    static QString launchKey(const QString &userId);
    static QString deviceKey(const QString &userId);

    // True from the wait for the device identifier to the end of that run.
    bool running() const noexcept { return running_; }

    // Stamps today for the signed-in user (none or an empty id: nothing),
    // then reports the device unless that was done today or a report is
    // under way. Never fails: a failed report leaves the stamps as they are.
    QCoro::Task<void> run(std::optional<QString> signedInUserId);

private:
    // The report of the identified device: the day the server counted it
    // under, written to both stamps when the server accepts it.
    QCoro::Task<void> report(QString userId, QString today);

    std::shared_ptr<ApiProvider> api_;
    KeyValueStore *storage_;
    DeviceIdSource deviceId_;
    bool running_ = false;
    AliveToken alive_;
};

} // namespace tavrin
