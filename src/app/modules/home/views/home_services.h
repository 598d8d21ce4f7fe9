#pragma once

#include "app/utils/desktop/desktop_ui_mode.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tavrin {

class DependencyContainer;

// What the home page reads of the application's services: the desktop UI
// mode, the version text, the sign-out, the unread counters and whether
// broker support is usable.
class HomeServices {
public:
    virtual ~HomeServices() = default;

    virtual const Observable<DesktopUiMode> &desktopUiMode() const = 0;
    virtual const Observable<QString> &version() const = 0;
    virtual void signOut() = 0;

    virtual qint64 noticeCount() const = 0;
    virtual qint64 chatEntryCount() const = 0;
    virtual qint64 notificationCenterCount() const = 0;
    // The account is opened and the broker has a market maker.
    virtual bool canUseBrokerSupport() const = 0;
    // Calls back after every change of a counter or of broker support.
    virtual std::vector<Subscription> watchCounters(std::function<void()> changed) const = 0;

    // Over the global, notification-count and page services of the
    // container, found now: each must be registered (StateError otherwise).
    // The wallet service is looked up on each question, since it exists
    // only while an account is signed in.
    static std::shared_ptr<HomeServices> fromContainer(DependencyContainer &container);
};

} // namespace tavrin
