/*
 * Compares the money on the trade page with the money on the desktop's risk monitor and positions
 * panel, all in one window and fed by one signed-in session. SetUp waits for the socket and the
 * wallet before it builds the widgets, then counts the pushes of floating profit that arrive on
 * the event bus. marketStep() moves the clock and waits for such a push, and expectSameMoney()
 * then reads both sides back from their texts and state. The tests first wait for profitsPushed(),
 * since before that there may be no cards or no profits to compare. One test goes on to close part
 * of a position, the other hides and shows one of the two trade pages.
 */
#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/holding/views/holding_list_page.h"
#include "app/modules/trade/views/trade_page.h"
#include "support/clock_steps.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/events/trade_events.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/modules/trade/holding/views/holding_action_sheets.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/risk_monitor_rows.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/risk_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_services.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_state.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/numbers/animated_counter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// The amount of a figure's text: its digits, sign and point, without the
// grouping, a "+" or the currency.
Decimal amountOf(const QString &text)
{
    QString kept;
    // For example "+1,234.50" is kept as "1234.50" and "-2.76%" as "-2.76", so texts with
    // different decoration compare by value.
    for (const QChar c : text)
        if (c.isDigit() || c == u'-' || c == u'.')
            kept += c;
    return Decimal::parse(QStringView(kept));
}

// The trade tab's figures and order cards beside the desktop's risk monitor
// and positions panel, on one session against the local back end whose
// prices step every 500 ms: on a frame between two steps both faces show
// that step's money.
class TradeMoneyParityTest : public test::AccountBackendFixture {
protected:
    TradeMoneyParityTest() : AccountBackendFixture(marketTicking(2)) {}

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        startSignedInWithPages(QStringLiteral("10001"));
        // Takes the place of the result dialog, so the close made below has a presenter that only
        // records.
        DependencyContainer::instance().put<TradeResultDialogPresenter>(
            std::make_shared<test::RecordingTradeResultPresenter>());
        wallet = registered<WalletService>();
        ASSERT_NE(wallet, nullptr);
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        // The widgets are built only once the socket is connected and the wallet detail is there,
        // so they start with money to show.
        ASSERT_TRUE(test::waitUntil([&] { return socket->isConnected()() && wallet->walletDetail()(); }));
        window = std::make_unique<QWidget>();
        auto *row = new QHBoxLayout(window.get());
        // The two pages differ in the second argument. Both are kept because a figure may appear
        // on just one of them.
        main = new MainPage(TradePage::Options{}, false);
        row->addWidget(main, 1);
        rail = new MainPage(TradePage::Options{}, true);
        row->addWidget(rail, 2);
        risk = new RiskPanel(wallet, registered<PageService>());
        row->addWidget(risk);
        FullDesktopPositionsPanel::Hooks hooks;
        // Feedback from the panel is swallowed, and errors are passed on as their plain what()
        // text.
        hooks.feedback = [](const QString &, const QString &, bool) {};
        hooks.errorText = [](const std::exception &error) { return QString::fromUtf8(error.what()); };
        positions = new FullDesktopPositionsPanel(PositionsPanelServices::app(), std::move(hooks));
        row->addWidget(positions, 2);
        window->resize(2600, 900);
        window->show();
        settle();
        orders = HoldingListLogic::obtain(DependencyContainer::instance());
        // The subscription is kept in a member so that it lasts for the whole test; the count it
        // feeds is what marketStep() waits on.
        pushes = eventBus().subscribe<ProfitFloatEvent>([this](const ProfitFloatEvent &) { ++pushed; });
    }

    // A second of the market (two price steps and one push of the floating
    // profits), until the push has come over the socket, then a quarter of
    // a second on: both faces have taken that push.
    bool marketStep()
    {
        // Read before the clock moves: a push that arrives during the advance must count as new,
        // or the wait below would miss it.
        const int before = pushed;
        clock.advanceBy(1000ms);
        if (!test::waitUntil([&] {
                settle();
                return pushed > before;
            }))
            return false;
        // Labels and counters need clock time to take the pushed values. A successful call
        // advances the clock by 1250 ms in all; a failed one stops after the first 1000 ms.
        step(250ms);
        return true;
    }

    void TearDown() override
    {
        // The widgets go first, then this fixture's own reference to the controller, then the
        // container's. Were the member kept, forget() alone could not release the controller
        // before the base fixture is torn down.
        window.reset();
        orders.reset();
        HoldingListLogic::forget(DependencyContainer::instance());
        settle();
        AccountBackendFixture::TearDown();
    }

    void step(std::chrono::milliseconds by)
    {
        clock.advanceBy(by);
        settle();
    }

    bool stepUntil(const std::function<bool()> &condition)
    {
        return test::stepClockUntil(clock, condition, [] { settle(); });
    }

    // Searches the upper rows, then the lower ones, and returns the first match. The result is
    // empty when the panel shows nothing yet or has no such label, so callers that compare it have
    // to check for that.
    QString monitored(const QString &label) const
    {
        if (const std::optional<RiskMonitorRows> &rows = risk->shown()) {
            for (const QList<RiskLineRow> *part : {&rows->upper, &rows->lower})
                for (const RiskLineRow &row : *part)
                    if (row.label == label)
                        return row.figure;
        }
        return {};
    }

    // Searches the lower rows only. The optional keeps a missing row apart from a row whose detail
    // is empty.
    std::optional<QString> monitoredDetail(const QString &label) const
    {
        if (const std::optional<RiskMonitorRows> &rows = risk->shown())
            for (const RiskLineRow &row : rows->lower)
                if (row.label == label)
                    return row.detail;
        return std::nullopt;
    }

    // Every figure of the trade page against the risk monitor's, and every
    // order card against the positions panel's row of that order.
    void expectSameMoney(bool withCards = true)
    {
        struct Figure {
            const char *name;
            const char *label;
        };
        // Each pair joins the trade page's key for a figure to the label the risk monitor prints
        // beside it. The labels are look-up keys and must match the panel's text exactly.
        const Figure figures[] = {
            {"total", "账户余额"}, {"usable", "可用余额"}, {"usedMargin", "已用保证金"},
            {"frozen", "冻结金额"}, {"float", "浮动盈亏"},
        };
        // The floating profit's row carries two values: its figure is the amount, compared as
        // "float" below, and its detail is the rate.
        const std::optional<QString> rate = monitoredDetail(QStringLiteral("浮动盈亏"));
        ASSERT_TRUE(rate.has_value());
        std::vector<std::pair<QString, QString>> wanted{{QStringLiteral("net"), monitored(QStringLiteral("账户净值"))},
                                                        {QStringLiteral("rate"), *rate}};
        for (const Figure &figure : figures)
            wanted.emplace_back(QString::fromLatin1(figure.name), monitored(QString::fromUtf8(figure.label)));
        for (const auto &[name, other] : wanted) {
            SCOPED_TRACE(name.toStdString());
            // An empty text means the monitor has no such row. A failed ASSERT only leaves this
            // function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test
            // as well.
            ASSERT_FALSE(other.isEmpty());
            // Counts the faces that have this figure. One is enough, but with none the comparisons
            // would be skipped and the check would pass on nothing.
            int shown = 0;
            for (MainPage *face : {main, rail}) {
                // A counter rolls towards its figure, which it writes as
                // every amount is written once it arrives.
                if (AnimatedCounter *counter = face->counter(name)) {
                    ++shown;
                    // The counter's value is first written as an amount text, so both sides are
                    // compared as displayed and not at full precision.
                    EXPECT_TRUE(amountOf(formatAmount(counter->value())) == amountOf(other))
                        << counter->value().toString().toStdString() << " vs " << other.toStdString();
                } else if (QLabel *label = face->figure(name)) {
                    ++shown;
                    EXPECT_TRUE(amountOf(label->text()) == amountOf(other))
                        << label->text().toStdString() << " vs " << other.toStdString();
                }
            }
            EXPECT_GT(shown, 0) << "a face of the trade page shows the figure";
        }

        // The cards of the shown tab.
        if (!withCards)
            return;
        // With no cards this loop checks nothing, so callers that want the cards compared wait for
        // profitsPushed() first, which requires at least one.
        for (const HoldingOrderCard *card : cardsOnPage()) {
            const HoldingItemWithFrame &row = card->row();
            SCOPED_TRACE(row.item.id.text().toStdString());
            const OrderItemDTO *desk = nullptr;
            for (const OrderItemDTO &order : positions->state().orderRows())
                if (textOr(order.orderId) == row.item.id)
                    desk = &order;
            ASSERT_NE(desk, nullptr) << "the desktop lists the order";
            EXPECT_TRUE(std::optional<Decimal>(row.item.quantity.decimal()) == untypedOf(desk->qty));
            EXPECT_TRUE(std::optional<Decimal>(row.item.price.decimal()) == untypedOf(desk->price));
            const auto profit = positions->state().liveProfits().constFind(OrderId(row.item.id));
            ASSERT_NE(profit, positions->state().liveProfits().constEnd()) << "the desktop has the order's profit";
            // What the card shows: the pushed profit cut to cents.
            EXPECT_TRUE(amountOf(card->profitText()) == decimalTruncated(profit->amount(), 2))
                << card->profitText().toStdString() << " vs " << profit->amount().toString().toStdString();
        }
    }

    // Gathered anew from both faces at each call, so a caller polling for a change sees the cards
    // of that moment.
    QList<HoldingOrderCard *> cardsOnPage() const
    {
        QList<HoldingOrderCard *> cards;
        for (HoldingListPage *page : main->findChildren<HoldingListPage *>() + rail->findChildren<HoldingListPage *>())
            cards += page->cards();
        return cards;
    }

    // Every shown order card and desktop row has had its profit pushed.
    bool profitsPushed() const
    {
        const QList<HoldingOrderCard *> cards = cardsOnPage();
        // Without this, an empty list would pass the loop below and count as ready before any
        // order had loaded.
        if (cards.isEmpty())
            return false;
        // Both sides need the profit: the card's own row and the desktop's table of live profits,
        // which fill separately.
        for (const HoldingOrderCard *card : cards)
            if (!card->row().floatingProfit || !positions->state().liveProfits().contains(OrderId(card->row().item.id)))
                return false;
        // The risk monitor must have rows too, since the figures are looked up in them.
        return risk->shown().has_value();
    }

    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<HoldingListLogic> orders;
    std::unique_ptr<QWidget> window;
    Subscription pushes;
    int pushed = 0;
    // These four widgets belong to the window through its layout, so the pointers are invalid once
    // TearDown has reset it.
    MainPage *main = nullptr;
    MainPage *rail = nullptr;
    RiskPanel *risk = nullptr;
    FullDesktopPositionsPanel *positions = nullptr;
};

TEST_F(TradeMoneyParityTest, TheTradePageAndItsCardsShowTheDesktopsMoneyFrameByFrameAndItsFiguresAfterAClose)
{
    orders->selectMarketByValue(QStringLiteral("forex"));
    ASSERT_TRUE(stepUntil([&] { return profitsPushed(); })) << "both faces have the pushed profits";
    // Four steps of 1250 ms cover five seconds of market, with a full comparison after each.
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(marketStep());
        ASSERT_NO_FATAL_FAILURE(expectSameMoney());
    }
    // The cards' labels fold a burst of values into one repaint and show
    // their state by the next display frame.
    EXPECT_TRUE(stepUntil([&] {
        // Compares held texts with painted ones on every card, so the wait ends only when no label
        // is behind.
        for (const HoldingOrderCard *card : cardsOnPage())
            if (card->shownProfitText() != card->profitText() || card->shownPriceText() != card->priceText())
                return false;
        return true;
    }));
    const QString usedBefore = monitored(QStringLiteral("已用保证金"));

    // A partial close of the first card's position: both faces follow.
    const QList<HoldingOrderCard *> cards = cardsOnPage();
    ASSERT_FALSE(cards.isEmpty());
    // A copy and not a reference: the quantity before the close is still needed after the cards
    // have taken the new one.
    const HoldingItemWithFrame row = cards.front()->row();
    bool closed = false;
    auto *view = new CloseQuantity(*orders, row, true, [&] { closed = true; });
    window->layout()->addWidget(view);
    settle();
    // One step of the position's quantity.
    view->slider()->setValue(view->slider()->minimum());
    const Decimal part = view->stepper().value();
    // The part has to be smaller than the position, or no reduced order would be left to look for.
    // With a quantity of 10 and a part of 1, the wait below looks for a card showing 9.
    ASSERT_TRUE(part < row.item.quantity.decimal());
    QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(stepUntil([&] { return closed; }));
    // The order list follows the close at once; the desktop's positions
    // table keeps the old quantity until its own next load, so the cards
    // are compared before the close only.
    ASSERT_TRUE(stepUntil([&] {
        // Two changes are awaited together: the card with the reduced quantity and a used margin
        // text that differs from the one before the close.
        for (const HoldingOrderCard *card : cardsOnPage())
            if (card->row().item.id == row.item.id && card->row().item.quantity.decimal() == row.item.quantity.decimal() - part)
                return monitored(QStringLiteral("已用保证金")) != usedBefore;
        return false;
    })) << "the reduced position frees margin on both faces";
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(marketStep());
        ASSERT_NO_FATAL_FAILURE(expectSameMoney(false));
    }
}

TEST_F(TradeMoneyParityTest, AHiddenTradePageFollowsNoPushAndShowsTheLatestMoneyWhenShownAgain)
{
    orders->selectMarketByValue(QStringLiteral("forex"));
    ASSERT_TRUE(stepUntil([&] { return profitsPushed(); }));
    // Takes a snapshot of the counters' values, followed by the floating profit's text when the
    // page shows it as a label, so two states of a page compare as lists.
    const auto values = [](MainPage *face) {
        QStringList texts;
        for (const AnimatedCounter *counter : face->findChildren<AnimatedCounter *>())
            texts << counter->value().toString();
        if (const QLabel *floating = face->figure(QStringLiteral("float")))
            texts << floating->text();
        return texts;
    };
    main->hide();
    settle();
    const QStringList hidden = values(main);
    const QStringList shownBefore = values(rail);
    // The visible rail is the control: only after it has moved is it known that new money arrived,
    // and so that the hidden page had something to ignore.
    ASSERT_TRUE(stepUntil([&] { return values(rail) != shownBefore; })) << "the pushes move the shown page";
    EXPECT_EQ(values(main), hidden);
    // A counter still rolling on the hidden page would mean that the page kept working out of
    // sight.
    for (const AnimatedCounter *counter : main->findChildren<AnimatedCounter *>())
        EXPECT_FALSE(counter->isCounting());

    // The test makes no further market step after show(), so the page has to catch up on being
    // shown and not on a later push.
    main->show();
    settle();
    EXPECT_NE(values(main), hidden);
    ASSERT_NO_FATAL_FAILURE(expectSameMoney(false));
}

} // namespace
} // namespace tavrin


