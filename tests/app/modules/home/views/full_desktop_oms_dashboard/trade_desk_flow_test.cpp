#include "app/modules/home/views/full_desktop_oms_dashboard/full_desktop_oms_dashboard.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/events/trade_events.h"
#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_binding.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_row.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_table.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/number_field.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_controls.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_panel.h"
#include "app/modules/home/widgets/dialog/full_desktop_dialog_frame.h"
#include "app/modules/home/widgets/dialog/full_desktop_dialog_route.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/global/account_service_table.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/event_bus/event_bus.h"

#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_market.h"

#include <QAbstractButton>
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
constexpr qint64 kUsdt = 100;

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

// What the account's funds must read, kept by hand from the venue's rules.
struct Funds {
    Decimal balance;
    Decimal margin;
    Decimal frozen;
    Decimal realised;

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
        dashboard = std::make_unique<FullDesktopOmsDashboard>(key, FullDesktopOmsDashboard::Options{.store = store});
        dashboard->resize(1600, 900);
        dashboard->show();
        settle();
        dashboard->selection().selectInstrument({kTicker, MarketType::stock});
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
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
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
        for (int i = 0; i < 600 && !condition(); ++i)
            step();
        return condition();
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
                ids << row.orderId.value_or(QString());
        }
        return ids;
    }

    std::optional<OrderItemDTO> rowOf(const QString &tab, const QString &orderId)
    {
        for (const OrderItemDTO &row : rowsOf(tab)) {
            if (row.orderId == orderId)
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
                ids << row.orderId.value_or(QString());
        }
        return ids;
    }

    Decimal realisedShown()
    {
        Decimal total;
        for (const OrderItemDTO &row : rowsOf(Tabs::fillHistory)) {
            if (row.ticker == kTicker)
                total = total + row.profit.value_or(Decimal());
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
        EXPECT_EQ(wallet.amount, expected.balance);
        EXPECT_EQ(wallet.marginAmount, expected.margin);
        EXPECT_EQ(wallet.freezeAmount, expected.frozen);
        EXPECT_EQ(wallet.availableBalance, expected.available());
        EXPECT_EQ(realisedShown(), expected.realised);
        if (!walletSettles)
            return;
        // The ticket's available funds come from the account's wallet, which
        // reloads a second after an order frame.
        clock.advanceBy(1s);
        EXPECT_TRUE(waitUntil([&] {
            const auto detail = this->wallet->walletDetail()();
            return detail && detail->availableBalance == expected.available();
        }));
    }

    // Closes qty of the position from its row's button and its dialog.
    void closeFromPanel(const QString &orderId, const QString &qty)
    {
        const QList<OrderItemDTO> &rows = rowsOf(Tabs::positions);
        qsizetype index = -1;
        for (qsizetype i = 0; i < rows.size(); ++i)
            index = rows[i].orderId == orderId ? i : index;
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
        ASSERT_TRUE(waitUntil([&] { return !positions->state().busyOrderIds().contains(orderId); }));
    }

    void expectCloseFrame(const QString &frame)
    {
        EXPECT_TRUE(waitUntil([&] { return closeFrames.contains(frame); })) << closeFrames.join(u", ").toStdString();
    }

    // The order frames of closes that reached the terminal's bus.
    QStringList closeFrames;
    Subscription closed = eventBus().on<OrderCloseSuccessEvent>([this](const OrderCloseSuccessEvent &event) {
        closeFrames << QStringLiteral("closed ") + event.data.orderId.value_or(QString());
    });
    Subscription reduced = eventBus().on<OrderReducedSuccessEvent>([this](const OrderReducedSuccessEvent &event) {
        closeFrames << QStringLiteral("reduced ") + event.data.orderId.value_or(QString()) + QLatin1Char(' ')
                + event.data.qty.value_or(Decimal()).toString();
    });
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
    Funds funds{trading.balance(kUsdt), trading.marginHeld(kUsdt), trading.frozen(kUsdt), Decimal()};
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
        if (row.ticker == kTicker && row.price == limit)
            limitId = row.orderId;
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

} // namespace
} // namespace tavrin
