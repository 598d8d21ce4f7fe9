/*
 * Drives WalletService with scripted answers and fired events, and checks what it exposes, what it
 * stores for the user and how often it asks the back end. Tests built on makeWallet() change the
 * service through the refreshes and setters they call. Those built on startWallet() work with a
 * registered service, where fired events take effect only after deliver() or a step of the test
 * clock. Request counts matter as much as values, because several rules are about when not to ask.
 */
#include "wallet_fixture.h"

#include "app/events/trade_events.h"
#include "app/utils/container/dependency_container.h"

#include <QStringList>

#include <chrono>
#include <vector>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;

class WalletServiceTest : public test::WalletFixture {
protected:
    // Reads the user store and not the service, so a test sees what was really saved. A key set to
    // JSON null reads as nullopt.
    std::optional<qint64> stored(UserStoreKey key) const { return users->getOne<qint64>(key); }

    // Turns an absent record into "none", so that absent and present records can be compared as
    // one kind of text.
    static QString stage(const std::shared_ptr<const UserStageInfoVO> &record)
    {
        return record ? QString::fromUtf8(Json::compact(JsonValue(record->toJson()))) : QStringLiteral("none");
    }
};

// One user-status answer on a fresh service: which fields it sets, which
// it stores, and where an absent or unknown value stops it.
TEST_F(WalletServiceTest, UserStatusAnswerStepByStep)
{
    const struct {
        const char *name;
        const char *answer;
        // Whether userStatus() holds the answer afterwards. This is separate from applying it: the
        // answer with open status 7 is kept although none of its fields take effect.
        bool statusKept;
        OpenStatusEnum account;
        OpenStatusEnum kyc;
        OpenPilotStatusEnum pilot;
        bool bindBank;
        const char *kycStage;
        // nullopt means that nothing was written, whereas 0 would be a write. That is how the last
        // row shows that an unchanged status is not stored.
        std::optional<qint64> storedOpen;
        // An open account opens the identity check by itself: the row with pilot status 9 stops
        // before the kyc record, whose stage stays "none", and still stores 1 here.
        std::optional<qint64> storedKyc;
        std::optional<qint64> storedPilot;
    } cases[] = {
        {"every step", R"({"openStatus":1,"openPilotStatus":2,"hasBindBank":true,
                           "kyc":{"status":1,"code":"KYC"},"account":{"status":1,"code":"FIRST_REVIEW"}})",
         true, OpenStatusEnum::opened, OpenStatusEnum::opened, OpenPilotStatusEnum::opened, true,
         R"({"status":1,"code":"KYC","remark":null,"errorData":null})", 1, 1, 2},
        {"no open status: nothing at all", R"({"openPilotStatus":2,"hasBindBank":true,"kyc":{"status":1}})", false,
         OpenStatusEnum::unopened, OpenStatusEnum::unopened, OpenPilotStatusEnum::unopened, false, "none",
         std::nullopt, std::nullopt, std::nullopt},
        {"an unknown open status stops after keeping the answer",
         R"({"openStatus":7,"hasBindBank":true,"kyc":{"status":1}})", true, OpenStatusEnum::unopened,
         OpenStatusEnum::unopened, OpenPilotStatusEnum::unopened, false, "none", std::nullopt, std::nullopt,
         std::nullopt},
        {"an unknown pilot status stops before the card and stages",
         R"({"openStatus":1,"openPilotStatus":9,"hasBindBank":true,"kyc":{"status":1}})", true,
         OpenStatusEnum::opened, OpenStatusEnum::opened, OpenPilotStatusEnum::unopened, false, "none", 1, 1,
         std::nullopt},
        {"the open status it already has is not stored again", R"({"openStatus":0,"kyc":{"status":3}})", true,
         OpenStatusEnum::unopened, OpenStatusEnum::unopened, OpenPilotStatusEnum::unopened, false,
         R"({"status":3,"code":null,"remark":null,"errorData":null})", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives the service of each row, so without this the nullopt columns would
        // read values left by the row before.
        for (UserStoreKey key : {UserStoreKey::openStatus, UserStoreKey::kycStatus, UserStoreKey::openPilotStatus})
            users->updateOne(key, JsonValue());
        answer(kStatus, c.answer);
        const auto wallet = makeWallet();
        runTask(wallet->refreshStatus(true));
        EXPECT_EQ(wallet->userStatus()() != nullptr, c.statusKept);
        EXPECT_EQ(wallet->accountOpenStatus()(), c.account);
        EXPECT_EQ(wallet->kycOpenStatus()(), c.kyc);
        EXPECT_EQ(wallet->pilotOpenStatus()(), c.pilot);
        EXPECT_EQ(wallet->bindBank()(), c.bindBank);
        EXPECT_EQ(stage(wallet->kycStage()()), QString::fromUtf8(c.kycStage));
        EXPECT_EQ(stored(UserStoreKey::openStatus), c.storedOpen);
        EXPECT_EQ(stored(UserStoreKey::kycStatus), c.storedKyc);
        EXPECT_EQ(stored(UserStoreKey::openPilotStatus), c.storedPilot);
    }
}

// The identity check and the bank card only turn on; the stages follow
// each answer, also to none.
TEST_F(WalletServiceTest, LaterAnswersNeverTakeBackTheCardOrTheIdentityCheck)
{
    const auto wallet = makeWallet();
    // The open status stays 0 in both answers, because an opened account would make the second
    // refresh load the wallet instead of asking the status.
    answer(kStatus, R"({"openStatus":0,"hasBindBank":true,"kyc":{"status":1},"account":{"status":2}})");
    runTask(wallet->refreshStatus());
    ASSERT_TRUE(wallet->bindBank()());
    ASSERT_EQ(wallet->kycOpenStatus()(), OpenStatusEnum::opened);
    // Takes the card away, puts the identity stage back to 0 and leaves out the account record.
    // The two flags must hold, while the stage records become status 0 and null.
    answer(kStatus, R"({"openStatus":0,"hasBindBank":false,"kyc":{"status":0},"oldUser":true,"oldExpireAt":12})");
    runTask(wallet->refreshStatus());
    EXPECT_TRUE(wallet->bindBank()());
    EXPECT_EQ(wallet->kycOpenStatus()(), OpenStatusEnum::opened);
    EXPECT_EQ(wallet->accountStage()(), nullptr);
    EXPECT_EQ(wallet->kycStage()()->status, 0);
    EXPECT_TRUE(wallet->isOldUser());
    EXPECT_EQ(wallet->oldExpireAt(), 12);
}

// A field of the wrong JSON type fails the whole answer: nothing of it is
// taken, not even the fields read well.
TEST_F(WalletServiceTest, AMistypedAnswerIsNotTaken)
{
    const auto wallet = makeWallet();
    // The valid open status comes before the mistyped field, so applying fields while still
    // reading them would leave the account opened. The whole answer has to parse before anything
    // is set.
    answer(kStatus, R"({"openStatus":1,"hasBindBank":"yes","kyc":{"status":1}})");
    EXPECT_ANY_THROW(runTask(wallet->refreshStatus()));
    EXPECT_EQ(wallet->userStatus()(), nullptr);
    EXPECT_EQ(wallet->accountOpenStatus()(), OpenStatusEnum::unopened);
    EXPECT_EQ(wallet->kycOpenStatus()(), OpenStatusEnum::unopened);
    EXPECT_FALSE(wallet->bindBank()());
}

// An open account reloads the wallet instead of asking the status; the
// reload also asks for the card while none is bound.
TEST_F(WalletServiceTest, AnOpenAccountRefreshesItsWalletAndItsCard)
{
    const auto wallet = makeWallet();
    // Set by hand to reach the wallet branch of refreshStatus() without a status answer, which
    // keeps the request counts below simple.
    wallet->setAccountOpenStatus(OpenStatusEnum::opened);
    // The amount has twenty significant digits, more than a double holds, so it survives only if
    // it is read as a decimal. With the float of -1.5 the net is 8.500000000000000001.
    answer(kWallet, R"({"walletNumber":"123456789","amount":"10.000000000000000001","floatingPnl":"-1.5",
                        "usdFloatingPnl":"2"})");
    answer(kStatus, R"({"openStatus":1,"hasBindBank":true})");
    runTask(wallet->refreshStatus());
    ASSERT_NE(wallet->walletDetail()(), nullptr);
    EXPECT_EQ(wallet->balance().amount().amount().toString(), QStringLiteral("10.000000000000000001"));
    // The wallet's own float stands until the server pushes one.
    EXPECT_EQ(wallet->balance().netAmount().amount().toString(), QStringLiteral("8.500000000000000001"));
    EXPECT_EQ(wallet->walletFloat()()->usdFloat.amount().toString(), QStringLiteral("2"));
    // The card check may end after the refresh itself, so it is waited for before the requests are
    // counted.
    ASSERT_TRUE(waitUntil([&] { return wallet->bindBank()(); }));
    EXPECT_EQ(timesAsked(kStatus), 1);
    EXPECT_EQ(wallet->userStatus()(), nullptr); // the card check keeps no answer

    // With the card bound, a refresh asks nothing but the wallet.
    runTask(wallet->refreshStatus());
    EXPECT_EQ(timesAsked(kWallet), 2);
    EXPECT_EQ(timesAsked(kStatus), 1);
    // With focus, the status even of an open account.
    runTask(wallet->refreshStatus(true));
    EXPECT_EQ(timesAsked(kStatus), 2);
}

TEST_F(WalletServiceTest, AccountNumberMasksAllButTheLastThreeCharacters)
{
    // The mask is eight asterisks whatever the length, followed by at most three characters:
    // 123456789 gives ********789, and 42 appears whole after the mask. An empty number and an
    // absent one both give a dash.
    const struct {
        const char *wallet;
        const char *shown;
    } cases[] = {
        {R"({"walletNumber":"123456789"})", "********789"},
        {R"({"walletNumber":"42"})", "********42"},
        {R"({"walletNumber":"7"})", "********7"},
        {R"({"walletNumber":""})", "-"},
        {R"({})", "-"},
    };
    const auto wallet = makeWallet();
    wallet->setAccountOpenStatus(OpenStatusEnum::opened);
    // With a card bound, each refresh asks for the wallet alone, so no status answer comes into
    // this test.
    wallet->setBindBank(true);
    EXPECT_EQ(wallet->accountNumber(), QStringLiteral("-")); // before any load
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wallet);
        answer(kWallet, c.wallet);
        runTask(wallet->refreshStatus());
        EXPECT_EQ(wallet->accountNumber(), QString::fromUtf8(c.shown));
    }
}

TEST_F(WalletServiceTest, PilotStatusIsAskedUnderReviewOrWithFocus)
{
    const auto wallet = makeWallet();
    answer(kPilot, R"({"openPilotStatus":1,"pilot":{"status":2,"code":"FIRST_REVIEW"}})");
    runTask(wallet->refreshPilotStatus());
    EXPECT_EQ(timesAsked(kPilot), 0); // account not open, no focus

    runTask(wallet->refreshPilotStatus(true));
    EXPECT_EQ(wallet->pilotOpenStatus()(), OpenPilotStatusEnum::inReview);
    EXPECT_EQ(stored(UserStoreKey::openPilotStatus), 1);
    ASSERT_NE(wallet->pilotStage()(), nullptr);
    EXPECT_EQ(wallet->pilotStage()()->code, QStringLiteral("FIRST_REVIEW"));

    // Open and under review: asked without focus. An unknown value
    // leaves the status and the stage alone.
    wallet->setAccountOpenStatus(OpenStatusEnum::opened);
    // The stage in this answer is well formed, so the unknown 8 must be what keeps it out: status
    // and stage are taken together or not at all.
    answer(kPilot, R"({"openPilotStatus":8,"pilot":{"status":4}})");
    runTask(wallet->refreshPilotStatus());
    // Checked first, since without a second request the unchanged status and stage would prove
    // nothing.
    EXPECT_EQ(timesAsked(kPilot), 2);
    EXPECT_EQ(wallet->pilotOpenStatus()(), OpenPilotStatusEnum::inReview);
    EXPECT_EQ(wallet->pilotStage()()->status, 2);
}

TEST_F(WalletServiceTest, AccountFramesMoveTheStagesAndStatuses)
{
    const auto wallet = startWallet();
    // Taken after the first loads, so the counts below measure only what the events cause.
    const int walletLoads = timesAsked(kWallet);
    // Varies the three parts that the rules look at. The remark is fixed, so an "r" in a record
    // shows that it came from a frame.
    const auto change = [](std::optional<qint64> status, std::optional<QString> stage, std::optional<qint64> stageStatus) {
        return AccountStatusChangeDTO{.status = status,
                                      .remark = QStringLiteral("r"),
                                      .currentOrder = 1,
                                      .currentStage = std::move(stage),
                                      .currentStageStatus = wireEnumOf<StageStatusEnum>(stageStatus)};
    };
    // None of these changes anything: no status, no stage, a status
    // outside the enum.
    eventBus().fire(OpenAccountStatusNewEvent(change(std::nullopt, QStringLiteral("KYC"), 1)));
    eventBus().fire(OpenAccountStatusNewEvent(change(2, std::nullopt, 1)));
    eventBus().fire(OpenAccountStatusNewEvent(change(9, QStringLiteral("KYC"), 1)));
    eventBus().fire(PilotStatusEvent(change(std::nullopt, QStringLiteral("X"), 1)));
    eventBus().fire(PilotStatusEvent(change(7, QStringLiteral("X"), 1)));
    // Fired events wait until this call; without it the checks below would pass on a service that
    // had heard nothing yet.
    deliver();
    EXPECT_EQ(wallet->kycStage()(), nullptr);
    EXPECT_EQ(wallet->kycOpenStatus()(), OpenStatusEnum::unopened);
    EXPECT_EQ(wallet->pilotStage()(), nullptr);

    eventBus().fire(OpenAccountStatusNewEvent(change(2, QStringLiteral("KYC"), 1)));
    eventBus().fire(OpenAccountStatusNewEvent(change(2, QStringLiteral("SECOND_REVIEW"), 0)));
    eventBus().fire(PilotStatusEvent(change(2, QStringLiteral("FIRST_REVIEW"), 0)));
    deliver();
    // For the account opening, the stage name selects the record and is not copied, so its code
    // stays null. The pilot has a single record, which keeps the name as its code.
    EXPECT_EQ(stage(wallet->kycStage()()), QStringLiteral(R"({"status":1,"code":null,"remark":"r","errorData":null})"));
    EXPECT_EQ(wallet->kycOpenStatus()(), OpenStatusEnum::opened);
    EXPECT_EQ(stage(wallet->accountStage()()), QStringLiteral(R"({"status":0,"code":null,"remark":"r","errorData":null})"));
    EXPECT_EQ(stage(wallet->pilotStage()()),
              QStringLiteral(R"({"status":0,"code":"FIRST_REVIEW","remark":"r","errorData":null})"));
    // Status 2 completes nothing: the identity stage has passed, yet neither the account nor the
    // pilot opens and no wallet load is asked for.
    EXPECT_EQ(wallet->pilotOpenStatus()(), OpenPilotStatusEnum::unopened);
    EXPECT_EQ(wallet->accountOpenStatus()(), OpenStatusEnum::unopened);
    EXPECT_EQ(timesAsked(kWallet), walletLoads);

    // Completed: a later stage only opens the account and reloads the
    // wallet; the pilot opens.
    eventBus().fire(OpenAccountStatusNewEvent(change(6, QStringLiteral("CLEARER_CONTRACT_REVIEW"), 1)));
    eventBus().fire(PilotStatusEvent(change(6, QStringLiteral("SECOND_REVIEW"), 1)));
    deliver();
    EXPECT_EQ(wallet->accountOpenStatus()(), OpenStatusEnum::opened);
    EXPECT_EQ(wallet->pilotOpenStatus()(), OpenPilotStatusEnum::opened);
    // Still the record from the SECOND_REVIEW frame: CLEARER_CONTRACT_REVIEW does not replace it,
    // although that frame carried stage status 1.
    EXPECT_EQ(wallet->accountStage()()->status, 0);
    // The request may go out after the event has been delivered, so the count is waited for
    // instead of being read once.
    EXPECT_TRUE(waitUntil([&] { return timesAsked(kWallet) == walletLoads + 1; }));
}

TEST_F(WalletServiceTest, WalletEventsReloadAndFloatsMoveTheNetAmount)
{
    answer(kWallet, R"({"amount":"100"})");
    const auto wallet = startWallet();
    eventBus().fire(
        WalletProfitFloatEvent(WsProfitFloatResponse{.usdtFloat = Money(Decimal::parse(u"-0.25"), Coin::usdt())}));
    deliver();
    EXPECT_EQ(wallet->balance().netAmount().amount().toString(), QStringLiteral("99.75"));

    answer(kWallet, R"({"amount":"250.5","floatingPnl":"1"})");
    eventBus().fire(WsWalletUpdateEvent());
    deliver();
    ASSERT_TRUE(waitUntil([&] { return wallet->balance().amount().amount().toString() == QStringLiteral("250.5"); }));
    // The float that came with the reloaded wallet replaces the pushed one: 250.5 + 1 = 251.5,
    // where the old float would give 250.25.
    EXPECT_EQ(wallet->balance().netAmount().amount().toString(), QStringLiteral("251.5"));

    // The float is cleared one second later, for every listener.
    std::vector<Decimal> heard;
    const Subscription listening = eventBus().subscribe<WalletProfitFloatEvent>(
        [&](const WalletProfitFloatEvent &event) { heard.push_back(event.data.usdtFloat.amount()); });
    wallet->clearFloatEvent();
    // This is the test's own clock, so no real time passes. At 999 ms the float must still be 1,
    // and the next millisecond completes the second.
    clock.advanceBy(999ms);
    EXPECT_EQ(wallet->balance().profitFloatAmount().amount().toString(), QStringLiteral("1"));
    clock.advanceBy(1ms);
    EXPECT_EQ(wallet->balance().profitFloatAmount().amount().toString(), QStringLiteral("0"));
    // A single zero: the clearing is announced once, and the earlier -0.25 is missing because
    // listening began after it.
    EXPECT_EQ(heard, std::vector<Decimal>{Decimal()});
}

TEST_F(WalletServiceTest, StoredCoinIsRestoredAndASwitchIsStoredAndToldOnce)
{
    // Stored 0 means usd and 100 means usdt; an absent value or a text falls back to usdt. As 100
    // and the fallback give the same coin, only the first row shows that the store is really read.
    const struct {
        JsonValue stored;
        CoinType restored;
    } cases[] = {{JsonValue(0), CoinType::usd}, {JsonValue(), CoinType::usdt}, {JsonValue(100), CoinType::usdt},
                 {JsonValue(QStringLiteral("usd")), CoinType::usdt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(Json::compact(c.stored).toStdString());
        // Has to be written before the service starts, as that is when the coin is restored.
        users->updateOne(UserStoreKey::coinType, c.stored);
        EXPECT_EQ(startWallet()->coinType()(), c.restored);
        // Removed so that the next row starts a service of its own, which restores the coin
        // afresh.
        DependencyContainer::instance().remove<WalletService>({}, true);
    }

    // Clears the text left by the last row, so that the switches below start from the default,
    // usdt.
    users->updateOne(UserStoreKey::coinType, JsonValue());
    const auto wallet = startWallet();
    std::vector<CoinType> told;
    const Subscription listening =
        eventBus().subscribe<ChangeCoinTypeEvent>([&](const ChangeCoinTypeEvent &event) { told.push_back(event.coinType); });
    wallet->onChangeCoin(CoinType::usd);
    // The coin is stored as part of the switch itself, before any event has been delivered.
    EXPECT_EQ(stored(UserStoreKey::coinType), 0);
    EXPECT_TRUE(wallet->isUsd());
    wallet->onChangeCoin(CoinType::usd); // the current one: nothing
    wallet->onChangeCoin(CoinType::usdt);
    EXPECT_EQ(stored(UserStoreKey::coinType), 100);
    deliver();
    // Three calls give two events, in the order of the switches: repeating the current coin
    // announces nothing.
    EXPECT_EQ(told, (std::vector<CoinType>{CoinType::usd, CoinType::usdt}));
}

TEST_F(WalletServiceTest, ResumingRefreshesAndARetiredServiceHearsNothing)
{
    const auto wallet = startWallet();
    const int asks = timesAsked(kStatus);
    AppLifecycle::notify(AppLifecycleState::paused);
    AppLifecycle::notify(AppLifecycleState::resumed);
    // The account is not open here, so the refresh on resuming shows up as a status request and
    // not as a wallet load.
    ASSERT_TRUE(waitUntil([&] { return timesAsked(kStatus) == asks + 1; }));

    // The local pointer keeps the object alive after its removal, so the test can look at a
    // service that is closed but not destroyed. Silence must therefore come from closing it, not
    // from its destruction.
    DependencyContainer::instance().remove<WalletService>({}, true);
    ASSERT_TRUE(wallet->isClosed());
    eventBus().fire(
        WalletProfitFloatEvent(WsProfitFloatResponse{.usdtFloat = Money(Decimal::fromInt64(5), Coin::usdt())}));
    deliver();
    // The float kept is the zero of the empty wallet loaded at the start; 5 here would mean that
    // the closed service still heard the event.
    EXPECT_TRUE(wallet->walletFloat()()->usdtFloat.isZero());
    AppLifecycle::notify(AppLifecycleState::resumed);
    // A barrier: a refresh asked now is the only further one.
    runTask(wallet->refreshStatus());
    // One request comes from resuming before the removal and one from the direct call above. A
    // refresh started by the second resume would have made it three.
    EXPECT_EQ(timesAsked(kStatus), asks + 2);
}

} // namespace
} // namespace tavrin
