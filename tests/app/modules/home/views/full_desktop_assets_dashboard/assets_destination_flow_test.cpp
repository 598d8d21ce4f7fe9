/*
 * Drives the home view's assets destination against a local back end and compares the texts on
 * screen with figures recomputed from that back end's own trading book. The fixture signs in,
 * builds the view and waits for its first load; its helpers then tap sections, read the table and
 * close a position. Two kinds of time meet here: replies arrive in real time while timers run on a
 * virtual clock, so most waits go through frameUntil, which moves the clock as it polls. A derived
 * fixture turns on moving prices and replaces that clock step with one that also waits for the
 * pushed frames. Expected values must be read from the book at the same point of the clock as the
 * shown ones, or a price step or a close in between makes them differ.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_chrome.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_contents.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_funds_history.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_dashboard.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_distribution.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_trend.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_panels.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_table.h"
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_position_texts.h"
#include "app/modules/home/views/full_desktop_assets_positions/full_desktop_assets_positions_workspace.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_binding.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"
#include "app/modules/home/widgets/dialogs/full_desktop_asset_position_dialog.h"
#include "app/modules/home/widgets/workspace/docking_destination_body.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/events/trade_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/date/time_zone_scope.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/financial_money.h"

#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_trading_account.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;

// The code the book uses for this coin: it is passed to the ledger's sums and compared with
// coinType on orders.
constexpr qint64 kUsdt = 100;

// Builds the text expected for each ring entry, in the order of the entries. Values of 750, 200
// and 50 total 1000 and give shares of 75.0%, 20.0% and 5.0%.
QStringList legend(const QList<AssetAllocationEntry> &entries, const QString &coin)
{
    // The total needs its own pass, because the first line already needs the share of the whole.
    Decimal total;
    for (const AssetAllocationEntry &entry : entries)
        total = total + entry.value;
    QStringList lines;
    for (const AssetAllocationEntry &entry : entries) {
        const QString money = formatFinancialMoney(entry.value);
        // The dash stays when the total is zero or negative, where a share would mean nothing and
        // a zero would be divided by.
        QString share = QStringLiteral("\u2014");
        if (total.sign() > 0) {
            // One decimal of the share, as the legend rounds it.
            share = QString::number(decimalToDouble(entry.value) / decimalToDouble(total) * 100, 'f', 1)
                    + QLatin1Char('%');
        }
        lines << money + QLatin1Char(' ') + coin + QStringLiteral(" \u00B7 ") + share;
    }
    return lines;
}

// The workbench as the product builds it, signed in to the local back end
// as the demo account, its socket connected, on virtual time.
class AssetsDestinationFlowTest : public test::AccountBackendFixture {
protected:
    // With ticking at 0 the prices stand still, so figures read once stay comparable until the
    // test itself changes something.
    AssetsDestinationFlowTest() : AssetsDestinationFlowTest(marketTicking(0)) {}
    explicit AssetsDestinationFlowTest(BackendSettings settings) : AccountBackendFixture(std::move(settings)) {}

    void SetUp() override
    {
        // The base fixture comes first: the sign-in and the service lookups below build on what it
        // sets up.
        AccountBackendFixture::SetUp();
        pages = startSignedInWithPages(QStringLiteral("10001"));
        wallet = registered<WalletService>();
        ASSERT_NE(wallet, nullptr);
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        // The first call yields the observable and the second reads its value. Waiting for both
        // keeps the view from being built before the wallet has any detail to show.
        ASSERT_TRUE(waitUntil([&] { return socket->isConnected()() && wallet->walletDetail()(); }));
        OmsPanelBinding::install();
        // Root of the widget tree: the column and the home view are its children, so deleting the
        // window in TearDown releases them too.
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        home = new FullDesktopHomeView(
            DockingDestinationBody::withWorkspaces({}, std::make_shared<test::MemoryWorkspaceStore>()), {}, window);
        column->addWidget(home);
        window->resize(1920, 1080);
        window->show();
        home->selectDestination(QStringLiteral("assets"));
        // The dashboard is looked up after the destination has been selected and belongs to the
        // window's tree; the pointer is borrowed.
        dashboard = window->findChild<FullDesktopAssetsDashboard *>();
        ASSERT_NE(dashboard, nullptr);
        // A finished load alone is not enough, since the tests read wallet figures at once; the
        // wallet must be present as well.
        ASSERT_TRUE(frameUntil([&] { return !dashboard->state().loading() && dashboard->state().wallet(); }));
    }

    void TearDown() override
    {
        // The widgets go before the base fixture is torn down, so no view outlives the services it
        // was built on. The settle between them lets work left by the deletion run first.
        delete window;
        settle();
        AccountBackendFixture::TearDown();
    }

    // Polls the condition and moves the virtual clock by one frame before each check. A plain
    // waitUntil leaves the clock alone, so anything that hangs on a timer would never come due in
    // it.
    bool frameUntil(const std::function<bool()> &condition)
    {
        return waitUntil([&] {
            advanceFrame();
            return condition();
        });
    }
    // Virtual so that the live fixture can wait for the pushed frames as well; frameUntil picks
    // that up without a change of its own.
    virtual void advanceFrame() { clock.advanceBy(16ms); }

    // A reference into the running back end, not a snapshot: what it returns changes with a close
    // or a price step.
    const DemoTradingAccount &book() { return backend.state().trading; }
    QString coin() { return pages->getCoinNickname(CoinTypeEnum::usdt); }

    // The money of the demo account now, computed from its ledger and the
    // prices, as the test's own decimals.
    struct Figures {
        Decimal balance, margin, frozen, floating, available;
    };
    // Takes a snapshot; after a close it has to be taken again. With balance 10000, margin 2000,
    // frozen 300 and floating 50, available is 10000 - 2000 - 300 + 50 = 7750.
    Figures figures()
    {
        Figures f{book().balance(kUsdt), book().marginHeld(kUsdt), book().frozen(kUsdt), book().floatingPnl(kUsdt), {}};
        f.available = f.balance - f.margin - f.frozen + f.floating;
        return f;
    }

    // The funds ring's legend over those figures.
    QStringList fundsLegend(const Figures &f)
    {
        // The order of the entries is the order of the legend lines. The labels stay empty because
        // legend reads nothing but the values.
        return legend({{QStringLiteral("available"), QString(), f.available},
                       {QStringLiteral("margin"), QString(), f.margin},
                       {QStringLiteral("frozen"), QString(), f.frozen}},
                      coin());
    }

    void tapSection(const QString &name)
    {
        // Sections are found by object name, so the names in the dashboard's state must match
        // those of the tab buttons.
        auto *tab = dashboard->sectionBar()->findChild<QAbstractButton *>(name);
        ASSERT_NE(tab, nullptr);
        QTest::mouseClick(tab, Qt::LeftButton);
        settle();
    }

    FullDesktopAssetsPositionsWorkspace *positions() const
    {
        // Looked up afresh on each call and null while no such workspace exists, which is why
        // positionsLoaded checks it first.
        return window->findChild<FullDesktopAssetsPositionsWorkspace *>();
    }

    bool positionsLoaded()
    {
        // Positions and wallet load separately; the rows need the one and the account tiles the
        // other, so both must be done.
        FullDesktopAssetsPositionsWorkspace *workspace = positions();
        return workspace && workspace->listPanel() && !workspace->state().positionsLoading()
               && !workspace->state().walletLoading();
    }

    // What each row shows, from the book's open positions of the coin.
    QList<QStringList> expectedRows()
    {
        QList<QStringList> rows;
        for (const DemoOrder &order : book().positions()) {
            // The book holds positions of other coins too, while the table under test lists those
            // of this one.
            if (order.coinType != kUsdt)
                continue;
            const DemoInstrument *instrument = DemoInstruments::find(order.ticker);
            // An order whose ticker is unknown falls back to two decimals here, and below to no
            // name line and market -1.
            const qint64 precision = instrument ? instrument->pricePrecision : 2;
            // A price that is not set, such as a missing take profit, shows as a dash. The
            // precision is held within 0 to 12 before it is used as a digit count.
            const auto price = [&](const std::optional<Decimal> &value) {
                return value ? decimalFixedText(*value, int(std::clamp<qint64>(precision, 0, 12))) : QStringLiteral("\u2014");
            };
            const Decimal profit = book().floatingProfit(order);
            // Eleven cells in the column order of the table; a column added or moved there has to
            // be followed here. The plus sign is put on by hand for zero and gains, while a loss
            // brings its own minus. The open time is formatted in local time, which the fixture's
            // zone pins.
            rows << QStringList{order.ticker + (instrument ? QLatin1Char('\n') + instrument->name : QString()),
                                fullDesktopText(AssetsPositionTexts::marketLabel(instrument ? instrument->market : -1)),
                                fullDesktopText(order.orderSide == 1 ? QStringLiteral("买入") : QStringLiteral("卖出")),
                                order.qty.toString(),
                                price(order.price),
                                formatFinancialMoney(order.marginAmount),
                                (profit.sign() >= 0 ? QStringLiteral("+") : QString()) + formatFinancialMoney(profit),
                                price(order.takeProfit),
                                price(order.stopLoss),
                                QDateTime::fromMSecsSinceEpoch(order.gmtOpen).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                fullDesktopText(QStringLiteral("平仓"))};
        }
        return rows;
    }

    // In the server's order, which the test does not fix: compared sorted.
    static QList<QStringList> sorted(QList<QStringList> rows)
    {
        // Works on its own copy, so the caller's list keeps its order. Rows compare cell by cell
        // from the first one, and the same sort on both sides makes equal sets line up.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    QList<QStringList> shownRows()
    {
        QList<QStringList> rows;
        // Read through the model's display role, not from painted pixels: a profit cell that is
        // still counting gives its final text here.
        AssetsPositionsModel &model = positions()->listPanel()->table()->rows();
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells << model.index(row, column).data().toString();
            rows << cells;
        }
        return rows;
    }

    QStringList expectedTiles()
    {
        // Free margin is equity less margin and frozen, which equals the available figure. Balance
        // 10000, floating 50, margin 2000 and frozen 300 give 10000, 10050, 7750, 2000 and 300 as
        // the tiles.
        const Figures f = figures();
        const Decimal equity = f.balance + f.floating;
        return {formatFinancialMoney(f.balance), formatFinancialMoney(equity),
                formatFinancialMoney(equity - f.margin - f.frozen), formatFinancialMoney(f.margin),
                formatFinancialMoney(f.frozen)};
    }

    // Taps the position's "平仓" cell, confirms the dialog and waits until
    // the workspace has reloaded without the position; `closeRequests`
    // counts the close-order requests the back end received meanwhile.
    void closeFromItsCell(const QString &orderId, FullDesktopAssetPositionDialog *&dialog)
    {
        // Requests from before the tap are dropped first, so the count at the end covers this
        // close alone.
        backend.clearReceivedRequests();
        backend.recordRequests(true);
        closeRequests = 0;
        AssetsPositionsTable *table = positions()->listPanel()->table();
        table->tap(table->actionCell(QStringLiteral("assets-position-close-") + orderId));
        ASSERT_TRUE(frameUntil([&] { return window->findChild<FullDesktopAssetPositionDialog *>(); }));
        // Handed back through the reference because the caller dismisses the dialog after its own
        // checks. It stays null if the wait above fails, so callers wrap this helper in
        // ASSERT_NO_FATAL_FAILURE: a failed ASSERT leaves just the helper, not the test.
        dialog = window->findChild<FullDesktopAssetPositionDialog *>();
        // While the dialog is open the row must still exist but refuse a second close. That is
        // checked before confirming, since the row goes away afterwards.
        EXPECT_FALSE(table->rows().find(orderId)->actionEnabled(AssetPositionAction::close));
        dialog->confirmButton()->click();
        // Waiting for the loads alone could succeed before the reload has begun, so the position
        // must be gone from the state too. An item without an order id never counts as the closed
        // one.
        ASSERT_TRUE(frameUntil([&] {
            const AssetsPositionsWorkspaceState &state = positions()->state();
            return !state.positionsLoading() && !state.walletLoading()
                   && std::none_of(state.positions().cbegin(), state.positions().cend(),
                                   [&](const OrderItemDTO &item) { return item.orderId && *item.orderId == orderId; });
        }));
        // Counted after the reload, so a repeated request sent while waiting would show as 2.
        // Matching the end of the path leaves its prefix free.
        for (const BackendRequest &request : backend.receivedRequests())
            closeRequests += request.path.endsWith(QLatin1String("/order/close-order")) ? 1 : 0;
    }

    int closeRequests = 0;

    // Pins local time for the whole fixture, so the open times format alike on machines in other
    // zones.
    test::TimeZoneScope zone{"Asia/Tokyo"};
    std::shared_ptr<PageService> pages;
    std::shared_ptr<WalletService> wallet;
    // Owned by the fixture through TearDown; the home view and dashboard pointers below point into
    // its tree and are dead after the delete.
    QWidget *window = nullptr;
    FullDesktopHomeView *home = nullptr;
    FullDesktopAssetsDashboard *dashboard = nullptr;
};

// Reads the texts in the order the panel lists its metrics, so a swapped pair fails as well as a
// wrong amount.
QStringList shownMetrics(const QList<AssetsMetric *> &metrics)
{
    QStringList values;
    for (const AssetsMetric *metric : metrics)
        values << metric->valueText();
    return values;
}

// The wallet's floating profit moves many times a second. Behind another
// destination the overview's panels are not rebuilt for it; shown again,
// they catch up at once.
TEST_F(AssetsDestinationFlowTest, AHiddenOverviewCatchesUpWhenItShowsAgain)
{
    ASSERT_TRUE(frameUntil([&] { return dashboard->findChild<FullDesktopAssetsDistribution *>() != nullptr; }));
    auto *distribution = dashboard->findChild<FullDesktopAssetsDistribution *>();
    // Marks the distribution's parts as seen; a part made since is a rebuild.
    const auto markSeen = [&] {
        // A dynamic property stays with its object, so a part that is kept carries the mark and a
        // newly made one does not.
        for (QObject *part : distribution->children())
            part->setProperty("seenByTest", true);
    };
    const auto rebuilt = [&] {
        // Only direct children that are widgets count; the layout, also a child object, is passed
        // over by the cast. An unset property reads as an invalid variant, which gives the new
        // part away.
        for (QObject *part : distribution->children()) {
            auto *view = qobject_cast<QWidget *>(part);
            if (view && !view->property("seenByTest").isValid())
                return true;
        }
        return false;
    };
    // Fires on the bus directly instead of through the socket. Each call uses another amount, so a
    // push is never a repeat of the last value.
    const auto pushFloat = [&](int amount) {
        WsProfitFloatResponse push;
        push.usdtFloat = Money(Decimal::fromInt64(amount), Coin::usdt());
        eventBus().fire(WalletProfitFloatEvent(push));
        settle();
    };

    // The visible case comes first as a control: without proof that a push does rebuild, the
    // EXPECT_FALSE further down could pass for the wrong reason.
    markSeen();
    pushFloat(25);
    EXPECT_TRUE(rebuilt());

    home->selectDestination(QStringLiteral("trade"));
    // Marking waits until the dashboard is really hidden, so parts rebuilt on the way out are not
    // blamed on the pushes that follow.
    ASSERT_TRUE(frameUntil([&] { return !dashboard->isVisible(); }));
    markSeen();
    pushFloat(30);
    pushFloat(35);
    EXPECT_FALSE(rebuilt());

    home->selectDestination(QStringLiteral("assets"));
    // Nothing is marked or pushed again here, so a new part can only stem from showing the view
    // with what it missed.
    ASSERT_TRUE(frameUntil([&] { return dashboard->isVisible() && rebuilt(); }));
}

TEST_F(AssetsDestinationFlowTest, TheOverviewThePositionsAClosedPositionAndItsLedger)
{
    // The overview's panels from the demo account.
    Figures f = figures();
    ASSERT_TRUE(frameUntil([&] { return dashboard->findChild<AssetsSummaryContent *>(); }));
    auto *summary = dashboard->findChild<AssetsSummaryContent *>();
    EXPECT_EQ(shownMetrics(summary->metrics()),
              QStringList({formatFinancialMoney(f.balance + f.floating), formatFinancialMoney(f.available),
                           (f.floating.sign() >= 0 ? QStringLiteral("+") : QString()) + formatFinancialMoney(f.floating),
                           formatFinancialMoney(f.margin)}));
    // The second figure leaves the floating profit out, unlike the first; the two differ by
    // exactly that amount.
    EXPECT_EQ(shownMetrics(dashboard->findChild<AssetsFundsContent *>()->metrics()),
              QStringList({formatFinancialMoney(f.available), formatFinancialMoney(f.balance - f.margin - f.frozen),
                           formatFinancialMoney(f.margin), formatFinancialMoney(f.frozen)}));
    auto *accounts = dashboard->findChild<AssetsAccountContent *>();
    EXPECT_EQ(accounts->rows().at(0)->valueText(), formatFinancialMoney(f.balance) + QLatin1Char(' ') + coin());
    EXPECT_EQ(accounts->rows().at(2)->valueText(), QStringLiteral("3,000.00"));
    EXPECT_EQ(dashboard->findChild<AssetsCashContent *>()->tiles().at(0)->valueText(), formatFinancialMoney(f.balance));
    auto *trend = dashboard->findChild<FullDesktopAssetsTrend *>();
    EXPECT_EQ(trend->equityText(), formatFinancialMoney(f.balance + f.floating) + QLatin1Char(' ') + coin());
    auto *distribution = dashboard->findChild<FullDesktopAssetsDistribution *>();
    EXPECT_EQ(distribution->legendLines(), fundsLegend(f));
    // Market mode swaps the ring's entries from funds to markets; it is set back below so the view
    // is left as it was found.
    distribution->setMarketMode(true);
    settle();
    QList<OrderItemDTO> held = dashboard->state().positions();
    // Comparing the count with the book first makes sure the legend below is not built from a list
    // that lacks positions.
    EXPECT_EQ(held.size(), std::count_if(book().positions().cbegin(), book().positions().cend(),
                                         [](const DemoOrder &order) { return order.coinType == kUsdt; }));
    EXPECT_EQ(distribution->legendLines(), legend(marketAssetAllocation(held), coin()));
    distribution->setMarketMode(false);
    EXPECT_NE(dashboard->findChild<FullDesktopPositionsPanel *>(), nullptr);
    // The top bar shows the overview's layout menus.
    ASSERT_NE(dashboard->buildToolbar(nullptr), nullptr);

    // All positions: each row, the account tiles and the floating profit.
    tapSection(FullDesktopAssetsDashboardState::positionsSection);
    // The table stands in for the list's other states, so the helpers that reach for its rows must
    // wait until it is shown.
    ASSERT_TRUE(frameUntil([&] { return positionsLoaded() && positions()->listPanel()->showsTable(); }));
    EXPECT_EQ(sorted(shownRows()), sorted(expectedRows()));
    EXPECT_EQ(positions()->accountPanel()->values(), expectedTiles());
    // The figures from the start of the test still hold, as neither a price nor a position has
    // changed since.
    EXPECT_EQ(positions()->pnlPanel()->profit()->text(),
              (f.floating.sign() >= 0 ? QStringLiteral("+") : QString()) + formatFinancialMoney(f.floating));

    // A profit frame counts its one cell up; the others change at once.
    AssetsPositionsTable *table = positions()->listPanel()->table();
    // A copy of the row, so first.profit keeps the value from before the push while the model
    // moves on.
    const AssetsPositionRow first = table->rows().rowAt(0);
    const QString id = first.key;
    WsProfitFloatResponse push;
    push.orderId = OrderId(id);
    // Adding 40 to the old profit guarantees a different text; an unchanged one would leave
    // nothing to count.
    push.profitFloat = Money(*first.profit + Decimal::fromInt64(40), Coin());
    eventBus().fire(ProfitFloatEvent(push));
    clock.runPending();
    settle();
    // The model holds the final text at once, while the roll displays something else on its way
    // there; the next two checks tell these apart.
    EXPECT_EQ(table->rows().rowAt(0).texts[AssetsPositionTexts::profitColumn],
              AssetsPositionTexts::signedMoney(push.profitFloat.amount()));
    EXPECT_TRUE(table->rolls().isRolling(id));
    EXPECT_NE(table->rolls().shown(id, table->rows().rowAt(0).texts[AssetsPositionTexts::profitColumn]),
              table->rows().rowAt(0).texts[AssetsPositionTexts::profitColumn]);
    // Moves the virtual clock past the end of the roll, with no real waiting.
    clock.advanceBy(300ms);
    settle();
    EXPECT_FALSE(table->rolls().isRolling(id));

    // The search and a market filter.
    const DemoOrder sample = *std::find_if(book().positions().cbegin(), book().positions().cend(),
                                           [](const DemoOrder &order) { return order.coinType == kUsdt; });
    QLineEdit *search = positions()->listPanel()->search();
    // Leading blanks and lower case check that the search trims and ignores case. The sample above
    // is a copy, so it stays usable after its position has left the book.
    QTest::keyClicks(search, QStringLiteral("  ") + sample.ticker.left(3).toLower());
    settle();
    for (const AssetsPositionRow &row : table->rows().rows())
        EXPECT_TRUE(row.position->ticker->toLower().contains(sample.ticker.left(3).toLower()));
    // The loop above passes on an empty table; this makes sure the search left something to check.
    EXPECT_GE(table->rows().rowCount(), 1);
    search->clear();
    const qint64 market = DemoInstruments::find(sample.ticker)->market;
    auto *option = positions()->marketPanel()->findChild<QAbstractButton *>(QStringLiteral("assets-position-market-")
                                                                              + QString::number(market));
    ASSERT_NE(option, nullptr);
    QTest::mouseClick(option, Qt::LeftButton);
    settle();
    for (const AssetsPositionRow &row : table->rows().rows())
        EXPECT_EQ(row.position->marketType->wire(), market);
    EXPECT_EQ(positions()->listPanel()->marketLabel(), AssetsPositionTexts::marketLabel(market));
    // The filter goes back to all markets before the close, which needs the sample's row in the
    // table.
    QTest::mouseClick(positions()->marketPanel()->findChild<QAbstractButton *>(QStringLiteral("assets-position-market-all")),
                      Qt::LeftButton);
    settle();

    // Close a position from its "平仓" cell.
    const QString closing = sample.orderId;
    // What reaches the bus meanwhile: the workspace's own reload, the
    // socket's ORDER frame of the close and the wallet's reload it asks for.
    QStringList heard;
    // The subscriptions start before the tap so that no event of the close is missed. They write
    // to the list declared above them, which as the earlier local is destroyed after them.
    Subscription closeFrames = eventBus().subscribe<OrderCloseSuccessEvent>(
        [&heard](const OrderCloseSuccessEvent &event) { heard << QStringLiteral("close ") + textOr(event.data.orderId); });
    Subscription refreshes = eventBus().subscribe<OrderRefreshEvent>([&heard](const OrderRefreshEvent &) { heard << QStringLiteral("order refresh"); });
    Subscription walletUpdates = eventBus().subscribe<WsWalletUpdateEvent>([&heard](const WsWalletUpdateEvent &) { heard << QStringLiteral("wallet update"); });
    FullDesktopAssetPositionDialog *dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(closeFromItsCell(closing, dialog));
    EXPECT_EQ(closeRequests, 1);
    const QString closeFrame = QStringLiteral("close ") + closing;
    ASSERT_TRUE(frameUntil([&] {
        // The search for the wallet update starts at the close frame, because the workspace's own
        // reload may have put one earlier. In "order refresh, wallet update, close, wallet update"
        // the close is at 2 and the update that counts at 3.
        const qsizetype closedAt = heard.indexOf(closeFrame);
        return closedAt >= 0 && heard.indexOf(QStringLiteral("wallet update"), closedAt) > closedAt;
    })) << "the socket's ORDER frame of the close, then the wallet's reload: " << heard.join(u", ").toStdString();
    // The close done, the workspace reloads the orders, then the wallet.
    const qsizetype reload = heard.indexOf(QStringLiteral("order refresh"));
    ASSERT_GE(reload, 0) << heard.join(u", ").toStdString();
    // Strict neighbours: no other recorded event may come between the two. value() yields an empty
    // string past the end, so a missing update fails the check instead of reading out of range.
    EXPECT_EQ(heard.value(reload + 1), QStringLiteral("wallet update")) << heard.join(u", ").toStdString();
    EXPECT_EQ(table->rows().find(closing), nullptr);
    // Taken again because the close moved the margin, the balance and the floating profit.
    f = figures();
    // expectedTiles reads the book on each poll, so both sides are compared as they stand at that
    // moment.
    ASSERT_TRUE(frameUntil([&] { return positions()->accountPanel()->values() == expectedTiles(); }));
    EXPECT_EQ(positions()->pnlPanel()->profit()->text(),
              (f.floating.sign() >= 0 ? QStringLiteral("+") : QString()) + formatFinancialMoney(f.floating));
    EXPECT_EQ(sorted(shownRows()), sorted(expectedRows()));
    // The button may be null, and then there is nothing to dismiss.
    if (QPushButton *done = dialog->cancelButton())
        done->click();
    settle();

    // The overview again: both rings; the ledger has the close.
    tapSection(FullDesktopAssetsDashboardState::overviewSection);
    ASSERT_TRUE(frameUntil([&] { return !dashboard->state().loading() && dashboard->findChild<FullDesktopAssetsDistribution *>(); }));
    // Looked up again instead of reusing the earlier pointer, since leaving the overview may have
    // replaced the panel.
    distribution = dashboard->findChild<FullDesktopAssetsDistribution *>();
    EXPECT_EQ(distribution->legendLines(), fundsLegend(f));
    distribution->setMarketMode(true);
    settle();
    EXPECT_EQ(distribution->legendLines(), legend(marketAssetAllocation(dashboard->state().positions()), coin()));
    distribution->setMarketMode(false);
    tapSection(FullDesktopAssetsDashboardState::historySection);
    auto *history = dashboard->findChild<AssetsFundsHistory *>();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(frameUntil([&] { return !history->state().loading(); }));
    QMap<qint64, Decimal> closeRecords;
    for (const TransferRecordItemVO &record : history->state().records()) {
        // Keyed by record type, so the fee and the profit of this one order can be picked apart. A
        // type that cannot be read lands under -1 and an unreadable amount counts as zero.
        if (record.orderId == closing)
            closeRecords.insert(wireOf(record.type).value_or(-1), amountOf(record.amount).value_or(Decimal()));
    }
    // The close's own figures, worked out from the closed trade the ledger
    // keeps: the fee at the fee rate of its close, the profit of the move.
    const DemoOrder &closed = book().history().last();
    // Taking the last trade of the history is only right if it is the one just closed, so that is
    // settled before its numbers are used.
    ASSERT_EQ(closed.orderId, closing);
    ASSERT_TRUE(closed.closePrice);
    // The move counts in the position's favour: bought at 100 and closed at 103 gives 3, while
    // sold at 100 and closed at 103 gives -3.
    const Decimal move = closed.isBuy() ? *closed.closePrice - closed.price : closed.price - *closed.closePrice;
    // Checked apart from the amount, because value() returns a default for a missing key and would
    // hide which of the two went wrong.
    ASSERT_TRUE(closeRecords.contains(3)) << "closing fee";
    // Negative because the fee leaves the account. It is charged on the closing value: 103 at a
    // quantity of 2 makes 206 times the fee fraction, and the realised profit below is 3 * 2 = 6.
    EXPECT_EQ(closeRecords.value(3), -(*closed.closePrice * closed.qty * DemoInstrument::feeFraction()));
    ASSERT_TRUE(closeRecords.contains(9)) << "realised profit";
    EXPECT_EQ(closeRecords.value(9), move * closed.qty);
}

// The destination with the venue's prices moving once a second of the
// clock: after each step the back end pushes every position's floating
// profit and then the wallets' over the socket.
class AssetsDestinationLiveFlowTest : public AssetsDestinationFlowTest {
protected:
    AssetsDestinationLiveFlowTest() : AssetsDestinationFlowTest(marketTicking(1)) {}

    void SetUp() override
    {
        // Subscribed before the base SetUp, which connects the socket and already moves the clock:
        // a frame missed there would leave the count behind the steps for good.
        walletFloats = eventBus().subscribe<WalletProfitFloatEvent>([this](const WalletProfitFloatEvent &event) {
            ++walletFrames;
            lastWalletFloat = event.data.usdtFloat.amount();
        });
        AssetsDestinationFlowTest::SetUp();
    }

    // The venue's timer started with the test's clock: it steps on whole
    // seconds from the clock's start.
    static qint64 sinceStepMs(qint64 nowMs) { return (nowMs - VirtualClock::defaultStartMs) % 1000; }

    // Moves the clock on; each step it passes is waited for until its
    // wallets' frame is heard, which comes after the positions' on the same
    // socket: no frame of a past step is then still on its way.
    void advanceHearingSteps(std::chrono::milliseconds by)
    {
        // Worked out before the clock moves. At 990 ms past a step, 16 ms more makes 1006 / 1000 =
        // 1 further frame; at 400 ms, another 400 ms makes none and the wait ends at once.
        const int expected = walletFrames + int((sinceStepMs(clock.nowMs()) + by.count()) / 1000);
        clock.advanceBy(by);
        EXPECT_TRUE(waitUntil([&] { return walletFrames >= expected; })) << "frames of the steps passed";
    }
    // Makes the inherited frameUntil keep pace with the venue, so the count of frames stays right
    // through the base fixture's waits too.
    void advanceFrame() override { advanceHearingSteps(16ms); }

    // The clock on to the venue's next step, its frames heard and the
    // workspace's loads done. The clock then stands at the step: less than
    // a second on, no other comes.
    void nextStep()
    {
        // Lands exactly on a step: 400 ms past one moves 600 ms, and standing on one moves a full
        // 1000 ms.
        advanceHearingSteps(std::chrono::milliseconds(1000 - sinceStepMs(clock.nowMs())));
        // waitUntil and not frameUntil, because moving the clock here would carry it off the step.
        ASSERT_TRUE(waitUntil([&] { return !positions()->state().positionsLoading() && !positions()->state().walletLoading(); }));
        settle();
    }

    // Keyed by order, so two readings can be compared even if the rows have changed places.
    QMap<QString, QString> shownProfits()
    {
        QMap<QString, QString> profits;
        const AssetsPositionsModel &model = positions()->listPanel()->table()->rows();
        for (const AssetsPositionRow &row : model.rows())
            profits.insert(row.key, row.texts[AssetsPositionTexts::profitColumn]);
        return profits;
    }

    Subscription walletFloats;
    int walletFrames = 0;
    Decimal lastWalletFloat;
};

TEST_F(AssetsDestinationLiveFlowTest, TheVenuesFramesMoveTheRowsTheTilesAndFollowAClose)
{
    tapSection(FullDesktopAssetsDashboardState::positionsSection);
    ASSERT_TRUE(frameUntil([&] { return positionsLoaded() && positions()->listPanel()->showsTable(); }));
    AssetsPositionsTable *table = positions()->listPanel()->table();
    // Brings the clock onto a step first, so the reading taken before the next one starts from a
    // known point.
    ASSERT_NO_FATAL_FAILURE(nextStep());
    advanceHearingSteps(400ms); // the rolls of that step end before the next
    settle();

    // A step's profit frames count up the profit cell of each row whose
    // profit moved, and only that cell; the tiles follow the wallets' frame.
    const QMap<QString, QString> before = shownProfits();
    ASSERT_NO_FATAL_FAILURE(nextStep());
    // The clock has not moved since the step, so the book's prices are the ones the frames were
    // computed from.
    EXPECT_EQ(sorted(shownRows()), sorted(expectedRows()));
    const QMap<QString, QString> after = shownProfits();
    int moved = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // Compares the displayed texts, so a move too small to alter the shown digits must not
        // start a roll either. A row missing from the earlier reading counts as changed.
        const bool changed = before.value(it.key()) != it.value();
        moved += changed ? 1 : 0;
        EXPECT_EQ(table->rolls().isRolling(it.key()), changed) << it.key().toStdString();
    }
    // Without this the loop would also pass if no profit had moved at all.
    EXPECT_GT(moved, 0);
    EXPECT_EQ(lastWalletFloat, figures().floating);
    EXPECT_EQ(positions()->accountPanel()->values(), expectedTiles());
    advanceHearingSteps(400ms); // the floating profit counts to its value
    settle();
    EXPECT_EQ(positions()->pnlPanel()->profit()->text(),
              (lastWalletFloat.sign() >= 0 ? QStringLiteral("+") : QString()) + formatFinancialMoney(lastWalletFloat));

    // Closed from its cell: one request, then the next step's wallets'
    // frame leaves the closed position's profit out.
    const QString closing = table->rows().rowAt(0).key;
    // The id was copied from the first row before the close, since that row is gone afterwards.
    FullDesktopAssetPositionDialog *dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(closeFromItsCell(closing, dialog));
    EXPECT_EQ(closeRequests, 1);
    ASSERT_NO_FATAL_FAILURE(nextStep()); // also the wallet's reload the close's frame asks for
    EXPECT_EQ(table->rows().find(closing), nullptr);
    // The book no longer counts the closed position, so equality shows that the pushed sum has
    // dropped it as well.
    EXPECT_EQ(lastWalletFloat, figures().floating);
    EXPECT_EQ(sorted(shownRows()), sorted(expectedRows()));
    EXPECT_EQ(positions()->accountPanel()->values(), expectedTiles());
    // The profit figure counts up to its new value, and 400 ms from the step ends that without
    // reaching the next one.
    advanceHearingSteps(400ms);
    settle();
    EXPECT_EQ(positions()->pnlPanel()->profit()->text(),
              (lastWalletFloat.sign() >= 0 ? QStringLiteral("+") : QString()) + formatFinancialMoney(lastWalletFloat));
    if (QPushButton *done = dialog->cancelButton())
        done->click();
    settle();
}

} // namespace
} // namespace tavrin
