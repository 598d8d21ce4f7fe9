#pragma once

#include "app/services/user/user_store_key.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class DependencyContainer;

// The profile texts of the settings centre the My header shows ("" before
// they are loaded).
struct AccountProfileTexts {
    QString avatar;
    QString nickname;
    QString title;
    QString titleIcon;
};

// What the standard workspace's headers read of the application's
// services: the unread notices, the pilot status, the stored user, the
// profile of the settings centre and the identity checks.
class StandardWorkspaceServices {
public:
    virtual ~StandardWorkspaceServices() = default;

    virtual qint64 noticeCount() const = 0;
    // The user's pilot application is opened.
    virtual bool pilotOpened() const = 0;
    virtual std::optional<JsonValue> storedUser(UserStoreKey key) const = 0;
    virtual AccountProfileTexts profile() const = 0;
    // Identity verification and the account stage are both completed.
    virtual bool verified() const = 0;
    // Opens the named route of the settings centre.
    virtual void openSettings() = 0;
    // Calls back after every change of what the headers read.
    virtual std::vector<Subscription> watch(std::function<void()> changed) const = 0;

    // Over the user, wallet (looked up on each question), notification
    // and settings services of the container and its navigation.
    static std::shared_ptr<StandardWorkspaceServices> fromContainer(DependencyContainer &container);
};

} // namespace tavrin
