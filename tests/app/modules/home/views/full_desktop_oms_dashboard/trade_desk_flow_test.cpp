#include "app/modules/home/views/full_desktop_oms_dashboard/full_desktop_oms_dashboard.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/events/trade_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/data_line.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/number_field.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/risk_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_binding.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_services.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_detail_strip.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_funds_view.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_table.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_controls.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_panel.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/market/widgets/kline/controllers/chart_order_markers.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/quant/presentation/live/quant_monitor_chart_orders.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/global/account_service_table.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/chart/financial_price_chart.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_market.h"
#include "support/clock_steps.h"

#include <QAbstractButton>
#include <QHash>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using Tabs = PositionsPanelTabs;
using test::runTask;
using test::waitUntil;

const QString kTicker = QStringLiteral("MSFT");
constexpr qint64 kDeskUsdt = 100;

Decimal d(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

// The venue's fee on each side of a trade, as a fraction of its value.
Decimal fee(const Decimal &price, const Decimal &qty)
{
    return price * qty * d("0.0005");
}

// The margin a position holds: its value over the leverage.
Decimal margin(const Decimal &price, const Decimal &qty, const Decimal &rate)
{
    return (price * qty).divide(rate, 12);
}

// The positions panel's close results and messages, as the panel hands
// them to its dialogs.
class RecordedResults : public PositionResultDialog {
public:
    void showLoading() override { calls << QStringLiteral("loading"); }
    void showSuccess(const QList<PositionResultLine> &shown, const std::optional<QString> &, const std::optional<QString> &,
                     const QString &) override
    {
        calls << QStringLiteral("success");
        lines = shown;
    }
    void showFailure(const QString &message) override { calls << QStringLiteral("failure:") + message; }
    void close() override { calls << QStringLiteral("close"); }

    QStringList calls;
    QList<PositionResultLine> lines;
};

// What the account's funds must read, kept by hand from the venue's rules.
struct Funds {
    Decimal balance;
    Decimal margin;
    Decimal frozen;
    Decimal realised;

    // The free margin without the floating profit, which moves with every
    // price: the wallet's available balance less its floating profit.
    Decimal available() const { return balance - margin - frozen; }
};

// The trade desk as the program builds it, signed in to the local back
// end, whose prices step every 100 ms of virtual time.
class TradeDeskFlowTest : public test::AccountBackendFixture {
protected:
    TradeDeskFlowTest() : AccountBackendFixture(marketTicking(10)) {}

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        KeyTranslator::install();
        savedHooks = OmsPanelHooks::shared();
        page = startSignedInWithPages(QStringLiteral("10001"));
        wallet = registered<WalletService>();
        ASSERT_NE(wallet, nullptr);
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(waitUntil([&] { return socket->isConnected()() && wallet->walletDetail()(); }));

        OmsPanelBinding::install();
        // The charts mark the account's fills, as the program's start-up has them.
        QuantMonitorChartOrders::registerFactory(DependencyContainer::instance());
        // The real panel, whose result dialog and messages the test reads.
        OmsPanelHooks::shared().positions = [this]() -> QWidget * {
            FullDesktopPositionsPanel::Hooks hooks;
            hooks.feedback = [this](const QString &title, const QString &message, bool) {
                notices << title + QStringLiteral(": ") + message;
            };
            hooks.errorText = [](const std::exception &error) { return QString::fromUtf8(error.what()); };
            hooks.resultDialog = results;
            return new FullDesktopPositionsPanel(PositionsPanelServices::app(), std::move(hooks));
        };
        dashboard = std::make_unique<FullDesktopOmsDashboard>(key, FullDesktopOmsDashboard::Options{.store = store});
        dashboard->resize(1600, 900);
        dashboard->show();
        settle();
        dashboard->selection().selectInstrument({MarketType::stock, kTicker});
        settle();
        ticket = dashboard->findChild<OrderTicketPanel *>();
        positions = dashboard->findChild<FullDesktopPositionsPanel *>();
        ASSERT_NE(ticket, nullptr);
        ASSERT_NE(positions, nullptr);
        ASSERT_TRUE(waitUntil([&] { return ticket->form().detail().has_value() && ticket->submitButton()->isEnabled(); }));
    }

    void TearDown() override
    {
        dashboard.reset();
        settle();
        OmsPanelHooks::shared() = savedHooks;
        AccountBackendFixture::TearDown();
    }

    static void settle()
    {
        test::settleEvents(3);
    }

    const DemoInstrument &quote() const { return *backend.state().market.find(kTicker); }

    // One step of the market, with what the socket then carries delivered.
    void step()
    {
        clock.advanceBy(100ms);
        settle();
    }

    // Steps the market until the condition holds; false after a minute of
    // market time.
    bool stepUntil(const std::function<bool()> &condition)
    {
        return test::stepClockUntil(clock, condition, [] { settle(); });
    }

    void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    void type(OrderTicketField field, const QString &text)
    {
        QLineEdit *edit = ticket->field(field)->field();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
    }

    OrderTicketChoiceButton *orderTypeButton(const QString &label) const
    {
        for (OrderTicketChoiceButton *button : ticket->findChildren<OrderTicketChoiceButton *>()) {
            if (button->source() == label)
                return button;
        }
        return nullptr;
    }

    // Submits and waits until the ticket's order got its socket result.
    void submit()
    {
        // The button waits for a quote of the side (a market order) and
        // the instrument's detail; a click before that does nothing.
        ASSERT_TRUE(waitUntil([&] { return ticket->submitButton()->isEnabled(); }));
        click(ticket->submitButton());
        const OrderTicketSubmission &submission = ticket->submission();
        ASSERT_TRUE(submission.awaitingResult()) << "the click sent the order";
        ASSERT_TRUE(waitUntil([&] { return !submission.submitting() && !submission.awaitingResult(); }));
    }

    // The tab's rows from a load asked now: the panel keeps the answer of
    // its latest load, so this also waits out any load before it.
    const QList<OrderItemDTO> &rowsOf(const QString &tab)
    {
        PositionsPanelState &state = positions->state();
        if (state.selectedTab() != tab)
            state.selectTab(tab);
        // A frame that lands meanwhile starts a reload that supersedes this
        // answer; ask again until a load has finished with nothing after it.
        for (int attempt = 0; attempt < 10; ++attempt) {
            runTask(state.loadTab());
            settle();
            if (!state.isLoading())
                break;
        }
        return state.orderRows();
    }

    // The positions in the instrument the panel shows by itself.
    QStringList listedPositions() const
    {
        QStringList ids;
        if (positions->state().selectedTab() != Tabs::positions)
            return ids;
        for (const OrderItemDTO &row : positions->state().orderRows()) {
            if (row.ticker == kTicker)
                ids << textOr(row.orderId);
        }
        return ids;
    }

    std::optional<OrderItemDTO> rowOf(const QString &tab, const QString &orderId)
    {
        for (const OrderItemDTO &row : rowsOf(tab)) {
            if (textOr(row.orderId) == orderId)
                return row;
        }
        return std::nullopt;
    }

    // The ids of the open positions in the instrument, as the panel lists them.
    QStringList shownPositions()
    {
        QStringList ids;
        for (const OrderItemDTO &row : rowsOf(Tabs::positions)) {
            if (row.ticker == kTicker)
                ids << textOr(row.orderId);
        }
        return ids;
    }

    Decimal realisedShown()
    {
        Decimal total;
        for (const OrderItemDTO &row : rowsOf(Tabs::fillHistory)) {
            if (row.ticker == kTicker)
                total = total + amountOf(row.profit).value_or(Decimal());
        }
        return total;
    }

    // The funds tab and the history agree with the hand-kept figures, and
    // so does the wallet unless a second of market could change them.
    void expectFunds(const Funds &expected, const char *after, bool walletSettles = true)
    {
        SCOPED_TRACE(after);
        rowsOf(Tabs::funds);
        ASSERT_TRUE(positions->state().fundsWallet());
        const WalletDetailVO wallet = *positions->state().fundsWallet();
        EXPECT_EQ(amountOf(wallet.amount), expected.balance);
        EXPECT_EQ(amountOf(wallet.marginAmount), expected.margin);
        EXPECT_EQ(amountOf(wallet.freezeAmount), expected.frozen);
        ASSERT_TRUE(wallet.availableBalance && wallet.floatingPnl);
        EXPECT_EQ((*wallet.availableBalance - *wallet.floatingPnl).amount(), expected.available());
        EXPECT_EQ(realisedShown(), expected.realised);
        if (!walletSettles)
            return;
        // The ticket's available funds come from the account's wallet, which
        // reloads a second after an order frame.
        clock.advanceBy(1s);
        EXPECT_TRUE(waitUntil([&] {
            const auto detail = this->wallet->walletDetail()();
            return detail && detail->availableBalance && detail->floatingPnl
                && (*detail->availableBalance - *detail->floatingPnl).amount() == expected.available();
        }));
    }

    // Closes qty of the position from its row's button and its dialog.
    void closeFromPanel(const QString &orderId, const QString &qty)
    {
        const QList<OrderItemDTO> &rows = rowsOf(Tabs::positions);
        qsizetype index = -1;
        for (qsizetype i = 0; i < rows.size(); ++i)
            index = textOr(rows[i].orderId) == orderId ? i : index;
        ASSERT_GE(index, 0);
        const QList<PositionOrderRow *> &shown = positions->table()->rows();
        ASSERT_GT(shown.size(), index);
        const QList<QPushButton *> buttons = shown[index]->findChildren<QPushButton *>();
        ASSERT_EQ(buttons.size(), 1);
        click(buttons.front());
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(positions->window());
        ASSERT_NE(route, nullptr);
        auto *edit = route->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, qty);
        click(route->frame()->confirmButton());
        ASSERT_TRUE(waitUntil([&] { return !positions->state().busyOrderIds().contains(OrderId(orderId)); }));
    }

    // The value of the ticket's data line with that label.
    QString ticketLine(const QString &label) const
    {
        for (const DataLine *line : ticket->findChildren<DataLine *>()) {
            if (line->label()->source() == label)
                return line->value()->source();
        }
        return {};
    }

    // Selects the instrument and waits until the ticket can order it.
    void trade(const QString &ticker, MarketType market)
    {
        dashboard->selection().selectInstrument({market, ticker});
        settle();
        ASSERT_TRUE(waitUntil([&] {
            return ticket->form().instrument().ticker == ticker && ticket->form().detail().has_value()
                && ticket->submitButton()->isEnabled();
        }));
    }

    void expectCloseFrame(const QString &frame)
    {
        EXPECT_TRUE(waitUntil([&] { return closeFrames.contains(frame); })) << closeFrames.join(u", ").toStdString();
    }

    // The order frames of closes that reached the terminal's bus.
    QStringList closeFrames;
    Subscription closed = eventBus().subscribe<OrderCloseSuccessEvent>([this](const OrderCloseSuccessEvent &event) {
        closeFrames << QStringLiteral("closed ") + textOr(event.data.orderId);
    });
    Subscription reduced = eventBus().subscribe<OrderReducedSuccessEvent>([this](const OrderReducedSuccessEvent &event) {
        closeFrames << QStringLiteral("reduced ") + textOr(event.data.orderId) + QLatin1Char(' ')
                + event.data.qty.value_or(Decimal()).toString();
    });
    std::shared_ptr<RecordedResults> results = std::make_shared<RecordedResults>();
    QStringList notices;
    OmsPanelHooks savedHooks;
    FullDesktopWorkspaceKey key;
    std::shared_ptr<test::MemoryWorkspaceStore> store = std::make_shared<test::MemoryWorkspaceStore>();
    std::shared_ptr<PageService> page;
    std::shared_ptr<WalletService> wallet;
    std::unique_ptr<FullDesktopOmsDashboard> dashboard;
    OrderTicketPanel *ticket = nullptr;
    FullDesktopPositionsPanel *positions = nullptr;
};

TEST_F(TradeDeskFlowTest, OrdersFromTheTicketAndClosesFromThePositionsMoveTheFundsExactly)
{
    const DemoTradingAccount &trading = backend.state().trading;
    Funds funds{trading.balance(kDeskUsdt), trading.marginHeld(kDeskUsdt), trading.frozen(kDeskUsdt), Decimal()};
    expectFunds(funds, "signed in");

    // The ticket follows the moving quote.
    const Decimal firstAsk = quote().ask;
    const auto tracking = [&] {
        return waitUntil([&] { return ticket->form().quotes().ask() == quote().ask; }, 1000);
    };
    bool followed = false;
    for (int i = 0; i < 50 && !followed; ++i) {
        step();
        followed = tracking() && quote().ask != firstAsk;
    }
    ASSERT_TRUE(followed);
    EXPECT_EQ(ticket->form().quotes().bid(), quote().bid);

    // A market buy of 10 fills at the ask of the moment.
    type(OrderTicketField::quantity, QStringLiteral("10"));
    const Decimal boughtAt = quote().ask;
    const QStringList before = shownPositions();
    submit();
    ASSERT_EQ(ticket->field(OrderTicketField::quantity)->field()->text(), QStringLiteral("0"));
    // The order's frame has the panel load the new position.
    ASSERT_TRUE(waitUntil([&] { return listedPositions().size() == before.size() + 1; }));
    QStringList after = listedPositions();
    for (const QString &id : before)
        after.removeOne(id);
    ASSERT_EQ(after.size(), 1);
    const QString marketId = after.front();
    const std::optional<OrderItemDTO> opened = rowOf(Tabs::positions, marketId);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->price, boughtAt);
    ASSERT_EQ(opened->qty, d("10"));
    const Decimal rate = Decimal::fromInt64(ticket->form().leverage());
    funds.balance = funds.balance - fee(boughtAt, d("10"));
    funds.margin = funds.margin + margin(boughtAt, d("10"), rate);
    expectFunds(funds, "the market buy");

    // A limit buy of 4 one cent under the ask rests until the walk reaches it.
    click(orderTypeButton(OrderTicketForm::limitOrderLabel));
    const Decimal limit = quote().ask - d("0.01");
    type(OrderTicketField::price, limit.toString());
    type(OrderTicketField::quantity, QStringLiteral("4"));
    submit();
    std::optional<QString> limitId;
    for (const OrderItemDTO &row : rowsOf(Tabs::openOrders)) {
        if (row.ticker == kTicker && row.price == Price(limit))
            limitId = textOr(row.orderId);
    }
    ASSERT_TRUE(limitId);
    funds.frozen = funds.frozen + margin(limit, d("4"), rate);
    // Nothing was charged for the resting order: the funds answer, asked
    // after the order's frame, shows the balance untouched.
    expectFunds(funds, "the resting limit buy", false);

    shownPositions();
    ASSERT_TRUE(stepUntil([&] { return quote().ask <= limit; })) << "the walk never reached the limit";
    // The fill's frame has the panel load the filled position.
    ASSERT_TRUE(waitUntil([&] { return listedPositions().contains(*limitId); }));
    const std::optional<OrderItemDTO> filled = rowOf(Tabs::positions, *limitId);
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->price, limit);
    funds.frozen = funds.frozen - margin(limit, d("4"), rate);
    funds.balance = funds.balance - fee(limit, d("4"));
    funds.margin = funds.margin + margin(limit, d("4"), rate);
    expectFunds(funds, "the limit fill");

    // A partial close of 3 from the positions panel, at the bid of the moment.
    step();
    const Decimal firstBid = quote().bid;
    closeFromPanel(marketId, QStringLiteral("3"));
    expectCloseFrame(QStringLiteral("reduced ") + marketId + QStringLiteral(" 3"));
    std::optional<OrderItemDTO> reduced = rowOf(Tabs::positions, marketId);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(reduced->qty, d("7"));
    funds.realised = funds.realised + (firstBid - boughtAt) * d("3");
    funds.balance = funds.balance + (firstBid - boughtAt) * d("3") - fee(firstBid, d("3"));
    funds.margin = funds.margin - margin(boughtAt, d("3"), rate);
    expectFunds(funds, "the partial close");

    // The rest of it closes whole.
    step();
    const Decimal secondBid = quote().bid;
    closeFromPanel(marketId, QStringLiteral("7"));
    expectCloseFrame(QStringLiteral("closed ") + marketId);
    EXPECT_FALSE(shownPositions().contains(marketId));
    funds.realised = funds.realised + (secondBid - boughtAt) * d("7");
    funds.balance = funds.balance + (secondBid - boughtAt) * d("7") - fee(secondBid, d("7"));
    funds.margin = funds.margin - margin(boughtAt, d("7"), rate);
    expectFunds(funds, "the full close");
}

// BTCUSDT trades in ten-thousandths of a coin at leverage 5 and a fee of
// 0.05 %: the ticket offers the largest such quantity the usable balance
// pays for, estimates a hundredth of a coin, and the venue fills the
// hundredth as typed. A part of it closed from the positions panel is
// reported as the venue booked the fill.
TEST_F(TradeDeskFlowTest, AHundredthOfACoinIsOfferedFilledAndClosedAsTheVenueBooksIt)
{
    const QString btc = QStringLiteral("BTCUSDT");
    trade(btc, MarketType::crypto);
    ASSERT_EQ(ticket->form().leverage(), 5) << "the smallest leverage the maker offers for crypto";
    const Decimal ask = *ticket->form().quotes().ask();
    ASSERT_EQ(ask, backend.state().market.find(btc)->ask);
    const Decimal usable = wallet->balance().feeMarginAmount().amount();
    const Decimal perCoin = ask.divide(d("5"), 10) + ask * d("0.0005");
    const Decimal most = decimalTruncated(usable.divide(perCoin, 10), 4);
    ASSERT_GT(most, d("0.01"));
    EXPECT_EQ(ticketLine(QStringLiteral("最大可买")), most.toString() + QStringLiteral(" ") + btc);

    type(OrderTicketField::quantity, QStringLiteral("0.01"));
    const Decimal estimate = (ask * d("0.01")).divide(d("5"), 10) + ask * d("0.01") * d("0.0005");
    EXPECT_TRUE(ticketLine(QStringLiteral("预计占用资金")).startsWith(formatAmount(estimate) + QLatin1Char(' ')));
    EXPECT_GT(estimate, d("86"));
    const qsizetype before = backend.state().trading.positions().size();
    submit();
    const QList<DemoOrder> &open = backend.state().trading.positions();
    ASSERT_EQ(open.size(), before + 1);
    const DemoOrder bought = open.last();
    EXPECT_EQ(bought.ticker, btc);
    EXPECT_EQ(bought.qty, d("0.01"));
    EXPECT_EQ(bought.marginRate, 5);

    // Close 0.004 of it; the card names the fill's close price and profit.
    ASSERT_TRUE(waitUntil([&] { return rowOf(Tabs::positions, bought.orderId).has_value(); }));
    step();
    closeFromPanel(bought.orderId, QStringLiteral("0.004"));
    expectCloseFrame(QStringLiteral("reduced ") + bought.orderId + QStringLiteral(" 0.004"));
    ASSERT_TRUE(waitUntil([&] { return results->calls.contains(QStringLiteral("success")); }))
        << results->calls.join(u", ").toStdString();
    const DemoOrder &fill = backend.state().trading.history().last();
    ASSERT_EQ(fill.orderId, bought.orderId);
    ASSERT_EQ(fill.closeQty, d("0.004"));
    ASSERT_EQ(results->lines.size(), 6);
    EXPECT_EQ(results->lines[1].value, QStringLiteral("0.004"));
    EXPECT_EQ(results->lines[2].value, decimalFixedText(bought.price, 1));
    EXPECT_EQ(results->lines[3].value, decimalFixedText(*fill.closePrice, 1));
    EXPECT_EQ(results->lines[5].value, formatTransferCurrency(DemoTradingAccount::realisedProfit(fill)));
}

// A pending order cancelled from its detail strip leaves the table with
// the orders still pending, and its caption counts them.
TEST_F(TradeDeskFlowTest, ACancelFromTheDetailStripLeavesTheOtherPendingOrdersShown)
{
    click(orderTypeButton(OrderTicketForm::limitOrderLabel));
    const Decimal limit = quote().ask - d("5");
    type(OrderTicketField::price, limit.toString());
    type(OrderTicketField::quantity, QStringLiteral("1"));
    submit();
    const qsizetype pending = backend.state().trading.pendingOrders().size();
    ASSERT_GE(pending, 2) << "the seeded XAUUSD order and this one";
    const QString orderId = backend.state().trading.pendingOrders().last().orderId;
    ASSERT_EQ(rowsOf(Tabs::openOrders).size(), pending);
    settle();
    qsizetype index = -1;
    for (qsizetype i = 0; i < positions->state().orderRows().size(); ++i)
        index = textOr(positions->state().orderRows()[i].orderId) == orderId ? i : index;
    ASSERT_GE(index, 0);
    QTest::mouseClick(positions->table()->rows()[index], Qt::LeftButton);
    settle();
    const QList<PositionDetailStrip *> strips = positions->table()->findChildren<PositionDetailStrip *>();
    ASSERT_EQ(strips.size(), 1);
    click(strips[0]->findChild<QPushButton *>());
    ASSERT_TRUE(waitUntil([&] { return !notices.isEmpty(); }));
    EXPECT_EQ(notices.last(), fullDesktopText(QStringLiteral("交易已提交")) + QStringLiteral(": ")
                                  + fullDesktopText(QStringLiteral("限价委托已撤销。")));
    EXPECT_EQ(backend.state().trading.pendingOrders().size(), pending - 1);
    // The cancel's reload has come back with the rest.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return !positions->state().isLoading() && positions->state().orderRows().size() == pending - 1;
    }));
    EXPECT_EQ(positions->table()->rows().size(), pending - 1);
    EXPECT_EQ(positions->state().tabCaption(Tabs::openOrders),
              fullDesktopText(Tabs::openOrders) + QStringLiteral(" (%1)").arg(pending - 1));
}

// The funds tab and the risk monitor show the same available balance and
// floating profit at every moment, also while the prices move.
TEST_F(TradeDeskFlowTest, TheFundsTabAgreesWithTheRiskMonitorWhileThePricesMove)
{
    RiskPanel *monitor = dashboard->findChild<RiskPanel *>();
    ASSERT_NE(monitor, nullptr);
    rowsOf(Tabs::funds);
    settle();
    const auto figure = [&](const QString &label) {
        for (const DataLine *line : positions->funds()->lines()) {
            if (line->label()->source() == label)
                return line->value()->source();
        }
        return QString();
    };
    const auto monitored = [&](const QString &label) {
        const std::optional<RiskMonitorRows> &rows = monitor->shown();
        if (rows) {
            for (const QList<RiskLineRow> *part : {&rows->upper, &rows->lower}) {
                for (const RiskLineRow &row : *part) {
                    if (row.label == label)
                        return row.figure;
                }
            }
        }
        return QString();
    };
    const QString available = QStringLiteral("可用余额");
    const QString floating = QStringLiteral("浮动盈亏");
    const QString first = figure(available);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first, monitored(available));
    // The floating profit of the moment, with its sign: the monitor writes a
    // "+" before a gain.
    const auto unsigned_ = [](QString text) { return text.startsWith(u'+') ? text.mid(1) : text; };
    EXPECT_EQ(figure(floating), unsigned_(monitored(floating)));
    ASSERT_TRUE(stepUntil([&] { return figure(available) != first; })) << "the available balance follows the prices";
    clock.advanceBy(1s);
    settle();
    EXPECT_EQ(figure(available), monitored(available));
    EXPECT_EQ(figure(floating), unsigned_(monitored(floating)));
    EXPECT_TRUE(
        figure(available).startsWith(formatAmount(wallet->balance().feeMarginAmount().amount()) + QLatin1Char(' ')));
}

// The trade chart's order marks follow the ticket's market buy and its
// close, and a coin switch clears the marks and reloads them.
TEST_F(TradeDeskFlowTest, TheChartMarksABuyAndItsCloseAndReloadsThemAfterACoinSwitch)
{
    std::shared_ptr<KLineLogic> logic;
    const KlineChartWidgets *view = nullptr;
    // The chart widget declares no meta-object of its own: look by type.
    for (QWidget *child : dashboard->findChildren<QWidget *>()) {
        const auto *chart = dynamic_cast<const KlineChartWidgets *>(child);
        if (chart && chart->logic() && chart->logic()->ticker() == kTicker) {
            logic = chart->logic();
            view = chart;
        }
    }
    ASSERT_NE(logic, nullptr);
    // The markers the chart draws, by id, each with the opening time of the
    // loaded candle whose bar holds it (none when no candle does).
    const auto drawn = [&] {
        QHash<QString, std::pair<const ChartTradeMarker *, std::optional<qint64>>> found;
        const KlineTypeEnum period = logic->period()();
        for (const ChartTradeMarker &marker : view->priceChart()->fields().tradeMarkers) {
            std::optional<qint64> bar;
            for (const auto &candle : *logic->candles()()) {
                if (candle->time <= marker.time && marker.time < chartBarEnd(candle->time, period))
                    bar = candle->time;
            }
            found.insert(marker.id, {&marker, bar});
        }
        return found;
    };
    ASSERT_TRUE(waitUntil([&] { return !logic->candles()()->empty(); }));
    const auto fillIds = [&] {
        QStringList ids;
        for (const QuantMonitorFill &fill : logic->chartOrderFills()())
            ids << fill.id;
        return ids;
    };

    type(OrderTicketField::quantity, QStringLiteral("10"));
    const QStringList before = shownPositions();
    submit();
    ASSERT_TRUE(waitUntil([&] { return listedPositions().size() == before.size() + 1; }));
    QStringList after = listedPositions();
    for (const QString &id : before)
        after.removeOne(id);
    ASSERT_EQ(after.size(), 1);
    const QString orderId = after.front();
    ASSERT_TRUE(waitUntil([&] { return fillIds().contains(orderId + QStringLiteral(":open")); }));

    step();
    closeFromPanel(orderId, QStringLiteral("10"));
    ASSERT_TRUE(waitUntil([&] { return fillIds().contains(orderId + QStringLiteral(":close")); }));
    step();

    // The buy opens with a buy fill and closes with a sell fill, both of
    // the ticket's ten.
    int ours = 0;
    for (const QuantMonitorFill &fill : logic->chartOrderFills()()) {
        if (fill.orderId != orderId)
            continue;
        ++ours;
        EXPECT_EQ(fill.isBuy, fill.id.endsWith(QStringLiteral(":open"))) << fill.id.toStdString();
        EXPECT_EQ(fill.quantity, d("10")) << fill.id.toStdString();
    }
    EXPECT_EQ(ours, 2);
    // Both are drawn on the candles of their moments, the close's no
    // earlier than the buy's.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return drawn().contains(orderId + QStringLiteral(":open")) && drawn().contains(orderId + QStringLiteral(":close"));
    }));
    const auto marks = drawn();
    const auto open = marks.value(orderId + QStringLiteral(":open"));
    const auto close = marks.value(orderId + QStringLiteral(":close"));
    EXPECT_TRUE(open.first->isBuy);
    EXPECT_FALSE(close.first->isBuy);
    ASSERT_TRUE(open.second && close.second) << "each fill falls on a loaded candle";
    EXPECT_LE(*open.second, *close.second);
    EXPECT_LE(open.first->time, close.first->time);

    wallet->onChangeCoin(CoinType::usd);
    EXPECT_FALSE(fillIds().contains(orderId + QStringLiteral(":open"))) << "the switch clears the marks at once";
    settle();
    EXPECT_FALSE(drawn().contains(orderId + QStringLiteral(":open")));
    wallet->onChangeCoin(CoinType::usdt);
    ASSERT_TRUE(waitUntil([&] {
        return fillIds().contains(orderId + QStringLiteral(":open")) && fillIds().contains(orderId + QStringLiteral(":close"));
    }));
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return drawn().contains(orderId + QStringLiteral(":open")) && drawn().contains(orderId + QStringLiteral(":close"));
    }));
}

} // namespace
} // namespace tavrin
