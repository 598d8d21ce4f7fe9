/*
 * Checks the asset panels, the trend, the distribution rings and the funds history one by one,
 * each built directly by its test instead of through the dashboard. The fixture supplies a
 * signed-in wallet service, an API client and the back end's trading book, whose records are
 * summed again to get the expected figures. Since no dashboard stands between them, the tests pass
 * on snapshots and floating-profit events themselves where a view needs them. Prices stand still
 * except in the live fixture, where a step of the virtual clock leads to a frame on the socket.
 * Views that follow the wallet take its selected coin, so a coin switch has to be followed by a
 * wait or a settle before anything is read.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_chrome.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_contents.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_funds_history.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_distribution.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_trend.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/events/trade_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/date/time_zone_scope.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/financial_money.h"
#include "app/widgets/select_field/date_range_picker_dialog.h"

#include "backend/demo/demo_trading_account.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;

constexpr qint64 kUsdtLedger = 100;
constexpr qint64 kUsdLedger = 0;

// Maps the app's coin to the code in the book's records; anything but USD is taken as USDT.
qint64 ledgerCoin(CoinType coin) { return coin == CoinType::usd ? kUsdLedger : kUsdtLedger; }

// The views over the real wallet service, API client and socket, signed in
// to the local back end as the demo account with a year of ledger.
class AssetsViewsFlowTest : public test::AccountBackendFixture {
protected:
    AssetsViewsFlowTest() : AccountBackendFixture(withHistory()) {}
    // Lets a derived fixture bring its own settings. These replace the defaults as a whole, so the
    // live fixture runs without the long ledger set below.
    explicit AssetsViewsFlowTest(BackendSettings settings) : AccountBackendFixture(std::move(settings)) {}

    static BackendSettings withHistory()
    {
        BackendSettings settings = marketTicking(0);
        // The paging and date-range tests need a ledger that is long and reaches far back.
        settings.demoLedgerHistory = 400;
        return settings;
    }

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        pages = startSignedInWithPages(QStringLiteral("10001"));
        wallet = registered<WalletService>();
        ASSERT_NE(wallet, nullptr);
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        // The wallet detail must have arrived as well as the connection, because tests read the
        // balance and the coin straight away.
        ASSERT_TRUE(waitUntil([&] { return socket->isConnected()() && wallet->walletDetail()(); }));
        api = registered<ApiProvider>();
    }

    // Refers to the back end's live state, so each call sees the book as it is then.
    const DemoTradingAccount &book() { return backend.state().trading; }

    // The ledger's records of a coin that pass the filter, and their sum.
    struct Ledger {
        qint64 count = 0;
        Decimal sum;
    };
    // Both time bounds are inclusive. A missing type means no type filter, which an optional keeps
    // apart from a type of 0. With the defaults the sum over a coin is its balance, and the tests
    // use it that way.
    Ledger ledger(qint64 coin, std::optional<qint64> type = std::nullopt, qint64 fromMs = 0,
                  qint64 toMs = std::numeric_limits<qint64>::max())
    {
        Ledger found;
        for (const DemoWalletRecord &record : book().records()) {
            if (record.coinType == coin && (!type || record.type == *type) && record.gmtCreate >= fromMs
                && record.gmtCreate <= toMs) {
                ++found.count;
                found.sum = found.sum + record.amount;
            }
        }
        return found;
    }

    // Follows the wallet's selected coin, so the name differs before and after a switch.
    QString coinName() { return pages->getCoinNickname(coinTypeEnum(wallet->coinType()())); }

    std::optional<WalletAssetDetailDTO> assetWallet(CoinType coin)
    {
        // Asks the back end on each call; one answer carries both coins and the wanted one is
        // picked from it.
        const auto answer = runTask(api->fundGetAssetWallet());
        return coin == CoinType::usd ? answer.data.usd : answer.data.usdt;
    }

    // Day bounds and printed dates depend on local time, so the zone is fixed for the fixture.
    test::TimeZoneScope zone{"Asia/Tokyo"};
    std::shared_ptr<PageService> pages;
    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<ApiProvider> api;
};

QStringList metricValues(const QList<AssetsMetric *> &metrics)
{
    QStringList values;
    for (const AssetsMetric *metric : metrics)
        values << metric->valueText();
    return values;
}

TEST_F(AssetsViewsFlowTest, PanelsShowTheLedgersFiguresInEachCoin)
{
    QWidget window;
    // The layout is installed on the window, so adding the panels makes them its children; the
    // window on the stack deletes them at the end of the test.
    auto *column = new QVBoxLayout(&window);
    auto *summary = new AssetsSummaryContent;
    auto *funds = new AssetsFundsContent;
    auto *accounts = new AssetsAccountContent;
    auto *cash = new AssetsCashContent;
    for (QWidget *panel : std::initializer_list<QWidget *>{summary, funds, accounts, cash})
        column->addWidget(panel);
    window.resize(1200, 900);
    window.show();

    for (CoinType coin : {CoinType::usdt, CoinType::usd}) {
        SCOPED_TRACE(coin == CoinType::usd ? "USD" : "USDT");
        // The coin changes before anything is read. The summary and the funds panel are given no
        // data here and follow the wallet service, while the accounts and cash panels are handed
        // the asset wallet of the same coin below.
        wallet->onChangeCoin(coin);
        const std::optional<WalletAssetDetailDTO> asset = assetWallet(coin);
        accounts->setAssetWallet(asset);
        cash->setAssetWallet(asset);
        settle();
        const qint64 code = ledgerCoin(coin);
        // The balance comes from adding up the ledger, not from a stored figure, so the panels are
        // checked against the records themselves.
        const Decimal balance = ledger(code).sum;
        const Decimal margin = book().marginHeld(code);
        const Decimal frozen = book().frozen(code);
        const Decimal floating = book().floatingPnl(code);
        // A balance of 10000 with margin 2000, frozen 300 and floating -50 leaves 10000 - 2000 -
        // 300 - 50 = 7650 available, and an equity of 9950.
        const Decimal available = balance - margin - frozen + floating;
        EXPECT_EQ(metricValues(summary->metrics()),
                  QStringList({formatFinancialMoney(balance + floating), formatFinancialMoney(available),
                               (floating.sign() >= 0 ? QStringLiteral("+") : QString()) + formatFinancialMoney(floating),
                               formatFinancialMoney(margin)}));
        EXPECT_EQ(metricValues(funds->metrics()),
                  QStringList({formatFinancialMoney(available), formatFinancialMoney(balance - margin - frozen),
                               formatFinancialMoney(margin), formatFinancialMoney(frozen)}));
        const QString unit = QLatin1Char(' ') + coinName();
        EXPECT_EQ(accounts->rows().at(0)->valueText(), formatFinancialMoney(balance) + unit);
        EXPECT_EQ(accounts->rows().at(1)->valueText(), formatFinancialMoney(available) + unit);
        EXPECT_EQ(accounts->rows().at(2)->valueText(),
                  QString::fromLatin1(coin == CoinType::usd ? "2,000.00" : "3,000.00"));
        EXPECT_EQ(cash->tiles().at(0)->valueText(), formatFinancialMoney(balance));
        EXPECT_EQ(cash->tiles().at(5)->valueText(), QStringLiteral("0.04%"));
        EXPECT_EQ(cash->rows().at(0)->valueText(), formatFinancialMoney(frozen));
    }
}

TEST_F(AssetsViewsFlowTest, TheTrendStartsAtTheBalanceWithItsFloatAndGainsAPointPerPushedSecond)
{
    // Declared before the view that is built on it, so it is destroyed after the view.
    AssetsTrendController trend;
    int retries = 0;
    FullDesktopAssetsTrend view(trend, [&] { ++retries; }, coinName());
    view.resize(480, 260);
    view.show();
    // The destination's part: a wallet load, and each account float pushed.
    const auto load = [&] {
        // The account is chosen before the refresh begins, and the token from beginRefresh goes
        // back with the answer, which ties the snapshot to the refresh that asked for it.
        trend.selectAccount(wallet->coinType()());
        const int token = trend.beginRefresh();
        const auto answer = runTask(api->fundGetSpotWallet());
        trend.acceptSnapshot(std::make_shared<WalletDetailVO>(answer.data), token);
    };
    // Stands in for the dashboard's wiring: without it a pushed float would reach the bus but not
    // the trend.
    Subscription floats = eventBus().subscribe<WalletProfitFloatEvent>(
        [&](const WalletProfitFloatEvent &event) { trend.acceptFloating(std::make_shared<WsProfitFloatResponse>(event.data)); });
    load();
    const Decimal balance = ledger(kUsdtLedger).sum;
    const Decimal start = balance + book().floatingPnl(kUsdtLedger);
    EXPECT_EQ(view.equityText(), formatFinancialMoney(start) + QLatin1Char(' ') + coinName());
    // With the snapshot's single point there is nothing to compare with, so the change shows as a
    // dash.
    EXPECT_EQ(view.changeText(), QStringLiteral("\u2014"));

    for (int second = 1; second <= 3; ++second) {
        // The clock moves before the push, so each point falls in a second of its own.
        clock.advanceBy(1s);
        WsProfitFloatResponse push;
        push.usdtFloat = Money(Decimal::fromInt64(10 * second), Coin::usdt());
        eventBus().fire(WalletProfitFloatEvent(push));
        settle();
        ASSERT_EQ(trend.points().size(), 1 + second);
        // A pushed float replaces the one before and does not add to it: over a balance of 10000
        // the pushes of 10, 20 and 30 give 10010, 10020 and 10030.
        EXPECT_EQ(trend.points().last().equity.amount(), balance + Decimal::fromInt64(10 * second));
    }
    ASSERT_NE(view.chart(), nullptr);
    EXPECT_EQ(view.chart()->objectName(), QStringLiteral("assets-trend-100"));
    // The change runs from the first point to the last. Only the start of the text is compared, as
    // more follows the amount.
    EXPECT_TRUE(view.changeText().startsWith(formatFinancialMoney(balance + Decimal::fromInt64(30) - start)));

    // An hour later only the newest push is within the last hour.
    clock.advanceBy(3601s);
    // The clock has moved 3601 s since the third push, so even that point is now one second beyond
    // the hour.
    WsProfitFloatResponse late;
    late.usdtFloat = Money(Decimal::fromInt64(50), Coin::usdt());
    eventBus().fire(WalletProfitFloatEvent(late));
    settle();
    view.rangeMenu()->actions().at(0)->trigger();
    EXPECT_EQ(trend.range(), AssetsTrendRange::hour);
    EXPECT_EQ(view.chart()->points().size(), 1);
    EXPECT_TRUE(view.rangeMenu()->actions().at(0)->isChecked());
    // The longer range brings back the older points: one from the snapshot, three from the loop
    // and the late one make 5.
    view.rangeMenu()->actions().at(2)->trigger();
    EXPECT_EQ(view.chart()->points().size(), 5);
}

// The same views with the venue's prices moving once a second of the clock:
// each step the back end pushes the account's floating profit over the
// socket, and the order handler puts it on the bus.
class AssetsViewsLiveFlowTest : public AssetsViewsFlowTest {
protected:
    AssetsViewsLiveFlowTest() : AssetsViewsFlowTest(marketTicking(1)) {}
};

TEST_F(AssetsViewsLiveFlowTest, EachSecondsFloatFromTheSocketAddsATrendPoint)
{
    AssetsTrendController trend;
    FullDesktopAssetsTrend view(trend, [] {}, coinName());
    view.resize(480, 260);
    view.show();
    Subscription floats = eventBus().subscribe<WalletProfitFloatEvent>(
        [&](const WalletProfitFloatEvent &event) { trend.acceptFloating(std::make_shared<WsProfitFloatResponse>(event.data)); });
    // Counts from here on, so the loop below can expect the count to equal the second it is in.
    int heard = 0;
    Subscription counted = eventBus().subscribe<WalletProfitFloatEvent>([&](const WalletProfitFloatEvent &) { ++heard; });
    trend.selectAccount(wallet->coinType()());
    const int token = trend.beginRefresh();
    trend.acceptSnapshot(std::make_shared<WalletDetailVO>(runTask(api->fundGetSpotWallet()).data), token);
    const Decimal balance = ledger(kUsdtLedger).sum;
    // A single point before the clock moves gives the loop its base of 1 + second.
    ASSERT_EQ(trend.points().size(), 1);
    EXPECT_EQ(trend.points().last().equity.amount(), balance + book().floatingPnl(kUsdtLedger));

    QList<Decimal> pushed;
    for (int second = 1; second <= 4; ++second) {
        clock.advanceBy(1s); // one step of the prices, then its frames
        // Read after the step and before the wait. The prices move with the clock alone, so this
        // is the value the frame on its way carries.
        const Decimal floating = book().floatingPnl(kUsdtLedger);
        ASSERT_TRUE(waitUntil([&] { return heard == second; })) << "second " << second;
        ASSERT_EQ(trend.points().size(), 1 + second);
        EXPECT_EQ(trend.points().last().equity.amount(), balance + floating);
        EXPECT_EQ(trend.points().last().timeMs, clock.nowMs());
        pushed << floating;
    }
    // The prices did move: the pushes are the venue's, not one value again.
    EXPECT_GT(QSet<QString>({pushed.at(0).toString(), pushed.at(1).toString(), pushed.at(2).toString(),
                             pushed.at(3).toString()}).size(), 1);
    EXPECT_EQ(view.equityText(), formatFinancialMoney(balance + pushed.last()) + QLatin1Char(' ') + coinName());
}

TEST_F(AssetsViewsFlowTest, BothRingsSelectOnHoverAndClick)
{
    const auto holdings = runTask(api->orderGetHoldingOrders(
        PageQuery<OrderQueryDTO>{1, 100, OrderQueryDTO{.orderType = OrderTypeEnum::marketing, .coinType = CoinTypeEnum::usdt}}));
    const WalletBalance balance = wallet->balance();
    // Shared with the view, which switches it on a click; it is declared first so that it outlives
    // the view.
    Observable<bool> marketMode(false);
    FullDesktopAssetsDistribution view({coinName(), balance.feeMarginAmount().amount(),
                                        balance.usedMarginAmount().amount(), balance.freezeAmount().amount(),
                                        holdings.data.items, std::nullopt, {}},
                                       marketMode);
    view.resize(520, 260);
    view.show();
    settle();
    QWidget *chart = view.chart();
    ASSERT_NE(chart, nullptr);
    // Angles run clockwise from straight up. On a 200 by 200 chart r is 72, so 90 degrees gives
    // (172, 100) and 2 degrees gives about (103, 28).
    const auto onRing = [&](double degrees) {
        // Taken from the shorter side, so the point stays on the ring in a chart that is not
        // square.
        const double r = 0.36 * std::min(chart->width(), chart->height());
        const double a = degrees / 180 * std::numbers::pi;
        return QPoint(int(std::lround(chart->width() / 2.0 + r * std::sin(a))),
                      int(std::lround(chart->height() / 2.0 - r * std::cos(a))));
    };
    ASSERT_TRUE(view.view().sharesValid());
    // The first entry (available funds) starts straight up.
    QTest::mouseMove(chart, onRing(2));
    EXPECT_EQ(view.selection().selectedKey(), QStringLiteral("available"));
    // The hover has already selected this entry, so the click on it clears the selection and the
    // centre goes back to the sum of the three amounts.
    QTest::mouseClick(chart, Qt::LeftButton, {}, onRing(2));
    EXPECT_FALSE(view.selection().selectedKey().has_value());
    EXPECT_EQ(view.centreAmount(), allocationMoney((balance.feeMarginAmount() + balance.usedMarginAmount()
                                                    + balance.freezeAmount())
                                                       .amount()));

    auto *marketTab = view.findChild<QAbstractButton *>(QStringLiteral("assets-allocation-market"));
    ASSERT_NE(marketTab, nullptr);
    QTest::mouseClick(marketTab, Qt::LeftButton);
    settle();
    // The tab writes through to the observable passed in, not to a mode private to the view.
    EXPECT_TRUE(marketMode());
    const QList<AssetAllocationEntry> expected = marketAssetAllocation(holdings.data.items);
    // first() and last() are used below and need at least one entry.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(view.view().entries(), expected);
    Decimal margins;
    // Positions in other coins leave the sum as it is, matching the coin filter of the holdings
    // request.
    for (const DemoOrder &position : book().positions())
        margins = position.coinType == kUsdtLedger ? margins + position.marginAmount : margins;
    EXPECT_EQ(view.view().total(), margins);
    EXPECT_EQ(view.centreLabel(), fullDesktopText(QStringLiteral("占用保证金")));
    // Fetched again, because switching the mode may have replaced the chart widget.
    chart = view.chart();
    QTest::mouseMove(chart, onRing(1));
    EXPECT_EQ(view.selection().selectedKey(), expected.first().key);
    EXPECT_EQ(view.centreLabel(), fullDesktopText(expected.first().label));
    // A click on a legend row toggles it.
    auto *row = view.findChild<QWidget *>(QStringLiteral("assets-allocation-row-") + expected.last().key);
    // The last entry is used because the hover has left the first one selected, and a click on
    // that would clear it instead.
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(view.selection().selectedKey(), expected.last().key);
}

TEST_F(AssetsViewsFlowTest, TheFundsHistoryPagesToTheLedgersEndAndFilters)
{
    AssetsFundsHistory view;
    view.resize(1000, 520);
    view.show();
    // The page, the further pages and the summary load separately, and a check may read any of
    // them. The flags must be up by the time a click returns, or this would pass on the previous
    // answer.
    const auto settled = [&] {
        return waitUntil([&] { return !view.state().loading() && !view.state().loadingMore() && !view.state().summaryLoading(); });
    };
    ASSERT_TRUE(settled());
    const Ledger all = ledger(kUsdtLedger);
    // The total is the count the query reports, not the rows loaded so far; those are compared
    // once the end is reached.
    EXPECT_EQ(view.state().total(), all.count);
    EXPECT_EQ(view.countText(), QString::number(all.count));
    EXPECT_EQ(view.summaryText(), formatTransferCurrency(all.sum));
    EXPECT_EQ(view.coinText(), coinName());

    // Scrolling to the end pages in the rest, appended to the same rows.
    QScrollBar *bar = view.list()->verticalScrollBar();
    int scrolls = 0;
    // The cap of 20 rounds keeps a list that never reports its end from hanging the test; the
    // check after the loop then fails instead.
    while (!view.state().reachedEnd() && scrolls++ < 20) {
        bar->setValue(bar->maximum());
        ASSERT_TRUE(settled());
        // Without this the scroll bar would keep its old maximum and the next round would not move
        // it.
        settle(); // the list lays out the rows that came

    }
    EXPECT_TRUE(view.state().reachedEnd());
    EXPECT_EQ(view.state().records().size(), all.count);
    EXPECT_EQ(view.model()->rowCount(), all.count);

    // A chip.
    auto *funding = view.findChild<QAbstractButton *>(QStringLiteral("assets-funds-chip-4"));
    ASSERT_NE(funding, nullptr);
    QTest::mouseClick(funding, Qt::LeftButton);
    ASSERT_TRUE(settled());
    const Ledger fees = ledger(kUsdtLedger, 4);
    // Makes sure the filtered set is large enough for the count and the sum to mean something.
    ASSERT_GT(fees.count, 30);
    EXPECT_EQ(view.state().total(), fees.count);
    EXPECT_EQ(view.summaryText(), formatTransferCurrency(fees.sum));

    // A date range picked in the calendar, then cleared.
    const QDate first = QDate::currentDate().addDays(-200);
    // From 200 to 120 days back is 81 days with both ends included, so the range leaves out
    // records on either side.
    const QDate last = QDate::currentDate().addDays(-120);
    auto *rangeButton = view.findChild<QAbstractButton *>(QStringLiteral("assets-funds-range"));
    QTest::mouseClick(rangeButton, Qt::LeftButton);
    auto *picker = view.findChild<DateRangePickerDialog *>();
    ASSERT_NE(picker, nullptr);
    // The first tap sets the start and the second the end; the filter is applied on save.
    picker->tap(first);
    picker->tap(last);
    QTest::mouseClick(picker->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    // The range runs from local midnight of the first day to 23:59:59 of the last, so the last day
    // counts in full. The chip's type still applies along with it.
    const Ledger ranged = ledger(kUsdtLedger, 4, first.startOfDay().toMSecsSinceEpoch(),
                                 QDateTime(last, QTime(23, 59, 59)).toMSecsSinceEpoch());
    EXPECT_EQ(view.state().total(), ranged.count);
    EXPECT_EQ(view.summaryText(), formatTransferCurrency(ranged.sum));
    EXPECT_EQ(view.rangeButtonText(), first.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" \u2014 ")
                                          + last.toString(QStringLiteral("yyyy-MM-dd")));
    QTest::mouseClick(view.findChild<QAbstractButton *>(QStringLiteral("assets-funds-clear-range")), Qt::LeftButton);
    ASSERT_TRUE(settled());
    // Clearing the range leaves the chip in force, so the total returns to the fees and not to the
    // whole ledger.
    EXPECT_EQ(view.state().total(), fees.count);

    // The coin switch asks again in the other coin.
    wallet->onChangeCoin(CoinType::usd);
    ASSERT_TRUE(settled());
    // The type filter also survives the coin switch, hence type 4 in the other coin's ledger.
    EXPECT_EQ(view.state().total(), ledger(kUsdLedger, 4).count);
    EXPECT_EQ(view.coinText(), coinName());
}

} // namespace
} // namespace tavrin
