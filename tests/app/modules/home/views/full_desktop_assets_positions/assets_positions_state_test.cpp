/*
 * Runs the state behind the assets positions workspace against requests that the tests answer by
 * hand. make builds and starts a state, which asks for the first page of positions and for the
 * wallet; load or a direct answer completes these, and the test then reads lists, counts, sums and
 * errors. Profit pushes arrive over the event bus and are applied through deliver. Several tests
 * put the real panels over the same state and compare what they show with it. The last test checks
 * the texts of prices, quantities, money and sides alone.
 */
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_panels.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_table.h"
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_position_texts.h"
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_positions_state.h"

#include "app/data/providers/api_provider.h"
#include "app/events/trade_events.h"
#include "app/localization/translation_locale.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/global/global_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/widgets/desktop_kit/elided_text_label.h"

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_test_values.h"
#include "app/modules/home/views/full_desktop_assets_positions/pending_answers.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>

namespace tavrin {
namespace {

using WalletAnswer = AssetsPositionsServices::SpotWalletAnswer;

using test::dec;

using test::texts;

// Leaves a field unset, rather than empty or zero, for an empty id, a market of nullopt or a null
// profit. This is how the tests make positions that lack an id, a market or a profit.
OrderItemDTO position(const QString &id, std::optional<qint64> market = 0, const char *profit = "1")
{
    OrderItemDTO item;
    if (!id.isEmpty())
        item.orderId = OrderId(id);
    item.ticker = QStringLiteral("T") + id;
    if (market)
        item.marketType = WireEnum<MarketTypeEnum>(*market);
    item.qty = Quantity(dec("1"));
    if (profit)
        item.profit = Money(dec(profit), Coin());
    return item;
}

// A successful answer, with code 0. The total is passed on as given and need not match the number
// of items.
HoldingsAnswer page(QList<OrderItemDTO> items, qint64 total)
{
    return HoldingsAnswer{0, PageResultTotal<OrderItemDTO>{total, std::move(items)}, {}};
}

// The ids run from the first number up to but not including from + count: numbered(10, 2) gives
// o10 and o11.
QList<OrderItemDTO> numbered(int from, int count)
{
    QList<OrderItemDTO> items;
    for (int i = from; i < from + count; ++i)
        items << position(QStringLiteral("o%1").arg(i));
    return items;
}

// Margin 200, frozen 0 and the USD pair 50 and 5 are fixed; the sums checked on the account
// summary rely on them.
WalletAnswer wallet(const char *number, const char *amount, const char *floating)
{
    WalletDetailVO detail;
    detail.walletNumber = QString::fromLatin1(number);
    detail.amount = test::usdt(amount);
    detail.floatingPnl = test::usdt(floating);
    detail.marginAmount = test::usdt("200");
    detail.freezeAmount = test::usdt("0");
    detail.usdAmount = test::usd("50");
    detail.usdFloatingPnl = test::usd("5");
    return WalletAnswer{0, detail, {}};
}

// The workspace's state over requests the test answers, a wallet service
// and a signed-in global service that are not registered.
class AssetsPositionsStateTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        // The base goes first, so that its set-up is in place when the container is asked for the
        // ApiProvider below.
        AccountBackendFixture::SetUp();
        walletService = std::make_shared<WalletService>();
        global = std::make_shared<GlobalService>();
        global->setSignedIn(true);
        global->setUserId(QStringLiteral("u-1"));
        api = DependencyContainer::instance().find<ApiProvider>();
    }
    void TearDown() override
    {
        // The state goes before its open requests are failed, so the failures find nobody to
        // change. They are then settled before the base fixture takes down what they may still
        // use.
        state.reset();
        holdings.failOpen();
        wallets.failOpen();
        settle();
        AccountBackendFixture::TearDown();
    }

    // The functions read the fixture's members at each call and not once. A test can therefore
    // replace api later, and the running state sees the new one. They hold a pointer to the
    // fixture, so the state must not outlive it.
    AssetsPositionsServices services()
    {
        AssetsPositionsServices given;
        given.holdings = [this](PageQuery<OrderQueryDTO> query) { return holdings.ask(query); };
        given.spotWallet = [this] { return wallets.ask(); };
        given.wallet = [this] { return walletService; };
        given.api = [this]() -> std::shared_ptr<const ApiProvider> { return api; };
        given.global = global;
        return given;
    }

    // The new state is constructed before an earlier one is destroyed, so a test that wants no
    // overlap resets state first. The returned reference is valid until the next make or reset.
    AssetsPositionsWorkspaceState &make()
    {
        state = std::make_unique<AssetsPositionsWorkspaceState>(services());
        state->start();
        settle();
        return *state;
    }

    // To be called after an event was fired and before the state is read: first the work pending
    // on the fixture's clock, then what that sets off.
    void deliver()
    {
        clock.runPending();
        settle();
    }

    // A position's profit frame, delivered.
    void push(const char *id, const char *profit)
    {
        WsProfitFloatResponse response;
        response.orderId = OrderId(QString::fromLatin1(id));
        response.profitFloat = test::orderFloat(profit);
        eventBus().fire(ProfitFloatEvent(response));
        deliver();
    }

    // Answers the open requests: one page of the list, the wallet.
    void load(QList<OrderItemDTO> items, const char *amount = "1000", const char *floating = "-12.345")
    {
        // Read before the items are moved into the page; their size cannot be relied on
        // afterwards.
        const qint64 total = items.size();
        // The newest request of each kind is answered. Older ones stay open, which lets a test
        // answer them late by their index.
        holdings.answer(holdings.size() - 1, page(std::move(items), total));
        wallets.answer(wallets.size() - 1, wallet("W1", amount, floating));
        settle();
    }

    // A position without an id gives an empty string, so the result has as many entries as the
    // list.
    QStringList ids(const QList<OrderItemDTO> &items)
    {
        QStringList list;
        for (const OrderItemDTO &item : items)
            list << (item.orderId ? item.orderId->text() : QString());
        return list;
    }

    // Requests are numbered from 0 in the order they were asked. Answered ones keep their number
    // and still count in size().
    test::PendingAnswers<HoldingsAnswer, PageQuery<OrderQueryDTO>> holdings;
    test::PendingAnswers<WalletAnswer> wallets;
    std::shared_ptr<WalletService> walletService;
    std::shared_ptr<GlobalService> global;
    std::shared_ptr<ApiProvider> api;
    std::unique_ptr<AssetsPositionsWorkspaceState> state;
};

TEST_F(AssetsPositionsStateTest, PagesOfAHundredUntilTheTotalAnEmptyPageOrAZeroTotal)
{
    struct Case {
        const char *name;
        QList<int> pageSizes;
        qint64 total;
        int requests;
        int loaded;
    };
    // A total of 250 needs three pages, as 200 is still below it and 250 is not. A total of 0 ends
    // the load after one page even though that page was full. An empty page ends it under any
    // total, without an error.
    for (const Case &c : {Case{"250 in three", {100, 100, 50}, 250, 3, 250},
                          Case{"a total of 0 stops after the first", {100}, 0, 1, 100},
                          Case{"an empty first page", {0}, 5, 1, 0},
                          Case{"an empty page under a larger total", {100, 0}, 900, 2, 100}}) {
        SCOPED_TRACE(c.name);
        // Ends the state of the case before and settles its open requests, then replaces both
        // queues, so that the request numbers start at 0 again.
        state.reset();
        holdings.failOpen();
        wallets.failOpen();
        settle();
        holdings = {};
        wallets = {};
        AssetsPositionsWorkspaceState &s = make();
        int from = 0;
        for (const int size : c.pageSizes) {
            // A page is asked for only after the one before was answered: with from at 200, two
            // are answered and the third is open.
            ASSERT_EQ(holdings.size(), std::size_t(from / 100 + 1));
            const PageQuery<OrderQueryDTO> &asked = holdings.requests.back();
            EXPECT_EQ(asked.page, from / 100 + 1);
            EXPECT_EQ(asked.pageSize, 100);
            EXPECT_EQ(asked.query.orderType, 0);
            // 100 is the wire value for USDT, the coin selected at the start.
            EXPECT_EQ(asked.query.coinType, 100);
            holdings.answer(holdings.size() - 1, page(numbered(from, size), c.total));
            settle();
            from += 100;
        }
        EXPECT_EQ(int(holdings.size()), c.requests);
        EXPECT_FALSE(s.positionsLoading());
        EXPECT_EQ(s.positions().size(), c.loaded);
        EXPECT_FALSE(s.positionsError());
    }
}

TEST_F(AssetsPositionsStateTest, RunawayPagingFailsInsteadOfShowingACutList)
{
    AssetsPositionsWorkspaceState &s = make();
    holdings.answer(0, page(numbered(0, 100), 10000));
    settle();
    // The second page repeats the first: the server would page for ever.
    holdings.answer(1, page(numbered(0, 100), 10000));
    settle();
    EXPECT_EQ(s.positionsError(), QStringLiteral("持仓加载失败"));
    EXPECT_TRUE(s.positions().isEmpty());
    // No value rather than zero, which would claim an empty book after a load that failed.
    EXPECT_EQ(s.marketCount(std::nullopt), std::nullopt);
    EXPECT_EQ(s.profitCounts(), std::nullopt);
}

TEST_F(AssetsPositionsStateTest, ACoinSwitchMidLoadClearsAtOnceAndIgnoresTheLateAnswer)
{
    AssetsPositionsWorkspaceState &s = make();
    load(numbered(0, 3));
    ASSERT_EQ(s.positions().size(), 3);
    // Opens request 1 of each kind. It is still unanswered when the coin changes, and the switch
    // adds request 2.
    s.startReload();
    settle();
    walletService->onChangeCoin(CoinType::usd);
    settle();
    EXPECT_TRUE(s.positions().isEmpty());
    EXPECT_FALSE(s.wallet());
    ASSERT_EQ(holdings.size(), 3u);
    EXPECT_EQ(holdings.requests.back().query.coinType, 0);
    // The USDT reload's late answer changes nothing.
    holdings.answer(1, page(numbered(10, 2), 2));
    wallets.answer(1, wallet("W1", "1", "0"));
    settle();
    EXPECT_TRUE(s.positions().isEmpty());
    // The late answers do not end the loading either; that is left to the USD requests.
    EXPECT_TRUE(s.positionsLoading());
    EXPECT_FALSE(s.wallet());
    // Answers request 2, the newest, and only this one fills the list.
    load(numbered(20, 1));
    EXPECT_EQ(ids(s.positions()), QStringList{QStringLiteral("o20")});
}

// A reload made stale by another reload or a coin switch, one of its two
// requests answered only after the current load is done: nothing changes.
TEST_F(AssetsPositionsStateTest, AStaleLoadsAnswerAfterTheCurrentLoadChangesNothing)
{
    struct Case {
        const char *name;
        bool coinSwitch;
        bool listLate; // else the wallet
    };
    const Case cases[] = {
        {"reload, the list late", false, true},
        {"reload, the wallet late", false, false},
        {"coin switch, the list late", true, true},
        {"coin switch, the wallet late", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The wallet service belongs to the fixture and keeps its coin from case to case, so a
        // case after a switch would otherwise start in USD.
        walletService->onChangeCoin(CoinType::usdt);
        AssetsPositionsWorkspaceState &s = make();
        load(numbered(0, 3));
        s.startReload();
        settle();
        // The list and the wallet are asked for together, so one number identifies the stale
        // request in both queues.
        const std::size_t stale = holdings.size() - 1;
        ASSERT_EQ(wallets.size() - 1, stale);
        // One half of the stale load is answered while it is still the current one. The other half
        // is held back until the newer load is complete.
        if (c.listLate)
            wallets.answer(stale, wallet("W1", "1", "0"));
        else
            holdings.answer(stale, page(numbered(10, 2), 2));
        settle();
        if (c.coinSwitch)
            walletService->onChangeCoin(CoinType::usd);
        else
            s.startReload();
        settle();
        // The amount of 500 and the id o20 differ from what the stale answers carry, 1 and o10 or
        // o11, so a late change would show.
        load(numbered(20, 1), "500");
        ASSERT_FALSE(s.positionsLoading());
        ASSERT_FALSE(s.walletLoading());

        if (c.listLate)
            holdings.answer(stale, page(numbered(10, 2), 2));
        else
            wallets.answer(stale, wallet("W1", "1", "0"));
        settle();
        EXPECT_EQ(ids(s.positions()), QStringList{QStringLiteral("o20")});
        ASSERT_TRUE(s.wallet());
        EXPECT_EQ(s.wallet()->amount, test::usdt("500"));
        EXPECT_FALSE(s.positionsLoading());
        EXPECT_FALSE(s.walletLoading());
        // Leaves no open request behind for the next case, which makes a new state on the same
        // queues.
        state.reset();
        holdings.failOpen();
        wallets.failOpen();
        settle();
    }
}

TEST_F(AssetsPositionsStateTest, APushDuringAReloadSurvivesItAndOneBeforeIsReplaced)
{
    AssetsPositionsWorkspaceState &s = make();
    load({position(QStringLiteral("a"), 0, "1"), position(QStringLiteral("b"), 0, "2")});
    push("a", "10");
    push("zz", "99"); // not held: ignored
    // The counter counts the push for a and not the one for an id that is not held.
    EXPECT_EQ(s.positionFloatCounter(), 1);
    EXPECT_EQ(s.profit(s.positions().at(0)), dec("10"));
    // The push for a came before this reload and the one for b comes during it. The new list is
    // newer than the first, so a takes its 3, but it may be older than the second, so b keeps the
    // pushed 20 over the listed 4.
    s.startReload();
    settle();
    push("b", "20");
    load({position(QStringLiteral("a"), 0, "3"), position(QStringLiteral("b"), 0, "4")});
    EXPECT_EQ(s.profit(s.positions().at(0)), dec("3"));
    EXPECT_EQ(s.profit(s.positions().at(1)), dec("20"));
    // Only b is left; the entry for a went when the new list replaced it.
    EXPECT_EQ(s.liveProfit().size(), 1);
}

TEST_F(AssetsPositionsStateTest, AnAccountFloatDuringAWalletLoadIsKeptAndWithoutOneTheWalletsFloatShows)
{
    AssetsPositionsWorkspaceState &s = make();
    // An account float alone, with no wallet loaded, shows nothing.
    WsProfitFloatResponse push;
    push.usdtFloat = test::usdt("7");
    eventBus().fire(WalletProfitFloatEvent(push));
    deliver();
    EXPECT_EQ(s.accountProfit(), std::nullopt);
    // The wallet request was already open when the push came, so the pushed 7 wins over the
    // wallet's own -12.345.
    load({});
    EXPECT_EQ(s.accountProfit(), dec("7"));
    // No push comes during this reload, so the older 7 gives way to the float the wallet brings.
    s.startReload();
    settle();
    load({});
    EXPECT_EQ(s.accountProfit(), dec("-12.345"));
    // The account panel: balance 1000, float -12.345, margin 200, frozen 0.
    const AssetsAccountSummary summary = s.accountSummary();
    EXPECT_EQ(AssetsPositionTexts::money(summary.balance), QStringLiteral("1,000.00"));
    // 1000 - 12.345 = 987.655, shown rounded as 987.66. Less the margin of 200 and the frozen 0
    // the available sum is 787.655, shown as 787.66.
    EXPECT_EQ(AssetsPositionTexts::money(summary.equity), QStringLiteral("987.66"));
    EXPECT_EQ(AssetsPositionTexts::money(summary.available), QStringLiteral("787.66"));
    EXPECT_EQ(AssetsPositionTexts::money(summary.margin), QStringLiteral("200.00"));
    EXPECT_EQ(AssetsPositionTexts::money(summary.frozen), QStringLiteral("0.00"));
    // A failed wallet load replaces the values with its text.
    s.startReload();
    settle();
    wallets.fail(wallets.size() - 1);
    settle();
    EXPECT_EQ(s.walletError(), QStringLiteral("资产数据暂时不可用"));
}

TEST_F(AssetsPositionsStateTest, AnswersAfterDisposalOrSignOutChangeNothing)
{
    make();
    state.reset();
    // The state that asked is gone. The answers must neither reach it nor lead to another request.
    holdings.answer(0, page(numbered(0, 2), 2));
    wallets.answer(0, wallet("W1", "1", "0"));
    settle();
    EXPECT_EQ(holdings.size(), 1u);

    // This state asks anew, as request 1 of both queues. The sign-out ends its loading at once,
    // although neither request has been answered yet.
    AssetsPositionsWorkspaceState &s = make();
    global->setSignedIn(false);
    settle();
    EXPECT_FALSE(s.connected());
    EXPECT_FALSE(s.positionsLoading());
    // Both requests are now answered with success, and the signed-out state still takes neither
    // the positions nor the wallet.
    load(numbered(0, 2));
    EXPECT_TRUE(s.positions().isEmpty());
    EXPECT_FALSE(s.wallet());
}

TEST_F(AssetsPositionsStateTest, SearchAndMarketFilterTheListButNotTheCounts)
{
    AssetsPositionsWorkspaceState &s = make();
    // The first position matches by its ticker and the second by its name alone, since its ticker
    // is X.
    OrderItemDTO apple = position(QStringLiteral("1"), 3);
    apple.ticker = QStringLiteral("aapl.us");
    OrderItemDTO named = position(QStringLiteral("2"), 3);
    named.ticker = QStringLiteral("X");
    named.tickerName = QStringLiteral("Big Aapl Fund");
    load({apple, named, position(QStringLiteral("3"), 9), position(QStringLiteral("4"), std::nullopt),
          position(QString(), 0, "-1")});
    // Blanks around the text and the case of the letters do not matter.
    s.setSearchText(QStringLiteral("  AAPL "));
    EXPECT_EQ(ids(s.filtered()), texts({"1", "2"}));
    // Search and market apply together: the one position in market 9 does not match the text, so
    // nothing is left.
    s.setMarketFilter(9);
    EXPECT_TRUE(s.filtered().isEmpty());
    s.setSearchText(QString());
    EXPECT_EQ(ids(s.filtered()), texts({"3"}));
    // -1 selects positions that carry no market at all, here the one with id 4.
    s.setMarketFilter(-1);
    EXPECT_EQ(ids(s.filtered()), texts({"4"}));
    // The counts ignore the filter: market 3 still has two positions and the whole book five,
    // while the list shows one.
    EXPECT_EQ(s.marketCount(3), 2);
    EXPECT_EQ(s.marketCount(std::nullopt), 5);
    // Without a menu: the seven markets, then those of the positions.
    EXPECT_EQ(s.markets(), (QList<qint64>{0, 1, 2, 3, 4, 5, 6, 9, -1}));
    EXPECT_EQ(AssetsPositionTexts::marketLabel(9), QStringLiteral("其他市场"));
    EXPECT_EQ(AssetsPositionTexts::marketLabel(-1), QStringLiteral("其他市场"));
    EXPECT_EQ(AssetsPositionTexts::marketLabel(std::nullopt), QStringLiteral("全部市场"));
    // Four positions have the default profit of 1 and the one without an id has -1.
    EXPECT_EQ(s.profitCounts(), (std::pair<int, int>{4, 1}));
}

// The winners and losers follow every push as a count of the whole book
// would: a sign that flips, a profit of zero, an id two positions share,
// one never loaded, a push before the counts were first asked, and a
// reload that brings other profits.
TEST_F(AssetsPositionsStateTest, TheProfitCountsFollowPushesAsACountOfTheBookWould)
{
    AssetsPositionsWorkspaceState &s = make();
    // The reference counts the whole book anew each time. A profit that is missing counts as zero
    // and so as neither a winner nor a loser.
    const auto countOfTheBook = [&] {
        std::pair<int, int> counts{0, 0};
        for (const OrderItemDTO &position : s.positions()) {
            const int sign = s.profit(position).value_or(Decimal()).sign();
            counts.first += sign > 0 ? 1 : 0;
            counts.second += sign < 0 ? 1 : 0;
        }
        return counts;
    };
    load({position(QStringLiteral("a"), 0, "1"), position(QStringLiteral("b"), 0, "-2"),
          position(QStringLiteral("c"), 0, "0"), position(QStringLiteral("d"), 0, "3"),
          position(QStringLiteral("d"), 0, "-3"), position(QString(), 0, "5"), position(QStringLiteral("e"), 0, nullptr)});
    push("a", "-1"); // before the first count
    // With a at -1 the winners are the d with 3 and the position without an id with 5; the losers
    // are a, b and the d with -3. Neither c nor e counts.
    EXPECT_EQ(s.profitCounts(), (std::pair<int, int>{2, 3}));
    // The steps cover the ways a sign can move: staying positive (a to 4.5), to zero (b), from
    // zero to a loss (c), from no profit at all to a loss (e), and back again.
    const struct {
        const char *id;
        const char *profit;
    } pushes[] = {{"a", "4"},   {"a", "4.5"}, {"b", "0"},  {"c", "-0.01"}, {"d", "7"}, {"d", "-7"},
                  {"zz", "9"}, {"e", "-1"},  {"e", "0"},  {"b", "-8"},    {"c", "0"}, {"a", "-0.001"}};
    for (const auto &each : pushes) {
        push(each.id, each.profit);
        EXPECT_EQ(s.profitCounts(), countOfTheBook()) << each.id << " " << each.profit;
    }
    s.startReload();
    settle();
    // While the reload is open there are no counts, rather than those of the old list.
    EXPECT_EQ(s.profitCounts(), std::nullopt);
    load({position(QStringLiteral("a"), 0, "2"), position(QStringLiteral("f"), 0, "-2")});
    EXPECT_EQ(s.profitCounts(), (std::pair<int, int>{1, 1}));
    // f turns from -2 to 1, so one position leaves the losers and joins the winners: 1 and 1
    // become 2 and 0.
    push("f", "1");
    EXPECT_EQ(s.profitCounts(), (std::pair<int, int>{2, 0}));
}

// The list over the state, as the section routes its changes: for a run
// of searches and market filters the table shows exactly the rows a build
// of the passing positions would give, in order, also after pushes to
// hidden rows and a switch of language.
// A big figure in a narrow tile shrinks whole to the tile's width instead
// of losing its last digits to an ellipsis; a short one keeps the tile's
// full size.
TEST_F(AssetsPositionsStateTest, ATilesFigureShrinksWholeToTheTilesWidth)
{
    AssetsPositionsWorkspaceState &s = make();
    AssetsPositionsAccountPanel panel(s);
    // Passes changes of the state on to the panel. It is declared after the panel, so it ends
    // first and no change reaches a panel already destroyed.
    const Subscription routed = s.subscribe([&](const AssetsPositionsChange &) { panel.refresh(); });
    // A balance of seventeen digits before the point is too wide for each of the tiles below,
    // while the frozen 0.00 is short. The two give one tile that must shrink and one that must
    // not.
    load({}, "98765432109876543.21", "0");
    panel.show();
    // largest is the full size of a figure in pixels: 20 as a rule and 16 in the compact panel,
    // which here is the one with a height of 150.
    const struct Case {
        int width, height;
        double largest;
    } cases[] = {{1300, 200, 20}, {700, 300, 20}, {400, 400, 20}, {400, 150, 16}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        panel.resize(c.width, c.height);
        // Lets the new layout take effect, as the tiles' widths are read next.
        QCoreApplication::processEvents();
        ASSERT_EQ(panel.isCompact(), c.largest < 20);
        std::vector<double> sizes;
        for (const char16_t *label : {u"账户余额", u"冻结资金"}) {
            auto *tile = panel.findChild<QWidget *>(QStringLiteral("assets-account-tile-") + QString::fromUtf16(label));
            ASSERT_TRUE(tile);
            const QList<ElidedTextLabel *> texts = tile->findChildren<ElidedTextLabel *>();
            ASSERT_EQ(texts.size(), 2);
            // Each tile holds two texts, and the second is the figure.
            const ElidedTextLabel &value = *texts.at(1);
            const double size = value.textFont().pixelSize();
            EXPECT_EQ(value.shownLines(), QStringList{value.text()}) << "whole, without an ellipsis";
            EXPECT_LE(size, c.largest);
            // One whole pixel more must overflow the label; otherwise the figure was made smaller
            // than its tile requires.
            QFont larger = value.textFont();
            larger.setPixelSize(int(size) + 1);
            if (size < c.largest) {
                EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(value.text()), value.width()) << "as large as fits";
            }
            sizes.push_back(size);
        }
        EXPECT_LT(sizes.front(), c.largest) << "the balance is too wide for the full size";
        EXPECT_EQ(sizes.back(), c.largest) << "the frozen funds are short";
    }
}

TEST_F(AssetsPositionsStateTest, TheListShowsTheRowsOfThePassingPositionsForEachSearchAndLanguage)
{
    AssetsPositionsWorkspaceState &s = make();
    AssetsPositionsListPanel panel(s);
    // A profit change names one position and refreshes that row by its id; any other change
    // refreshes the whole list.
    const Subscription routed = s.subscribe([&](const AssetsPositionsChange &change) {
        if (change.kind == AssetsPositionsChange::Kind::profit)
            panel.refreshProfit(change.orderId.text());
        else
            panel.refresh();
    });
    const auto named = [](const char *id, const char *ticker, const char *name, qint64 market) {
        OrderItemDTO item = position(QString::fromLatin1(id), market, "1.5");
        item.ticker = QString::fromLatin1(ticker);
        if (name)
            item.tickerName = QString::fromUtf8(name);
        return item;
    };
    load({named("1", "ETHUSDT", "Ether", 0), named("2", "BTCUSDT", "Bitcoin", 0), named("3", "ETCUSDT", nullptr, 1),
          named("4", "AAPL.US", "Apple", 3), named("5", "XAUUSD", "Gold", 5), named("6", "ethbtc", "Ether / BTC", 0),
          position(QString(), 0, "-1")});
    AssetsPositionsTable &table = *panel.table();
    // Builds the rows from the state alone, without the panel, as the reference for the table. A
    // position without an id gets a key from its place in the full list, for example #6, which
    // stays the same whatever the filter hides.
    const auto expected = [&] {
        std::vector<AssetsPositionRow> rows;
        for (const qsizetype at : s.filteredIndexes()) {
            const OrderItemDTO &item = s.positions().at(at);
            rows.push_back(AssetsPositionRow::of(s, item, item.orderId ? item.orderId->text() : QStringLiteral("#%1").arg(at)));
        }
        return rows;
    };
    // The cases share one panel, so each starts from the rows of the case before: e, et, eth and
    // ethusdt narrow the list step by step, and the next two widen it again. The position without
    // an id has the ticker T, which makes it the fourth hit for "t" in market 0.
    const struct Case {
        const char *search;
        std::optional<qint64> market;
        int shown;
    } cases[] = {
        {"", std::nullopt, 7}, {"e", std::nullopt, 4},  {"et", std::nullopt, 3}, {"eth", std::nullopt, 2},
        {"ethusdt", std::nullopt, 1}, {"eth", std::nullopt, 2}, {"", std::nullopt, 7}, {" ETC ", std::nullopt, 1},
        {"apple", std::nullopt, 1}, {"zz", std::nullopt, 0},  {"", 0, 4},              {"t", 0, 4},
        {"", 9, 0},                  {"usd", 1, 1},           {"", std::nullopt, 7},
    };
    int step = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.search) + " / " + std::to_string(c.market.value_or(-99)));
        s.setMarketFilter(c.market);
        panel.search()->setText(QString::fromLatin1(c.search));
        // A push to every position while filtered, the hidden ones too.
        push("2", ++step % 2 ? "-3.25" : "4.75");
        // step was raised by the push above, so both profits change sign from case to case. A row
        // that missed an update while hidden would differ once it is shown again.
        push("6", step % 2 ? "10" : "-10");
        const std::vector<AssetsPositionRow> want = expected();
        EXPECT_EQ(int(want.size()), c.shown);
        // Compares whole rows and their order, not just how many there are.
        EXPECT_TRUE(table.rows().rows() == want);
        EXPECT_EQ(panel.showsTable(), c.shown > 0);
        EXPECT_TRUE(panel.footer().contains(QStringLiteral(": %1  ").arg(c.shown))) << panel.footer().toStdString();
    }
    // A language switch builds the rows again in the new language.
    const QString english = table.rows().rowAt(0).texts[AssetsPositionTexts::actionColumn];
    // Changes the language for the whole program, not just for this panel, so it has to be set
    // back below.
    TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    settle();
    QEvent change(QEvent::LanguageChange);
    // The panel is told by hand with the event that Qt uses for a change of language.
    QCoreApplication::sendEvent(&panel, &change);
    panel.search()->setText(QStringLiteral("usdt"));
    const std::vector<AssetsPositionRow> chinese = expected();
    // Kept as a value, because the language is set back before the checks.
    const bool rebuilt = table.rows().rows() == chinese;
    const QString translated = table.rows().rowAt(0).texts[AssetsPositionTexts::actionColumn];
    // From here the fallback language is active again for whatever runs next.
    TranslationLocale::apply(TranslationLocale::fallback());
    settle();
    EXPECT_TRUE(rebuilt);
    EXPECT_NE(translated, english);
    // ETHUSDT, BTCUSDT and ETCUSDT match; XAUUSD lacks the final T.
    EXPECT_EQ(chinese.size(), 3u);
}

// A key in the search repaints the field: nothing under it (the panel's
// window and the widgets between) and not the field's icon again.
TEST_F(AssetsPositionsStateTest, AKeyInTheSearchPaintsTheFieldAloneOverTheWindow)
{
    AssetsPositionsWorkspaceState &s = make();
    QWidget screen;
    screen.resize(900, 500);
    auto *panel = new AssetsPositionsListPanel(s);
    // The window is a child of screen and is deleted with it, so neither needs a delete here.
    auto *window = new AssetsPositionsWindow(QStringLiteral("持仓列表"), panel, &screen);
    window->setGeometry(0, 0, 900, 500);
    load({position(QStringLiteral("1"), 0, "2.5"), position(QStringLiteral("2"), 0, "-1")});
    // No subscription routes the changes in this test, so the panel is refreshed by hand.
    panel->refresh();
    screen.show();
    settle();
    QLineEdit *search = panel->search();
    // Paints that reach the field's place (the footer's count changes too,
    // and its own ground is painted under it).
    struct Paints : QObject {
        QLineEdit *search = nullptr;
        QHash<QObject *, int> count;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = static_cast<QWidget *>(watched);
            // The field's rectangle in the coordinates of the watched widget. Both positions are
            // taken relative to the same window, and their difference is the offset between the
            // two.
            const QRect place(search->mapTo(widget->window(), QPoint()) - widget->mapTo(widget->window(), QPoint()),
                              search->size());
            if (event->type() == QEvent::Paint && static_cast<QPaintEvent *>(event)->region().intersects(place))
                ++count[watched];
            // The event is only counted and then goes on to its widget, which paints as usual.
            return false;
        }
    } paints;
    paints.search = search;
    // The widgets that lie beneath the field: the screen, the window and each parent of the field
    // up to the window.
    QList<QWidget *> under{&screen, window};
    for (QWidget *at = search->parentWidget(); at != window; at = at->parentWidget())
        under << at;
    const QList<QWidget *> inside = search->findChildren<QWidget *>();
    // Installed after the screen was shown and settled, so the first full paint is not counted.
    for (QWidget *widget : under + inside + QList<QWidget *>{search})
        widget->installEventFilter(&paints);
    for (const char *key : {"t", "1"}) {
        // The field takes its character from the event's text, so the key code may be unknown.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(key));
        QCoreApplication::sendEvent(search, &press);
        // Settled after each key, otherwise both changes could merge into a single paint and the
        // count of two below would fail.
        settle();
    }
    ASSERT_EQ(search->text(), QStringLiteral("t1"));
    EXPECT_GE(paints.count.value(search), 2);
    // value gives 0 for a widget that was never counted, so one without any paint passes.
    for (QWidget *widget : under + inside)
        EXPECT_EQ(paints.count.value(widget), 0) << widget->metaObject()->className() << " "
                                                 << widget->objectName().toStdString();
}

TEST_F(AssetsPositionsStateTest, OneDialogPerPositionAndAReloadWhileOpenFailsTheCheck)
{
    AssetsPositionsWorkspaceState &s = make();
    OrderItemDTO empty = position(QStringLiteral("e"));
    empty.qty = Quantity(dec("0"));
    // A usual position, one with a quantity of zero and one without an id.
    load({position(QStringLiteral("a")), empty, position(QString())});
    // A copy, since the reload below replaces the list it comes from.
    const OrderItemDTO held = s.positions().at(0);
    // A zero quantity rules out the action asked for with true but not the one with false. Without
    // an id neither is offered.
    EXPECT_TRUE(s.actionEnabled(held, true));
    EXPECT_FALSE(s.actionEnabled(s.positions().at(1), true));
    EXPECT_TRUE(s.actionEnabled(s.positions().at(1), false));
    EXPECT_FALSE(s.actionEnabled(s.positions().at(2), false));
    ASSERT_TRUE(s.beginAction(held));
    // While the dialog for an id is open, a second one is refused and both actions are off.
    EXPECT_FALSE(s.beginAction(held));
    EXPECT_FALSE(s.actionEnabled(held, false));
    // The check is kept and called again later. Each call answers for that moment, with the
    // position or with nothing.
    const auto current = s.currentPositionCheck(OrderId(QStringLiteral("a")));
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->orderId, held.orderId);
    // A profit push triggers no reload: the dialog may still send.
    WsProfitFloatResponse push;
    push.orderId = OrderId(QStringLiteral("a"));
    push.profitFloat = test::orderFloat("5");
    eventBus().fire(ProfitFloatEvent(push));
    deliver();
    EXPECT_TRUE(current());
    // An order refresh starts a reload, and until its list has arrived the check gives nothing, so
    // an open dialog cannot act on old data.
    eventBus().fire(OrderRefreshEvent());
    deliver();
    EXPECT_FALSE(current());
    // The position is in the new list, so the same check succeeds again without being made anew.
    load({position(QStringLiteral("a"))});
    EXPECT_TRUE(current());
    // Another API client or wallet service is another account.
    const auto previous = api;
    // The state gets the client through a function that reads this member, so the check sees the
    // exchange at once.
    api = std::make_shared<ApiProvider>();
    EXPECT_FALSE(current());
    // The old client is put back first, so that the next failure can come from the changed user id
    // alone.
    api = previous;
    global->setUserId(QStringLiteral("u-2"));
    EXPECT_FALSE(current());
    // Frees the id for a new dialog. It works by id, so the position copied before the reload is
    // enough to ask with.
    s.endAction(OrderId(QStringLiteral("a")));
    EXPECT_TRUE(s.actionEnabled(held, true));
}

TEST(AssetsPositionTextsTest, PricesQuantitiesMoneyAndSides)
{
    // The decimal 1.005 is exact and rounds up at the half; as a binary double it lies slightly
    // below and would give 1.00.
    EXPECT_EQ(AssetsPositionTexts::price(Price(dec("1.005")), 2), QStringLiteral("1.01"));
    // More than twelve decimal places are not shown: fifteen were asked for.
    EXPECT_EQ(AssetsPositionTexts::price(Price(dec("1.5")), 15), QStringLiteral("1.500000000000"));
    // Without a number of places, two are used.
    EXPECT_EQ(AssetsPositionTexts::price(Price(dec("1.5")), std::nullopt), QStringLiteral("1.50"));
    // A negative number of places counts as none, and 1.5 rounds to 2.
    EXPECT_EQ(AssetsPositionTexts::price(Price(dec("1.5")), -3), QStringLiteral("2"));
    EXPECT_EQ(AssetsPositionTexts::price(std::nullopt, 2), QStringLiteral("\u2014"));
    EXPECT_EQ(AssetsPositionTexts::quantity(Quantity(dec("1.50"))), QStringLiteral("1.5"));
    EXPECT_EQ(AssetsPositionTexts::quantity(Quantity(dec("2.00"))), QStringLiteral("2"));
    EXPECT_EQ(AssetsPositionTexts::money(dec("-1234.5")), QStringLiteral("-1,234.50"));
    EXPECT_EQ(AssetsPositionTexts::money(dec("1234567")), QStringLiteral("1,234,567.00"));
    // Zero carries a plus sign, while a missing value is a dash and not a zero.
    EXPECT_EQ(AssetsPositionTexts::signedMoney(dec("0")), QStringLiteral("+0.00"));
    EXPECT_EQ(AssetsPositionTexts::signedMoney(dec("-1234.5")), QStringLiteral("-1,234.50"));
    EXPECT_EQ(AssetsPositionTexts::signedMoney(std::nullopt), QStringLiteral("\u2014"));
    OrderItemDTO item;
    EXPECT_EQ(AssetsPositionTexts::side(item), QStringLiteral("\u2014"));
    item.orderSide = WireEnum<OrderSideEnum>(1);
    EXPECT_EQ(AssetsPositionTexts::side(item), QStringLiteral("买入"));
    item.orderSide = WireEnum<OrderSideEnum>(0);
    EXPECT_EQ(AssetsPositionTexts::side(item), QStringLiteral("卖出"));
    // 1 is a purchase and 0 a sale; any other wire value shows the same dash as a side that is not
    // set.
    item.orderSide = WireEnum<OrderSideEnum>(7);
    EXPECT_EQ(AssetsPositionTexts::side(item), QStringLiteral("\u2014"));
    EXPECT_EQ(AssetsPositionTexts::cell(item, 0, std::nullopt), QStringLiteral("\u2014"));
    item.ticker = QStringLiteral("AAPL");
    item.tickerName = QStringLiteral("Apple");
    // Column 0 puts the name on a second line under the ticker; with both unset, as before, it is
    // a dash.
    EXPECT_EQ(AssetsPositionTexts::cell(item, 0, std::nullopt), QStringLiteral("AAPL\nApple"));
}

} // namespace
} // namespace tavrin
