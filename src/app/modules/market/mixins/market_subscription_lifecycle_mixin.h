#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/ws/app_lifecycle_observer.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/subscription.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavrin {

class MarketSubscriptionRegistry;

// The base of screen controllers that keep live quote subscriptions: they
// register their tickers under an owner id of their own only while their
// screen is in front and visible, and give them up while the application
// is in the background, while another route covers theirs, while their view
// is hidden and on close. Every change ends with a request to the market
// data sender to synchronise. The view forwards its route observer's four
// calls and its visibility changes. UI thread only.
class MarketSubscriptionLifecycleMixin : public Lifecycle, public AppLifecycleObserver {
public:
    // Asks the WebSocket side to send the registry's lists again.
    using SyncFunction = std::function<void()>;

    ~MarketSubscriptionLifecycleMixin() override;

    // The controller's type name, "_" and a microsecond time stamp; made at
    // first use and fixed for the controller's life.
    const QString &ownerId() const;

    // Registers the tickers under the owner id, then syncs; ignored while
    // closed, suspended, in the background, or inactive unless
    // keepSubscriptionsActive holds.
    void registerSubscription(MarketType market, const QStringList &tickers);
    // False when the tickers (as a set) equal those last accepted for the
    // market; otherwise remembers them and answers true.
    bool shouldSendSubscription(MarketType market, const QStringList &tickers);
    QStringList getMergedSubscriptionsExcludingSelf(MarketType market) const;

    void handleVisibilityChanged(bool visible);

    // The route observer's calls: this route pushed, another route pushed
    // over it, this route popped, the covering route popped.
    void didPush();
    void didPushNext();
    void didPop();
    void didPopNext();

    void didChangeAppLifecycleState(AppLifecycleState state) override;

    bool keepSubscriptionsActive() const { return keepSubscriptionsActive_; }
    // Keeps the registrations while the screen is covered or hidden.
    void setKeepSubscriptionsActive(bool keep) { keepSubscriptionsActive_ = keep; }

    bool isSubscriptionActive() const { return isActive_; }
    bool isSubscriptionPaused() const { return isPaused_; }
    // Every market registered since the last clean-up.
    const QSet<MarketType> &activeMarkets() const { return activeMarkets_; }

protected:
    // The process registry and sender unless given.
    explicit MarketSubscriptionLifecycleMixin(MarketSubscriptionRegistry *registry = nullptr,
                                              SyncFunction sync = {});

    // Runs after this owner's registrations were removed (suspension, close).
    virtual void pauseMarketSubscriptions() {}
    // Registers the controller's current tickers again.
    virtual void resumeMarketSubscriptions() {}

    // Controllers that own other subscriptions cancel them first, then run
    // these.
    void onInit() override;
    void onClose() override;

    void syncSubscriptions() const;
    MarketSubscriptionRegistry &subscriptionRegistry() const { return *registry_; }

private:
    void safePause();
    void safeResume();
    void unregisterActiveMarkets();

    MarketSubscriptionRegistry *registry_;
    SyncFunction sync_;
    mutable QString ownerId_;
    bool isAppPaused_ = false;
    bool isActive_ = false;
    bool isPaused_ = false;
    bool visibilityKnown_ = false;
    bool wasActiveBeforeAppPause_ = false;
    bool keepSubscriptionsActive_ = false;
    QHash<MarketType, QSet<QString>> lastSentSubscriptions_;
    QSet<MarketType> activeMarkets_;
    Subscription lifecycleSubscription_;
};

} // namespace tavrin
