/*
 * Drives a controller built on the subscription mixin through route, visibility and app state
 * reports, and reads the effect from a real registry. The controller's resume hook registers its
 * tickers, and the registry is then asked what is subscribed. A second owner's ticker stays
 * registered throughout, so a test can tell the controller's own entries from the rest. Counters
 * for resumes, pauses and syncs show how often each step ran, which the registry's contents alone
 * would not reveal.
 */
#include "app/modules/market/mixins/market_subscription_lifecycle_mixin.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/utils/container/dependency_container.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavrin {
namespace {

// Builds the list in the order given. QStringList comparison heeds order, so expected lists must
// be written in the order in which the registry returns them.
template <typename... Tickers>
QStringList tickers(Tickers... items)
{
    return QStringList{QString::fromLatin1(items)...};
}

// A quote screen's controller: shows EURUSD and its order book.
class QuoteScreenLogic : public MarketSubscriptionLifecycleMixin {
public:
    // The sync callback holds the counter by reference and the mixin gets the registry's address,
    // so both must outlive the controller.
    QuoteScreenLogic(MarketSubscriptionRegistry &registry, int &syncs)
        : MarketSubscriptionLifecycleMixin(&registry, [&syncs] { ++syncs; })
    {
    }
    using MarketSubscriptionLifecycleMixin::activeMarkets;

    int resumes = 0;
    int pauses = 0;

protected:
    // Registers two markets, and each registration syncs once; one resume therefore adds 2 to the
    // sync count.
    void resumeMarketSubscriptions() override
    {
        ++resumes;
        registerSubscription(MarketType::forex, tickers("EURUSD"));
        registerSubscription(MarketType::forexDepth, tickers("EURUSD"));
    }
    void pauseMarketSubscriptions() override { ++pauses; }
};

class MarketSubscriptionLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The container and logic_ share ownership, so a test can remove the controller from the
        // container and still inspect it.
        logic_ = container_.put(std::make_shared<QuoteScreenLogic>(registry_, syncs_));
        // Goes straight to the registry and past the controller, so it leaves syncs_ at 0.
        registry_.registerTickers(QStringLiteral("other"), MarketType::forex, tickers("GBPUSD"));
    }

    QStringList quotes() const { return registry_.getCombinedSubscriptions(false); }
    QStringList depth() const { return registry_.getCombinedSubscriptions(true); }
    bool subscribed() const { return registry_.getAllSubscriptions(MarketType::forex).contains(QStringLiteral("EURUSD")); }

    // Members are destroyed in reverse order, so the registry and the counter go after the
    // container and the controller that refer to them. Keep them declared first.
    MarketSubscriptionRegistry registry_;
    int syncs_ = 0;
    DependencyContainer container_;
    std::shared_ptr<QuoteScreenLogic> logic_;
};

TEST_F(MarketSubscriptionLifecycleTest, OwnerIdIsTheTypeNameAndAStampFixedForLife)
{
    const QString id = logic_->ownerId();
    EXPECT_TRUE(id.startsWith(QStringLiteral("QuoteScreenLogic_"))) << id.toStdString();
    EXPECT_EQ(logic_->ownerId(), id);
    int otherSyncs = 0;
    // Has the same type and so the same name part; only the stamp can make the two ids differ.
    QuoteScreenLogic twin(registry_, otherSyncs);
    EXPECT_NE(twin.ownerId(), id);
}

TEST_F(MarketSubscriptionLifecycleTest, NothingRegistersBeforePushOrVisibility)
{
    // The controller has had neither a push nor a visibility report, so the request is refused
    // without a sync.
    logic_->registerSubscription(MarketType::forex, tickers("EURUSD"));
    EXPECT_FALSE(subscribed());
    EXPECT_EQ(syncs_, 0);
}

TEST_F(MarketSubscriptionLifecycleTest, PushCoverUncoverPopSequence)
{
    logic_->didPush();
    logic_->registerSubscription(MarketType::forex, tickers("EURUSD"));
    // EURUSD comes first although GBPUSD was registered earlier: the combined list does not follow
    // the order of registration.
    EXPECT_EQ(quotes(), tickers("EURUSD", "GBPUSD"));
    EXPECT_EQ(syncs_, 1);

    logic_->didPushNext(); // covered: one pause, one sync
    EXPECT_EQ(quotes(), tickers("GBPUSD"));
    EXPECT_EQ(logic_->pauses, 1);
    EXPECT_EQ(syncs_, 2);
    // While covered, a registration is ignored and the sync count stays at 2.
    logic_->registerSubscription(MarketType::forex, tickers("EURUSD"));
    EXPECT_FALSE(subscribed());
    EXPECT_EQ(syncs_, 2);

    logic_->didPopNext(); // uncovered: its hook registers quotes and depth
    EXPECT_EQ(logic_->resumes, 1);
    EXPECT_EQ(quotes(), tickers("EURUSD", "GBPUSD"));
    EXPECT_EQ(depth(), tickers("EURUSD"));
    // The two registrations of the resume hook take the count from 2 to 4.
    EXPECT_EQ(syncs_, 4);

    logic_->didPop();
    EXPECT_FALSE(logic_->isSubscriptionActive());
    container_.remove<QuoteScreenLogic>();
    EXPECT_EQ(quotes(), tickers("GBPUSD"));
    EXPECT_TRUE(depth().isEmpty());
    EXPECT_TRUE(logic_->activeMarkets().isEmpty());
    // Pop and removal together cost one sync, although two markets were given up.
    EXPECT_EQ(syncs_, 5);
    logic_->registerSubscription(MarketType::forex, tickers("EURUSD"));
    EXPECT_FALSE(subscribed());
}

TEST_F(MarketSubscriptionLifecycleTest, FirstVisibilityReportSubscribesAndRepeatsDoNothing)
{
    // No push came before; the first report of being visible is enough to activate the controller
    // and run its resume hook.
    logic_->handleVisibilityChanged(true);
    EXPECT_EQ(logic_->resumes, 1);
    EXPECT_TRUE(subscribed());
    logic_->handleVisibilityChanged(true);
    EXPECT_EQ(logic_->resumes, 1);

    logic_->handleVisibilityChanged(false);
    EXPECT_FALSE(subscribed());
    logic_->handleVisibilityChanged(true);
    EXPECT_EQ(logic_->resumes, 2);
    EXPECT_TRUE(subscribed());
}

TEST_F(MarketSubscriptionLifecycleTest, KeepActiveHoldsRegistrationsWhileHiddenOrCovered)
{
    logic_->setKeepSubscriptionsActive(true);
    logic_->handleVisibilityChanged(true);
    logic_->handleVisibilityChanged(false);
    EXPECT_FALSE(logic_->isSubscriptionActive());
    EXPECT_TRUE(subscribed());
    logic_->didPushNext();
    EXPECT_EQ(logic_->pauses, 0);
    // Taken out by hand so that the next check proves a new registration; otherwise the entry kept
    // from before would satisfy it.
    registry_.unregister(logic_->ownerId(), MarketType::forex);
    logic_->registerSubscription(MarketType::forex, tickers("EURUSD"));
    EXPECT_TRUE(subscribed());
}

TEST_F(MarketSubscriptionLifecycleTest, BackgroundSuspendsOnceAndRestoresTheFirstSavedState)
{
    logic_->didPush();
    logic_->registerSubscription(MarketType::forex, tickers("EURUSD"));
    const int before = syncs_;
    logic_->didChangeAppLifecycleState(AppLifecycleState::inactive);
    EXPECT_TRUE(subscribed());
    EXPECT_EQ(syncs_, before);

    logic_->didChangeAppLifecycleState(AppLifecycleState::hidden);
    // Makes the live state differ from the one saved at hidden. If the paused report saved again,
    // it would store inactive and the return to the foreground would restore nothing.
    logic_->didPop(); // inactive while in the background
    logic_->didChangeAppLifecycleState(AppLifecycleState::paused);
    EXPECT_EQ(logic_->pauses, 1);
    EXPECT_EQ(syncs_, before + 1);
    EXPECT_FALSE(subscribed());
    logic_->didPopNext(); // no resume while in the background
    EXPECT_EQ(logic_->resumes, 0);

    logic_->didChangeAppLifecycleState(AppLifecycleState::resumed);
    EXPECT_TRUE(logic_->isSubscriptionActive()); // as saved at the hidden report
    EXPECT_EQ(logic_->resumes, 1);
    EXPECT_TRUE(subscribed());
}

TEST_F(MarketSubscriptionLifecycleTest, ForegroundUnderACoveringRouteWaitsForTheUncover)
{
    logic_->didPush();
    logic_->didPushNext();
    logic_->didChangeAppLifecycleState(AppLifecycleState::hidden);
    logic_->didChangeAppLifecycleState(AppLifecycleState::resumed);
    EXPECT_EQ(logic_->resumes, 0);
    // Back in the foreground but still covered, so the resume is left to didPopNext.
    EXPECT_TRUE(logic_->isSubscriptionPaused());
    logic_->didPopNext();
    EXPECT_EQ(logic_->resumes, 1);
    EXPECT_TRUE(subscribed());
}

TEST_F(MarketSubscriptionLifecycleTest, ShouldSendComparesTickerSets)
{
    // Asking also records: the set is remembered for its market, so the same tickers in another
    // order give false next. A smaller set counts as a change, and etf has a memory separate from
    // stock.
    EXPECT_TRUE(logic_->shouldSendSubscription(MarketType::stock, tickers("AAPL", "MSFT")));
    EXPECT_FALSE(logic_->shouldSendSubscription(MarketType::stock, tickers("MSFT", "AAPL")));
    EXPECT_TRUE(logic_->shouldSendSubscription(MarketType::stock, tickers("MSFT")));
    EXPECT_FALSE(logic_->shouldSendSubscription(MarketType::stock, tickers("MSFT")));
    EXPECT_TRUE(logic_->shouldSendSubscription(MarketType::etf, tickers("MSFT")));
}

TEST_F(MarketSubscriptionLifecycleTest, MergedListLeavesOutTheOwnTickers)
{
    logic_->didPush();
    logic_->registerSubscription(MarketType::forex, tickers("EURUSD", "GBPUSD"));
    // GBPUSD stays although the controller registered it too, because the other owner also wants
    // it; EURUSD has no other owner and drops out.
    EXPECT_EQ(logic_->getMergedSubscriptionsExcludingSelf(MarketType::forex), tickers("GBPUSD"));
}

} // namespace
} // namespace tavrin
