/*
 * Ties a controller's quote registrations to whether its screen is in use. Route calls, visibility
 * changes and application states set a few flags and lead to safePause and safeResume, while
 * registerSubscription checks the same flags before it lets tickers through. Pausing drops the
 * owner's registrations and syncs; resuming only calls the subclass's hook, which has to register
 * its tickers again. onInit starts listening to the application's state and onClose ends it.
 */
#include "app/modules/market/mixins/market_subscription_lifecycle_mixin.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/utils/clock/clock.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace tavrin {

namespace {

QString readableTypeName(const std::type_info &type)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, so free has to release it; if it fails, the raw
    // type name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
    // The bare class name, as the owner ids of the other writers read.
    const qsizetype scope = name.lastIndexOf(QStringLiteral("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}

// Two controllers of one type made within one millisecond still get
// distinct ids: the clock has millisecond resolution, the stamp counts
// microseconds.
qint64 microsecondStamp()
{
    static qint64 last = 0;
    const qint64 now = Clock::current().nowMs() * 1000;
    // Two calls at 5000 give 5000 and 5001, and a clock set back still gives last + 1.
    last = now > last ? now : last + 1;
    return last;
}

} // namespace

MarketSubscriptionLifecycleMixin::MarketSubscriptionLifecycleMixin(MarketSubscriptionRegistry *registry,
                                                                   SyncFunction sync)
    : registry_(registry ? registry : &MarketSubscriptionRegistry::instance()), sync_(std::move(sync))
{
}

MarketSubscriptionLifecycleMixin::~MarketSubscriptionLifecycleMixin() = default;

const QString &MarketSubscriptionLifecycleMixin::ownerId() const
{
    // typeid names the subclass only once this base's constructor is done, so the id must not be
    // made in there.
    if (ownerId_.isEmpty())
        ownerId_ = readableTypeName(typeid(*this)) + u'_' + QString::number(microsecondStamp());
    return ownerId_;
}

void MarketSubscriptionLifecycleMixin::syncSubscriptions() const
{
    if (sync_)
        sync_();
    else
        MarketDataSender::instance().syncSubscriptions();
}

void MarketSubscriptionLifecycleMixin::registerSubscription(MarketType market, const QStringList &tickers)
{
    // Refused tickers are not kept; the controller has to register them again later.
    if (isClosed() || isAppPaused_ || isPaused_ || !(isActive_ || keepSubscriptionsActive_))
        return;
    registry_->registerTickers(ownerId(), market, tickers);
    activeMarkets_.insert(market);
    syncSubscriptions();
}

bool MarketSubscriptionLifecycleMixin::shouldSendSubscription(MarketType market, const QStringList &tickers)
{
    // Compared as sets, A, B, A equals B, A. A market without an entry is accepted even with an
    // empty list.
    const QSet<QString> next(tickers.begin(), tickers.end());
    const auto last = lastSentSubscriptions_.constFind(market);
    if (last != lastSentSubscriptions_.constEnd() && *last == next)
        return false;
    lastSentSubscriptions_.insert(market, next);
    return true;
}

QStringList MarketSubscriptionLifecycleMixin::getMergedSubscriptionsExcludingSelf(MarketType market) const
{
    return registry_->getMergedSubscriptions(ownerId(), market);
}

void MarketSubscriptionLifecycleMixin::unregisterActiveMarkets()
{
    for (const MarketType market : std::as_const(activeMarkets_))
        registry_->unregister(ownerId(), market);
}

void MarketSubscriptionLifecycleMixin::safePause()
{
    if (isPaused_)
        return;
    // Raised before the hook runs, so that registerSubscription refuses whatever the hook tries to
    // add.
    isPaused_ = true;
    unregisterActiveMarkets();
    pauseMarketSubscriptions();
    // Forgotten so that the same tickers are accepted again after a resume.
    lastSentSubscriptions_.clear();
    syncSubscriptions();
}

void MarketSubscriptionLifecycleMixin::safeResume()
{
    if (isAppPaused_ || !(isActive_ || keepSubscriptionsActive_) || !isPaused_)
        return;
    // Lowered first, or registerSubscription would refuse the hook's calls.
    isPaused_ = false;
    lastSentSubscriptions_.clear();
    resumeMarketSubscriptions();
}

void MarketSubscriptionLifecycleMixin::didChangeAppLifecycleState(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::inactive:
    case AppLifecycleState::detached:
        return;
    case AppLifecycleState::paused:
    case AppLifecycleState::hidden:
        if (isAppPaused_)
            return;
        wasActiveBeforeAppPause_ = isActive_;
        isAppPaused_ = true;
        // keepSubscriptionsActive_ is not asked here, so the background pauses a kept screen too.
        safePause();
        return;
    case AppLifecycleState::resumed:
        if (!isAppPaused_)
            return;
        // Has to be lowered before safeResume, which returns at once while it is set.
        isAppPaused_ = false;
        isActive_ = wasActiveBeforeAppPause_;
        safeResume();
        return;
    }
}

void MarketSubscriptionLifecycleMixin::didPush()
{
    isActive_ = true;
}

void MarketSubscriptionLifecycleMixin::didPushNext()
{
    isActive_ = false;
    if (!keepSubscriptionsActive_)
        safePause();
}

void MarketSubscriptionLifecycleMixin::didPop()
{
    // Existing registrations stay until a pause or onClose removes them.
    isActive_ = false;
}

void MarketSubscriptionLifecycleMixin::didPopNext()
{
    isActive_ = true;
    safeResume();
}

void MarketSubscriptionLifecycleMixin::handleVisibilityChanged(bool visible)
{
    // The first report goes through even if it matches isActive_.
    if (visibilityKnown_ && visible == isActive_)
        return;
    visibilityKnown_ = true;
    if (!visible) {
        isActive_ = false;
        if (!keepSubscriptionsActive_)
            safePause();
        return;
    }
    isActive_ = true;
    // safeResume does nothing when not paused, so the hook is then called directly.
    if (isPaused_ || isAppPaused_)
        safeResume();
    else
        resumeMarketSubscriptions();
}

void MarketSubscriptionLifecycleMixin::onInit()
{
    Lifecycle::onInit();
    lifecycleSubscription_ = AppLifecycle::subscribe(*this);
}

void MarketSubscriptionLifecycleMixin::onClose()
{
    isPaused_ = true;
    isActive_ = false;
    lifecycleSubscription_ = {};
    unregisterActiveMarkets();
    pauseMarketSubscriptions();
    // The hook can reach the registry through subscriptionRegistry(), past the flags, so the
    // markets are removed once more before the set is cleared.
    unregisterActiveMarkets();
    activeMarkets_.clear();
    lastSentSubscriptions_.clear();
    syncSubscriptions();
    Lifecycle::onClose();
}

} // namespace tavrin
