/*
 * Stands in for the home services with observables that a test sets directly. The getters read
 * those observables, and sign-out requests are counted and do nothing else.
 */
#pragma once

#include "app/modules/home/views/home_services.h"

namespace tavrin::test {

// Services the test sets by hand.
class FakeHomeServices final : public HomeServices {
public:
    const Observable<DesktopUiMode> &desktopUiMode() const override { return mode; }
    const Observable<QString> &version() const override { return versionText; }
    void signOut() override { ++signOuts; }
    qint64 noticeCount() const override { return notices(); }
    qint64 chatEntryCount() const override { return chats(); }
    qint64 notificationCenterCount() const override { return centre(); }
    bool canUseBrokerSupport() const override { return broker(); }
    std::vector<Subscription> watchCounters(std::function<void()> changed) const override
    {
        std::vector<Subscription> watches;
        // Generic because the counters hold qint64 and the broker flag bool. The value is dropped,
        // so the callback has to read the counts again; changed is captured by copy and outlives
        // this call.
        const auto relay = [changed](const auto &) { changed(); };
        watches.push_back(notices.subscribe(relay));
        watches.push_back(chats.subscribe(relay));
        watches.push_back(centre.subscribe(relay));
        watches.push_back(broker.subscribe(relay));
        // The caller owns the subscriptions; mode and versionText are not among them.
        return watches;
    }

    Observable<DesktopUiMode> mode{DesktopUiMode::simple};
    Observable<QString> versionText;
    Observable<qint64> notices{0};
    Observable<qint64> chats{0};
    Observable<qint64> centre{0};
    Observable<bool> broker{false};
    int signOuts = 0;
};

} // namespace tavrin::test
