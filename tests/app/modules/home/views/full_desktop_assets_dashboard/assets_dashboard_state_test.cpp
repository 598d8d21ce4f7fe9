/*
 * Drives the assets dashboard's state, and in the last test its widget, over requests that stay
 * open until the test answers them. A load asks for the spot wallet, then the asset wallet, then
 * the holdings page by page, so a test can stop it at a chosen request and fire an update, switch
 * the coin or sign out meanwhile. The fixture's make() starts a state and its first load,
 * answerLoad() completes the newest load, and settle() must run between answers so that the load
 * can ask its next request. Time comes from the fixture's virtual clock.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_dashboard_state.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_dashboard.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"

#include <QAbstractButton>

#include "app/data/providers/api_provider.h"
#include "app/events/trade_events.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/global/global_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/event_bus/event_bus.h"

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_test_values.h"
#include "app/modules/home/views/full_desktop_assets_positions/pending_answers.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using SpotAnswer = AssetsDashboardServices::SpotWalletAnswer;
using AssetAnswer = AssetsDashboardServices::AssetWalletAnswer;

using test::dec;

// A successful answer, code 0. The USDT and USD amounts are the same number, so a test tells loads
// apart by amount, whatever the coin.
SpotAnswer spot(const char *number, const char *amount)
{
    WalletDetailVO detail;
    detail.walletNumber = QString::fromLatin1(number);
    detail.amount = test::usdt(amount);
    detail.floatingPnl = test::usdt("0");
    detail.usdAmount = test::usd(amount);
    detail.usdFloatingPnl = test::usd("0");
    return SpotAnswer{0, detail, {}};
}

// Takes the two coins' amounts separately, so that a test can see which coin's wallet the state
// picked.
AssetAnswer assets(const char *usd, const char *usdt)
{
    AssetAnswer answer;
    answer.code = 0;
    answer.data.usd.amount = QByteArray(usd).toDouble();
    answer.data.usdt.amount = QByteArray(usdt).toDouble();
    return answer;
}

// The total is what the server claims and need not match count. Ids run from o<from>, so two calls
// with the same arguments give the same ids: holdingsPage(100, 500) is o0 to o99 each time.
HoldingsAnswer holdingsPage(int count, qint64 total, int from = 0)
{
    HoldingsAnswer answer{0, {total, {}}, {}};
    for (int i = from; i < from + count; ++i) {
        OrderItemDTO item;
        item.orderId = OrderId(QStringLiteral("o%1").arg(i));
        answer.data.items << item;
    }
    return answer;
}

// The destination's state over requests the test answers, with a wallet
// service and, unless a case leaves it out, a signed-in global service.
class AssetsDashboardStateTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        wallet = std::make_shared<WalletService>();
        global = std::make_shared<GlobalService>();
        global->setSignedIn(true);
    }
    // The state goes first, then the requests still open are failed and settled, so that no load
    // is left waiting when the base fixture is torn down.
    void TearDown() override
    {
        state.reset();
        spots.failOpen();
        assetWallets.failOpen();
        holdings.failOpen();
        settle();
        AccountBackendFixture::TearDown();
    }

    // The request functions capture the fixture, so a state built on them must not outlive it.
    // Without the global service that field stays null.
    AssetsDashboardServices services(bool withGlobal = true)
    {
        AssetsDashboardServices services;
        services.spotWallet = [this] { return spots.ask(); };
        services.assetWallet = [this] { return assetWallets.ask(); };
        services.holdings = [this](PageQuery<OrderQueryDTO> query) { return holdings.ask(query); };
        services.wallet = wallet;
        if (withGlobal)
            services.global = global;
        return services;
    }

    // Returns with the first load waiting on its spot wallet, when signed in or without the global
    // service. A second call destroys the earlier state, so a reference from the first call must
    // not be used after it.
    FullDesktopAssetsDashboardState &make(bool withGlobal = true)
    {
        state = std::make_unique<FullDesktopAssetsDashboardState>(services(withGlobal), &clock);
        notified = 0;
        subscription = state->subscribe([this] { ++notified; });
        state->start();
        settle();
        return *state;
    }

    // Used after events fired on the bus: runs the work pending on the virtual clock, then lets
    // the requests it started be asked.
    void deliver()
    {
        clock.runPending();
        settle();
    }

    // Answers the newest load's three requests.
    void answerLoad(const char *number, const char *amount, int positions = 1)
    {
        // The newest request is the last index. Settling after each answer lets this load ask its
        // next request before size() - 1 is read again; without it the index could point at an
        // older load's request.
        spots.answer(spots.size() - 1, spot(number, amount));
        settle();
        // The amounts differ by coin: a state on USDT shows 3000, one on USD shows 2000.
        assetWallets.answer(assetWallets.size() - 1, assets("2000", "3000"));
        settle();
        holdings.answer(holdings.size() - 1, holdingsPage(positions, positions));
        settle();
    }

    test::PendingAnswers<SpotAnswer> spots;
    test::PendingAnswers<AssetAnswer> assetWallets;
    // Keeps each query with its request, so that a test can check what the load asked for.
    test::PendingAnswers<HoldingsAnswer, PageQuery<OrderQueryDTO>> holdings;
    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<GlobalService> global;
    std::unique_ptr<FullDesktopAssetsDashboardState> state;
    Subscription subscription;
    int notified = 0;
};

TEST_F(AssetsDashboardStateTest, ALoadShowsTheWalletsAndPositionsAndHandsTheWalletOn)
{
    FullDesktopAssetsDashboardState &s = make();
    EXPECT_TRUE(s.loading());
    EXPECT_TRUE(s.trend().refreshing());
    answerLoad("W1", "1000", 2);
    EXPECT_FALSE(s.loading());
    ASSERT_TRUE(s.wallet());
    EXPECT_EQ(s.wallet()->amount, test::usdt("1000"));
    ASSERT_TRUE(s.assetWallet());
    EXPECT_EQ(s.assetWallet()->amount, 3000.0);
    EXPECT_EQ(s.positions().size(), 2);
    // The loaded detail is also handed to the wallet service, which then holds the same value as
    // the state.
    EXPECT_EQ(wallet->walletDetail()(), s.wallet());
    EXPECT_EQ(s.trend().points().size(), 1);
    EXPECT_EQ(holdings.requests.front().query.coinType, 100);
}

TEST_F(AssetsDashboardStateTest, AnUpdateDuringALoadShowsOnlyTheSecondLoadsValues)
{
    FullDesktopAssetsDashboardState &s = make();
    eventBus().fire(WsWalletUpdateEvent());
    deliver();
    // The update asked again while the first load's request was still open: index 0 belongs to the
    // stale load, index 1 to the current one.
    ASSERT_EQ(spots.size(), 2u);
    spots.answer(0, spot("W1", "111"));
    settle();
    // The first load stopped at its first answer: no asset wallet asked.
    EXPECT_EQ(assetWallets.size(), 0u);
    EXPECT_FALSE(s.wallet());
    answerLoad("W1", "222");
    EXPECT_EQ(s.wallet()->amount, test::usdt("222"));
    // The dropped load counts in the sequence as well.
    EXPECT_EQ(s.loadSequence(), 2);
}

TEST_F(AssetsDashboardStateTest, ACoinSwitchDropsALoadEvenWhenItsAnswerComesFirst)
{
    FullDesktopAssetsDashboardState &s = make();
    wallet->onChangeCoin(CoinType::usd);
    // Settling is enough here; unlike a bus event, the coin switch needs no run of the clock.
    settle();
    ASSERT_EQ(spots.size(), 2u);
    spots.answer(0, spot("W1", "111"));
    settle();
    // The stale answer must not end the loading state, which now belongs to the second load.
    EXPECT_TRUE(s.loading());
    EXPECT_FALSE(s.wallet());
    answerLoad("W1", "222");
    EXPECT_EQ(s.wallet()->amount, test::usdt("222"));
    // Both follow the new coin: the asset wallet is the USD amount, 2000 and not 3000, and the
    // holdings query carries another coinType than the 100 of a first load.
    EXPECT_EQ(s.assetWallet()->amount, 2000.0);
    EXPECT_EQ(holdings.requests.back().query.coinType, 0);
    EXPECT_EQ(s.trend().coin(), CoinType::usd);
}

// A load made stale by an update or a coin switch, answered at whichever
// request it waited on only after the current load is done: its late
// answer changes nothing, the current load's values stand.
TEST_F(AssetsDashboardStateTest, ALateAnswerOfAStaleLoadLeavesTheCurrentLoadsValues)
{
    enum class Waits { spot, assetWallet, holdings };
    struct Case {
        const char *name;
        bool coinSwitch;
        Waits waits;
    };
    const Case cases[] = {
        {"update, at the spot wallet", false, Waits::spot},
        {"update, at the asset wallet", false, Waits::assetWallet},
        {"update, at the holdings", false, Waits::holdings},
        {"coin switch, at the spot wallet", true, Waits::spot},
        {"coin switch, at the asset wallet", true, Waits::assetWallet},
        {"coin switch, at the holdings", true, Waits::holdings},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A coin switch case leaves the wallet service on USD, so the coin is put back before the
        // next state is made.
        wallet->onChangeCoin(CoinType::usdt);
        FullDesktopAssetsDashboardState &s = make();
        // The request lists go on counting from case to case, so the index is taken from the size
        // and is not 0 after the first case.
        const std::size_t first = spots.size() - 1;
        // Answers the earlier requests, so that the load now waits at the one the case names.
        if (c.waits != Waits::spot) {
            spots.answer(first, spot("W1", "111"));
            settle();
        }
        if (c.waits == Waits::holdings) {
            assetWallets.answer(assetWallets.size() - 1, assets("7", "7"));
            settle();
        }
        // Meaningful only if the load got as far as that request. In the first case nothing was
        // asked yet and size() - 1 wraps around, but the index is read only in the case that waits
        // there.
        const std::size_t staleAsset = assetWallets.size() - 1;
        const std::size_t staleHoldings = holdings.size() - 1;
        if (c.coinSwitch)
            wallet->onChangeCoin(CoinType::usd);
        else
            eventBus().fire(WsWalletUpdateEvent());
        deliver();
        answerLoad("W1", "222");
        ASSERT_FALSE(s.loading());

        // The late values differ from the current ones, so that a leak would show: 111 against
        // 222, 7 against 2000 or 3000, five positions against one.
        if (c.waits == Waits::spot)
            spots.answer(first, spot("W1", "111"));
        else if (c.waits == Waits::assetWallet)
            assetWallets.answer(staleAsset, assets("7", "7"));
        else
            holdings.answer(staleHoldings, holdingsPage(5, 5));
        settle();
        EXPECT_FALSE(s.loading());
        EXPECT_EQ(s.wallet()->amount, test::usdt("222"));
        EXPECT_EQ(s.assetWallet()->amount, c.coinSwitch ? 2000.0 : 3000.0);
        EXPECT_EQ(s.positions().size(), 1);
        EXPECT_EQ(wallet->walletDetail()()->amount, test::usdt("222"));
        EXPECT_EQ(s.trend().points().last().equity.amount(), dec("222"));
        EXPECT_EQ(s.trend().coin(), c.coinSwitch ? CoinType::usd : CoinType::usdt);
        // Clears up as TearDown does, so that the next case starts with no request open.
        state.reset();
        spots.failOpen();
        assetWallets.failOpen();
        holdings.failOpen();
        settle();
    }
}

TEST_F(AssetsDashboardStateTest, SectionsReloadOnlyWhenTheOverviewIsEntered)
{
    FullDesktopAssetsDashboardState &s = make();
    answerLoad("W1", "1");
    // A state starts on the overview, so choosing it again changes nothing and returns false, as
    // does a name that is no section.
    EXPECT_FALSE(s.selectSection(FullDesktopAssetsDashboardState::overviewSection));
    EXPECT_FALSE(s.selectSection(QStringLiteral("划转")));
    EXPECT_EQ(spots.size(), 1u);
    EXPECT_TRUE(s.selectSection(FullDesktopAssetsDashboardState::positionsSection));
    EXPECT_TRUE(s.selectSection(FullDesktopAssetsDashboardState::historySection));
    EXPECT_EQ(spots.size(), 1u);
    // Coming back to the overview asks for a second spot wallet; the two switches before it asked
    // for none.
    EXPECT_TRUE(s.selectSection(FullDesktopAssetsDashboardState::overviewSection));
    settle();
    EXPECT_EQ(spots.size(), 2u);
}

TEST_F(AssetsDashboardStateTest, FailuresKeepThePreviousValuesAndNameTheirText)
{
    FullDesktopAssetsDashboardState &s = make();
    answerLoad("W1", "1000");
    // A refused spot wallet: the trend and the panels fail, the values stay.
    s.reload();
    settle();
    spots.answer(1, SpotAnswer{1, {}, QStringLiteral("no")});
    settle();
    EXPECT_EQ(s.errorText(), QStringLiteral("资产数据暂时不可用"));
    EXPECT_EQ(s.trend().errorText(), QStringLiteral("资产数据暂时不可用"));
    EXPECT_EQ(s.wallet()->amount, test::usdt("1000"));
    // A failed asset wallet is none; a failed holdings page is the
    // distribution's text while the load succeeds.
    s.reload();
    settle();
    spots.answer(2, spot("W1", "900"));
    settle();
    // Index 1 although this is the third load: the refused one stopped at its spot wallet and
    // never asked for an asset wallet or holdings.
    assetWallets.fail(1);
    settle();
    holdings.fail(1);
    settle();
    EXPECT_FALSE(s.errorText());
    EXPECT_FALSE(s.assetWallet());
    EXPECT_TRUE(s.positions().isEmpty());
    EXPECT_EQ(s.positionsErrorText(), QStringLiteral("持仓分布暂时不可用"));
    EXPECT_EQ(s.wallet()->amount, test::usdt("900"));
}

TEST_F(AssetsDashboardStateTest, HoldingsStopAtAnEmptyPageOrFailOnAPageWithNothingNew)
{
    FullDesktopAssetsDashboardState &s = make();
    spots.answer(0, spot("W1", "1"));
    settle();
    assetWallets.answer(0, assets("0", "0"));
    settle();
    // 100 of 500 leaves more to fetch, so a second page is asked for. When that comes back empty,
    // the 100 already received are kept without an error.
    holdings.answer(0, holdingsPage(100, 500));
    settle();
    holdings.answer(1, holdingsPage(0, 500));
    settle();
    EXPECT_EQ(s.positions().size(), 100);
    EXPECT_FALSE(s.positionsErrorText());
    s.reload();
    settle();
    answerLoad("W1", "1", 100);
    // Two requests from the first load and one from the second.
    ASSERT_EQ(holdings.size(), 3u);
    // Under a total of 100 one page ends it; a total of 500 asks again and
    // a page of the same ids fails.
    s.reload();
    settle();
    spots.answer(spots.size() - 1, spot("W1", "1"));
    settle();
    assetWallets.answer(assetWallets.size() - 1, assets("0", "0"));
    settle();
    holdings.answer(holdings.size() - 1, holdingsPage(100, 500));
    settle();
    // The same ids o0 to o99 again. Such a page fails the whole distribution, so the first page's
    // 100 positions are gone too.
    holdings.answer(holdings.size() - 1, holdingsPage(100, 500));
    settle();
    EXPECT_EQ(s.positionsErrorText(), QStringLiteral("持仓分布暂时不可用"));
    EXPECT_TRUE(s.positions().isEmpty());
}

TEST_F(AssetsDashboardStateTest, WithoutTheGlobalServiceItCountsAsConnectedAndSignedOutItAsksNothing)
{
    FullDesktopAssetsDashboardState &s = make(false);
    EXPECT_TRUE(s.connected());
    EXPECT_EQ(spots.size(), 1u);
    answerLoad("W1", "5");
    EXPECT_EQ(s.wallet()->amount, test::usdt("5"));

    // Replaces the first state, so s is dangling from here on.
    FullDesktopAssetsDashboardState &online = make(true);
    answerLoad("W1", "5");
    global->setSignedIn(false);
    settle();
    EXPECT_EQ(online.errorText(), QStringLiteral("未连接交易账户"));
    EXPECT_FALSE(online.wallet());
    EXPECT_FALSE(online.loading());
    EXPECT_TRUE(online.trend().points().isEmpty());
    // One request from each make(); signing out cleared the values without asking again.
    EXPECT_EQ(spots.size(), 2u);
}

TEST_F(AssetsDashboardStateTest, TheAccountFloatGoesToTheTrendOnlyAndAfterDisposalNothingChanges)
{
    FullDesktopAssetsDashboardState &s = make();
    answerLoad("W1", "1000");
    // The push comes two seconds after the load on the virtual clock, and is expected as a second
    // point on the trend.
    clock.advanceBy(std::chrono::seconds(2));
    WsProfitFloatResponse push;
    push.usdtFloat = test::usdt("25");
    eventBus().fire(WalletProfitFloatEvent(push));
    deliver();
    EXPECT_EQ(spots.size(), 1u);
    ASSERT_EQ(s.trend().points().size(), 2);
    // The loaded 1000 plus the pushed float of 25. The float reached the trend without a new load,
    // as the single spot request shows.
    EXPECT_EQ(s.trend().points().last().equity.amount(), dec("1025"));
    s.reload();
    settle();
    state.reset();
    // The load was waiting here when its state was destroyed. Its answer must not carry it on to a
    // second asset wallet request.
    spots.answer(1, spot("W1", "1"));
    settle();
    EXPECT_EQ(assetWallets.size(), 1u);
}

TEST_F(AssetsDashboardStateTest, TheToolbarFollowsTheSectionAndTheTilesActOnTheirNames)
{
    FullDesktopWorkspaceKey key;
    int toolbarChanges = 0;
    key.setToolbarChanged([&] { ++toolbarChanges; });
    QList<bool> funding;
    FullDesktopAssetsDashboard::Options options;
    options.store = std::make_shared<test::MemoryWorkspaceStore>();
    options.services = [this] { return services(); };
    // Notes the direction, true for a withdrawal, and finishes at once, like a dialog closed
    // straight away.
    options.openFunding = [&](QWidget *, bool withdraw) -> QCoro::Task<void> {
        funding << withdraw;
        co_return;
    };
    auto dashboard = std::make_unique<FullDesktopAssetsDashboard>(key, std::move(options));
    dashboard->resize(1280, 760);
    dashboard->show();
    settle();
    EXPECT_EQ(key.state(), dashboard.get());
    // Built without a parent, so the unique_ptr owns the toolbar and deletes it at the end of each
    // check.
    const auto toolbar = [&] { return std::unique_ptr<QWidget>(key.buildToolbar(nullptr)); };
    EXPECT_NE(toolbar(), nullptr);
    dashboard->selectSection(FullDesktopAssetsDashboardState::overviewSection);
    // The overview is already shown, so the key is not told of a change.
    EXPECT_EQ(toolbarChanges, 0);
    dashboard->handleAction(QStringLiteral("全部持仓"));
    settle();
    EXPECT_EQ(toolbarChanges, 1);
    EXPECT_NE(toolbar(), nullptr);
    dashboard->handleAction(QStringLiteral("资金记录"));
    settle();
    EXPECT_EQ(toolbarChanges, 2);
    // The history section has no toolbar, so the key builds null; the overview and the positions
    // each gave one.
    EXPECT_EQ(toolbar(), nullptr);
    // The transfer tile's name has no action; it is drawn disabled.
    dashboard->handleAction(QStringLiteral("账户资产"));
    EXPECT_EQ(toolbarChanges, 2);
    dashboard->handleAction(QStringLiteral("资产总览"));
    settle();
    auto *transfer = dashboard->findChild<QAbstractButton *>(QStringLiteral("assets-action-划转"));
    ASSERT_NE(transfer, nullptr);
    EXPECT_FALSE(transfer->isEnabled());
    // Taken after the return to the overview, which loads by itself, so the difference below
    // counts the two dialogs alone.
    const std::size_t loads = spots.size();
    dashboard->handleAction(QStringLiteral("出金"));
    settle();
    dashboard->handleAction(QStringLiteral("入金"));
    settle();
    EXPECT_EQ(funding, (QList<bool>{true, false}));
    // Each closed dialog loads again.
    EXPECT_EQ(spots.size(), loads + 2);
    // Destroying the widget also detaches it from the key, which outlives it here and must not
    // keep a pointer to it.
    dashboard.reset();
    EXPECT_EQ(key.state(), nullptr);
}

} // namespace
} // namespace tavrin
