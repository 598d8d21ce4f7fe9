/*
 * Runs QuantMonitorAccounts against a simulated backend and checks its coin list, wallet figures,
 * pushed floating values and order reloads. A test loads the accounts, selects a coin, then
 * refreshes or fires bus events and reads the monitor back. Paths put in `held` have their replies
 * parked until released, so requests can be made to overlap, and the clock is advanced by hand.
 * The `connected` flag and the session text can change while the monitor lives, which is how tests
 * lose the client or sign out.
 */
#include "app/quant/presentation/live/quant_monitor_account.h"

#include "app/events/trade_events.h"
#include "app/services/account/account_session.h"
#include "app/utils/async/detached_task.h"
#include "live_fixtures.h"
#include "monitor_backend_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace tavrin {
namespace {

constexpr char kCoins[] = "public/get-support-coin";
constexpr char kWallet[] = "fund/get-spot-wallet";

// A coin with a false status gives no account; one with an empty nickname is labelled with its own
// name, as USDT is in the "both" case.
JsonObject coinEntry(bool status, const QString &nickname)
{
    return JsonObject{{QStringLiteral("status"), status}, {QStringLiteral("nickname"), nickname}};
}

// One push carries the floats of both coins, so both are filled in each time. The amounts come as
// text and are parsed as decimals, which keeps the later comparisons exact.
WsProfitFloatResponse walletPush(const char *usdt, const char *usd)
{
    WsProfitFloatResponse push;
    push.usdtFloat = Money(Decimal::parse(QString::fromLatin1(usdt)), Coin::usdt());
    push.usdFloat = Money(Decimal::parse(QString::fromLatin1(usd)), Coin::usd());
    return push;
}

class QuantMonitorAccountTest : public test::MonitorBackendFixture {
protected:
    void SetUp() override
    {
        MonitorBackendFixture::SetUp();
        // The getter looks at `connected` on each call, so a test can take the client away after
        // the monitor is built.
        monitor = std::make_unique<QuantMonitorAccounts>(
            QuantMonitorAccounts::Options{.api = [this] { return connected ? api : nullptr; },
                                          .session = sessionStamp(),
                                          .bus = &bus});
        notes = monitor->subscribe([this] { ++notified; });
    }
    void TearDown() override
    {
        // The subscription ends while the monitor still exists, and the monitor goes before the
        // base fixture, whose bus it holds by pointer.
        notes.cancel();
        monitor.reset();
        MonitorBackendFixture::TearDown();
    }
    // The list has to come first: selecting a coin that is not among the loaded accounts is
    // ignored.
    void selectLoaded(CoinType coin)
    {
        test::runTask(monitor->loadAccounts());
        test::runTask(monitor->select(coin));
    }
    void push(const char *usdt, const char *usd)
    {
        bus.fire(WalletProfitFloatEvent(walletPush(usdt, usd)));
        settle();
    }

    bool connected = true;
    std::unique_ptr<QuantMonitorAccounts> monitor;
    Subscription notes;
    int notified = 0;
};

TEST_F(QuantMonitorAccountTest, FiguresFollowTheSelectedCoinsWalletFieldsAndThePush)
{
    // A null expectation means the figure must be absent, which is not the same as zero.
    struct Case {
        const char *name;
        CoinType coin;
        JsonObject wallet;
        const char *pushed; // floating value pushed for the selected coin
        const char *balance, *floating, *equity, *available;
    };
    const auto wallet = [](std::initializer_list<std::pair<const char *, const char *>> fields) {
        JsonObject json{{QStringLiteral("walletNumber"), QStringLiteral("W100001")}};
        for (const auto &[key, value] : fields)
            json.insert(QString::fromLatin1(key), QString::fromLatin1(value));
        return json;
    };
    // In the second case equity is 1000 - 25 = 975 and available is 975 - 100 - 50 = 825; the
    // wallet's own available balance of 1 is not used. In the last, the pushed 35 replaces the
    // wallet's floating 20, so equity is 900 + 35 = 935 and available moves by the difference: 500
    // + (35 - 20) = 515. The case before it has no wallet floating to measure the push against, so
    // available is absent.
    const std::vector<Case> cases{
        {"usd reads the usd fields", CoinType::usd,
         wallet({{"usdAmount", "1000"}, {"usdFloatingPnl", "-25"}, {"amount", "7"}, {"floatingPnl", "7"}}), nullptr,
         "1000", "-25", "975", nullptr},
        {"usd available is equity less margin and frozen", CoinType::usd,
         wallet({{"usdAmount", "1000"}, {"usdFloatingPnl", "-25"}, {"usdMarginAmount", "100"},
                 {"usdFreezeAmount", "50"}, {"usdAvailableBalance", "1"}}),
         nullptr, "1000", "-25", "975", "825"},
        {"usdt reads the plain fields", CoinType::usdt,
         wallet({{"amount", "500"}, {"floatingPnl", "20"}, {"usdAmount", "9"}}), nullptr, "500", "20", "520", nullptr},
        {"no floating: the wallet's available", CoinType::usdt, wallet({{"amount", "900"}, {"availableBalance", "900"}}),
         nullptr, "900", nullptr, nullptr, "900"},
        {"no margin nor floating, a push", CoinType::usdt, wallet({{"amount", "900"}, {"availableBalance", "900"}}),
         "10", "900", "10", "910", nullptr},
        {"no margin: available moves by the push", CoinType::usdt,
         wallet({{"amount", "900"}, {"availableBalance", "500"}, {"floatingPnl", "20"}}), "35", "900", "35", "935",
         "515"},
    };
    // The cases share one monitor, so each load and selection must also shed the wallet and push
    // of the case before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answerData(QString::fromLatin1(kWallet), c.wallet);
        selectLoaded(c.coin);
        ASSERT_TRUE(monitor->ready());
        // The value goes into the selected coin's slot and the other gets 0, so reading the wrong
        // slot would show.
        if (c.pushed)
            push(c.coin == CoinType::usdt ? c.pushed : "0", c.coin == CoinType::usd ? c.pushed : "0");
        EXPECT_EQ(monitor->balance(), test::optionalDecimal(c.balance));
        EXPECT_EQ(monitor->floating(), test::optionalDecimal(c.floating));
        EXPECT_EQ(monitor->equity(), test::optionalDecimal(c.equity));
        EXPECT_EQ(monitor->available(), test::optionalDecimal(c.available));
    }
}

TEST_F(QuantMonitorAccountTest, SupportedCoinsBecomeAccountsAndAMissingEntryFailsTheLoad)
{
    struct Case {
        const char *name;
        JsonObject reply;
        QStringList labels;
        bool failed;
    };
    // A disabled coin is left out without an error, even when that leaves no account at all. A
    // coin missing from the reply fails the whole load: the usable usd entry of the last case
    // gives no account either.
    const std::vector<Case> cases{
        {"both", {{QStringLiteral("usd"), coinEntry(true, QStringLiteral("美元"))}, {QStringLiteral("usdt"), coinEntry(true, {})}},
         {QStringLiteral("美元"), QStringLiteral("USDT")}, false},
        {"usd disabled", {{QStringLiteral("usd"), coinEntry(false, QStringLiteral("USD"))}, {QStringLiteral("usdt"), coinEntry(true, QStringLiteral("USDT"))}},
         {QStringLiteral("USDT")}, false},
        {"both disabled", {{QStringLiteral("usd"), coinEntry(false, {})}, {QStringLiteral("usdt"), coinEntry(false, {})}}, {}, false},
        {"usdt missing", {{QStringLiteral("usd"), coinEntry(true, QStringLiteral("USD"))}}, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answerData(QString::fromLatin1(kCoins), c.reply);
        test::runTask(monitor->loadAccounts());
        QStringList labels;
        for (const QuantMonitorAccount &account : monitor->accounts())
            labels << account.label;
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(monitor->error().has_value(), c.failed);
        EXPECT_FALSE(monitor->selected());
        EXPECT_FALSE(monitor->loadingAccounts());
        EXPECT_TRUE(monitor->loadRequested());
    }
    EXPECT_TRUE(callsOf(QString::fromLatin1(kCoins)).first().silenced);
}

TEST_F(QuantMonitorAccountTest, IgnoredCallsChangeNothing)
{
    // No client: the load fails with its text.
    connected = false;
    test::runTask(monitor->loadAccounts());
    EXPECT_EQ(monitor->error(), QStringLiteral("Bad state: 未连接交易账户"));
    connected = true;

    answerData(QString::fromLatin1(kCoins), JsonObject{{QStringLiteral("usd"), coinEntry(false, {})},
                                                       {QStringLiteral("usdt"), coinEntry(true, {})}});
    test::runTask(monitor->loadAccounts());
    const int before = notified;
    // The reply above disabled usd, so it is not in the list; the call must neither select it nor
    // notify.
    test::runTask(monitor->select(CoinType::usd));
    EXPECT_FALSE(monitor->selected());
    EXPECT_EQ(notified, before);

    // A list load while one runs is ignored.
    held.insert(QString::fromLatin1(kCoins));
    startDetached(monitor->loadAccounts(), QStringLiteral("first"));
    awaitHeld(1);
    startDetached(monitor->loadAccounts(), QStringLiteral("second"));
    EXPECT_EQ(backend.releaseHeldReplies(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return !monitor->loadingAccounts(); }));
    // One request came from the load above and one from "first"; "second" sent none, and neither
    // did the load without a client.
    EXPECT_EQ(callsOf(QString::fromLatin1(kCoins)).size(), 2);
}

TEST_F(QuantMonitorAccountTest, ALoadDuringASelectionDropsTheSelectionsLateReply)
{
    test::runTask(monitor->loadAccounts());
    held.insert(QString::fromLatin1(kWallet));
    // The returned flag turns true when the task ends, which lets the test wait for a selection
    // whose result is to be dropped.
    const auto selecting = launch(monitor->select(CoinType::usdt));
    EXPECT_TRUE(monitor->switching());
    awaitHeld(1);
    held.clear();
    held.insert(QString::fromLatin1(kCoins));
    startDetached(monitor->loadAccounts(), QStringLiteral("reload"));
    // The reload ends the selection as soon as it starts, before either reply has arrived.
    EXPECT_FALSE(monitor->switching());
    EXPECT_FALSE(monitor->selected());
    awaitHeld(2);
    held.clear();
    // Both parked replies go out together: the wallet of the dropped selection and the new coin
    // list.
    EXPECT_EQ(backend.releaseHeldReplies(), 2);
    ASSERT_TRUE(test::waitUntil([&] { return !monitor->loadingAccounts(); }));
    // The wallet reply came and went: nothing of it was kept.
    ASSERT_TRUE(test::waitUntil([&] { return *selecting; }));
    EXPECT_FALSE(monitor->wallet());
    EXPECT_FALSE(monitor->ready());
    EXPECT_EQ(monitor->accounts().size(), 2);
}

TEST_F(QuantMonitorAccountTest, APushDuringAWalletReloadSurvivesItAndOneWithoutIsCleared)
{
    selectLoaded(CoinType::usdt);
    push("12.5", "0");
    EXPECT_EQ(monitor->pushedFloating(), Decimal::parse(u"12.5"));
    // A reply with no push in between clears it.
    test::runTask(monitor->refreshWallet());
    EXPECT_FALSE(monitor->pushedFloating());

    // Parking the reply lets the push land between the request and its answer.
    held.insert(QString::fromLatin1(kWallet));
    startDetached(monitor->refreshWallet(), QStringLiteral("wallet"));
    awaitHeld(1);
    const std::shared_ptr<const WalletDetailVO> before = monitor->wallet();
    push("7", "0");
    held.clear();
    EXPECT_EQ(backend.releaseHeldReplies(), 1);
    // An accepted reply puts a new wallet object in place, so a changed pointer shows that it was
    // taken in.
    ASSERT_TRUE(test::waitUntil([&] { return monitor->wallet() != before; }));
    // The push is newer than the request, so the reply may not wipe it, and it is the floating
    // value that counts.
    EXPECT_EQ(monitor->pushedFloating(), Decimal::parse(u"7"));
    EXPECT_EQ(monitor->floating(), Decimal::parse(u"7"));
}

TEST_F(QuantMonitorAccountTest, ThreeOrderEventsGiveOneHeldOrderReloadAndOnlyTheLastWalletReplyCounts)
{
    selectLoaded(CoinType::usdt);
    const qsizetype heldBefore = callsOf(QString::fromLatin1(test::kHeldOrdersPath)).size();
    const qsizetype walletBefore = callsOf(QString::fromLatin1(kWallet)).size();
    // Each of the three events, at 0, 40 and 80 ms, asks for the wallet at once, while the
    // held-order reload waits until 120 ms have passed without another event.
    held.insert(QString::fromLatin1(kWallet));
    bus.fire(OrderRefreshEvent());
    settle();
    clock.advanceBy(std::chrono::milliseconds(40));
    bus.fire(OrderRefreshEvent());
    settle();
    clock.advanceBy(std::chrono::milliseconds(40));
    bus.fire(OrderRefreshEvent());
    settle();
    awaitHeld(3);
    // The first two wallet replies are overtaken by the third request.
    const std::shared_ptr<const WalletDetailVO> before = monitor->wallet();
    // Later requests are answered straight away; the three replies already parked stay so until
    // they are released.
    held.clear();
    EXPECT_EQ(monitor->walletRequests(), 3);
    // At 119 ms after the last event nothing has been asked; one more millisecond starts the
    // single reload.
    clock.advanceBy(std::chrono::milliseconds(119));
    settle();
    EXPECT_EQ(callsOf(QString::fromLatin1(test::kHeldOrdersPath)).size(), heldBefore);
    clock.advanceBy(std::chrono::milliseconds(1));
    ASSERT_TRUE(test::waitUntil([&] { return !monitor->ordersLoading() && callsOf(QString::fromLatin1(test::kHeldOrdersPath)).size() > heldBefore; }));
    EXPECT_EQ(callsOf(QString::fromLatin1(test::kHeldOrdersPath)).size(), heldBefore + 1);
    int walletChanges = 0;
    std::shared_ptr<const WalletDetailVO> seen = before;
    // Notifications can have other causes than a new wallet, so only a change of the wallet object
    // is counted.
    Subscription counting = monitor->subscribe([&] {
        if (monitor->wallet() != seen) {
            seen = monitor->wallet();
            ++walletChanges;
        }
    });
    EXPECT_EQ(backend.releaseHeldReplies(), 3);
    ASSERT_TRUE(test::waitUntil([&] { return walletChanges == 1; }));
    // Gives a wrongly accepted second reply the chance to show up before the count is checked
    // again.
    settle();
    EXPECT_EQ(walletChanges, 1);
    EXPECT_EQ(callsOf(QString::fromLatin1(kWallet)).size(), walletBefore + 3);
}

TEST_F(QuantMonitorAccountTest, OverlappingReloadsShareOneRequestUntilTheAccountChanges)
{
    selectLoaded(CoinType::usdt);
    const qsizetype before = callsOf(QString::fromLatin1(test::kHeldOrdersPath)).size();
    held.insert(QString::fromLatin1(test::kHeldOrdersPath));
    // The second call joins the request already under way: one released reply ends both tasks, and
    // the count rises by one.
    const auto first = launch(monitor->refreshOrders());
    const auto second = launch(monitor->refreshOrders());
    awaitHeld(1);
    EXPECT_TRUE(monitor->ordersLoading());
    held.clear();
    EXPECT_EQ(backend.releaseHeldReplies(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return *first && *second; }));
    EXPECT_EQ(callsOf(QString::fromLatin1(test::kHeldOrdersPath)).size(), before + 1);

    // Another account: a reload of its own.
    test::runTask(monitor->select(CoinType::usd));
    // The selection may have asked for orders itself, so the count is taken anew after it.
    const qsizetype selected = callsOf(QString::fromLatin1(test::kHeldOrdersPath)).size();
    test::runTask(monitor->refreshOrders());
    EXPECT_EQ(callsOf(QString::fromLatin1(test::kHeldOrdersPath)).size(), selected + 1);
    EXPECT_EQ(callsOf(QString::fromLatin1(test::kHeldOrdersPath)).last().body.toObject().value(u"query").toObject().value(u"coinType"),
              JsonValue(0));
}

TEST_F(QuantMonitorAccountTest, AfterASignOutPushesAndRepliesChangeNothing)
{
    selectLoaded(CoinType::usdt);
    ASSERT_TRUE(monitor->ready());
    held.insert(QString::fromLatin1(kWallet));
    const auto reloading = launch(monitor->refreshWallet());
    awaitHeld(1);
    const std::shared_ptr<const WalletDetailVO> before = monitor->wallet();
    // A changed stamp is the whole sign-out here: ready() turns false without any event being
    // fired.
    session = QStringLiteral("session-2");
    EXPECT_FALSE(monitor->ready());
    EXPECT_TRUE(monitor->inactive());
    // Taken after the sign-out, so that anything the monitor says from here on breaks the test.
    const int notes = notified;
    push("99", "99");
    held.clear();
    EXPECT_EQ(backend.releaseHeldReplies(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return *reloading; }));
    settle();
    // The late reply is dropped and the last wallet object stays, although ready() no longer
    // vouches for it.
    EXPECT_EQ(monitor->wallet(), before);
    EXPECT_FALSE(monitor->pushedFloating());
    EXPECT_EQ(notified, notes);
    test::runTask(monitor->loadAccounts());
    EXPECT_EQ(notified, notes);
    EXPECT_FALSE(monitor->ready());
}

// Every listener of a change asks whether the account is ready, and the
// answer reads the session stamp: one delivery reads it once, however many
// listen, and a sign-out made within the delivery (it moves the session
// counter) is seen at once by the listeners after it.
TEST_F(QuantMonitorAccountTest, TheListenersOfAChangeShareOneReadingOfTheSession)
{
    int reads = 0;
    // A monitor of its own, with a session getter that counts. The fixture's monitor hears the
    // same bus but uses another getter, so it adds nothing to `reads`.
    QuantMonitorAccounts counted(QuantMonitorAccounts::Options{.api = [this] { return api; },
                                                               .session = [this, &reads] {
                                                                   ++reads;
                                                                   return session;
                                                               },
                                                               .bus = &bus});
    test::runTask(counted.loadAccounts());
    test::runTask(counted.select(CoinType::usdt));
    ASSERT_TRUE(counted.ready());
    std::map<int, int> readsFor;
    for (const int listening : {1, 5}) {
        std::vector<Subscription> listeners;
        int ready = 0;
        for (int at = 0; at < listening; ++at)
            listeners.push_back(counted.subscribe([&] { ready += counted.ready() ? 1 : 0; }));
        // Reset after subscribing, so that only the readings made by the delivery below are
        // counted.
        reads = 0;
        push("12", "3");
        EXPECT_EQ(ready, listening);
        readsFor[listening] = reads;
    }
    // Compared with the single-listener round instead of a fixed number, because the monitor may
    // read the stamp for its own needs as well.
    EXPECT_EQ(readsFor[5], readsFor[1]) << "four more listeners read nothing more";

    std::vector<bool> seen;
    // Subscribed before `after`, and so heard before it. Both steps matter: the new text is what a
    // fresh reading finds, and advancing the counter makes the monitor take one in the middle of
    // the delivery. The expected answers are therefore true, then false.
    Subscription signsOut = counted.subscribe([&] {
        seen.push_back(counted.ready());
        session = QStringLiteral("session-2");
        AccountSession::advance();
    });
    Subscription after = counted.subscribe([&] { seen.push_back(counted.ready()); });
    push("13", "3");
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace tavrin
