#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_panel.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/events/market_events.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/data_line.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/number_field.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_entry_dialog.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_controls.h"
#include "app/localization/translation_locale.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/frame_ticker.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/widgets/theme/theme_scope.h"
#include "support/clock_steps.h"
#include "support/paint_counts.h"
#include "support/test_support.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

Decimal d(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

QCoro::Task<void> openOrderEntry(QWidget *window, OrderTicketPanelServices services, std::shared_ptr<bool> closed)
{
    co_await showFullDesktopOrderEntryDialog(window, {MarketType::forex, QStringLiteral("EURUSD")}, std::move(services));
    *closed = true;
}

void settle()
{
    test::settleFrames(3);
}

// A shown window; the tickets in it read a fixed account, load a fixed
// detail and count the create-order requests, which the server answers
// with true 100 ms later.
class OrderTicketPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ThemeScope::setTheme(&window, buildAppTheme(Brightness::dark));
        window.resize(1280, 800);
        window.show();
        account.brokerAllows = true;
        account.balance = Money(d("10000"), Coin::usd());
        account.coinNickname = QStringLiteral("USDT");
        detail.ask = d("1.2");
        detail.bid = d("1.199");
        detail.canOrder = true;
    }

    OrderTicketPanelServices services()
    {
        OrderTicketPanelServices s;
        s.account = [this](MarketType) {
            ++accountReads;
            return account;
        };
        s.feed.tickerDetail = [this](TickerDTO) -> QCoro::Task<ApiBaseResponseModel<TickerDetailDTO>> {
            ApiBaseResponseModel<TickerDetailDTO> answer;
            answer.code = 0;
            answer.data = detail;
            co_return answer;
        };
        s.feed.quotes.registry = &registry;
        s.feed.quotes.syncSubscriptions = [] {};
        s.submission.createOrder = [this](CreateOrderDTOO request) -> QCoro::Task<ApiBaseResponseModel<bool>> {
            requests.append(request);
            co_await Clock::current().delay(100ms);
            ApiBaseResponseModel<bool> answer;
            answer.code = 0;
            answer.data = true;
            co_return answer;
        };
        s.submission.presenter = presenter;
        return s;
    }

    OrderTicketPanel *makePanel(std::optional<QString> symbol = QStringLiteral("EURUSD"))
    {
        auto *panel = new OrderTicketPanel(InstrumentKey{MarketType::forex, symbol.value_or(QString())}, true, services(), &window);
        panel->resize(360, 760);
        panel->show();
        settle();
        return panel;
    }

    // A quote of the tickets' instrument, delivered.
    static void fireQuote(const char *ask, const char *bid)
    {
        MarketQuoteItem item;
        item.ticker = QStringLiteral("EURUSD");
        item.marketType = WireEnum<MarketTypeEnum>(*marketTypeEnum(MarketType::forex));
        item.ask = d(ask);
        item.bid = d(bid);
        eventBus().fire(MarketQuoteEvent(item));
        settle();
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    // Outlives the tickets, which unregister when the window goes.
    MarketSubscriptionRegistry registry;
    QWidget window;
    OrderTicketAccount account;
    int accountReads = 0;
    TickerDetailDTO detail;
    QList<CreateOrderDTOO> requests;
    std::shared_ptr<test::RecordingTradeResultPresenter> presenter =
        std::make_shared<test::RecordingTradeResultPresenter>();
};

TEST_F(OrderTicketPanelTest, ADoubleClickOnSubmitBuySendsOneOrder)
{
    OrderTicketPanel *panel = makePanel();
    QLineEdit *quantity = panel->field(OrderTicketField::quantity)->field();
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("100"));
    QPushButton *submit = panel->submitButton();
    ASSERT_EQ(submit->property("source").toString(), QStringLiteral("提交买入"));
    ASSERT_TRUE(submit->isEnabled());
    QTest::mouseDClick(submit, Qt::LeftButton);
    QTest::mouseClick(submit, Qt::LeftButton);
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(submit->property("source").toString(), QStringLiteral("提交中…"));
    EXPECT_FALSE(submit->isEnabled());
    clock.advanceBy(100ms);
    settle();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().qty, d("100"));
    // Waiting for the order's result keeps the button off; the inputs
    // are cleared for the next order.
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(quantity->text(), QStringLiteral("0"));
    EXPECT_EQ(presenter->dialogs.size(), 1U);
}

// The desk's default ticket column is about 240 px wide: where that is
// too narrow for the 108 px label column, the column narrows, and only a
// row whose label or control does not fit beside it puts its label over the
// control, whole; nothing runs past the panel's edge. The
// order-entry dialog's width keeps the full label column. Checked in a
// short, a CJK and a long language.
TEST_F(OrderTicketPanelTest, TheFormFitsItsPanelInEveryLanguage)
{
    const std::optional<AppLocale> before = TranslationLocale::current();
    struct Case {
        const char *language;
        const char *country;
        int width;
        // Some row puts its label over its control.
        bool stacked;
    };
    const Case cases[] = {
        // The Chinese buttons are short enough to stay beside the labels.
        {"en", "US", 240, true}, {"zh", "CN", 240, false}, {"vi", "VN", 240, true},
        {"en", "US", 440, false}, {"zh", "CN", 440, false}, {"vi", "VN", 440, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.width));
        account.accountNumber = QStringLiteral("********001");
        TranslationLocale::apply(AppLocale(QString::fromLatin1(c.language), QString::fromLatin1(c.country)));
        OrderTicketPanel *panel = makePanel();
        panel->form().selectOrderType(true);
        panel->form().setStopsEnabled(true);
        panel->refresh();
        panel->resize(c.width, 760);
        settle();
        const auto *scroll = panel->findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
        const auto rows = panel->findChildren<OrderTicketFormRow *>();
        ASSERT_FALSE(rows.isEmpty());
        const int room = scroll->viewport()->width() - 24;
        int column = 0;
        for (const OrderTicketFormRow *row : rows)
            if (!row->stacked())
                column = row->column();
        EXPECT_LE(column, OrderTicketFormRow::labelColumn);
        bool anyStacked = false;
        for (const OrderTicketFormRow *row : rows) {
            SCOPED_TRACE(row->property("label").toString().toStdString());
            anyStacked = anyStacked || row->stacked();
            // One column for every row beside its label; over it only
            // where the control does not fit.
            if (!row->stacked()) {
                EXPECT_EQ(row->column(), column);
            }
            EXPECT_EQ(row->stacked(), row->labelTextWidth() > column || row->sideBySideWidth(column) > room);
            if (!row->isVisible())
                continue;
            const ChromeLabel *label = row->label();
            // Measured in the font the label paints with: the widget's own font
            // follows the application's, which a window made earlier changes.
            EXPECT_LE(QFontMetrics(label->textFont()).horizontalAdvance(label->text()), label->width());
            EXPECT_LE(row->geometry().right(), scroll->viewport()->width());
        }
        EXPECT_EQ(anyStacked, c.stacked);
        // The account's name stays whole; its masked number gives way.
        const auto *accountBox = panel->findChild<QWidget *>(QStringLiteral("orderTicketAccount"));
        ASSERT_NE(accountBox, nullptr);
        const auto names = accountBox->findChildren<ChromeLabel *>();
        ASSERT_EQ(names.size(), 2);
        EXPECT_EQ(names.first()->shownLines(), QStringList{names.first()->text()});
        EXPECT_LE(names.first()->geometry().right(), accountBox->contentsRect().right());
        delete panel;
    }
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
}

// The ticket of the trade destination in a 1280x800 window shows a form
// 232 px wide and 319 px high above its footer: a limit order's price and
// quantity lie in it as it opens, without scrolling.
TEST_F(OrderTicketPanelTest, ALimitOrdersFieldsLieInSightInTheTicketOfA1280By800Window)
{
    const std::optional<AppLocale> before = TranslationLocale::current();
    for (const char *language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        TranslationLocale::apply(AppLocale(QString::fromLatin1(language), QString::fromLatin1(
                                                                             language == std::string("en") ? "US" : "CN")));
        OrderTicketPanel *panel = makePanel();
        panel->form().selectOrderType(true);
        panel->refresh();
        const auto *scroll = panel->findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        panel->resize(232, 600);
        settle();
        const int around = panel->height() - scroll->viewport()->height();
        panel->resize(232, 319 + around);
        settle();
        ASSERT_EQ(scroll->viewport()->height(), 319);
        for (const OrderTicketField which : {OrderTicketField::price, OrderTicketField::quantity}) {
            const QWidget *field = panel->field(which);
            const QRect place(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(place))
                << (which == OrderTicketField::price ? "the price" : "the quantity") << " lies at " << place.y()
                << "-" << place.bottom() << " of a " << scroll->viewport()->height() << " px view";
        }
        delete panel;
    }
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
}

TEST_F(OrderTicketPanelTest, TheSubmitButtonStaysInSightInAShortPanelWhileTheFormScrolls)
{
    OrderTicketPanel *panel = makePanel();
    panel->form().selectOrderType(true);
    panel->form().setStopsEnabled(true);
    panel->refresh();
    // The ticket's height in the trade destination's default layout of an
    // 800 pixel high window.
    panel->resize(420, 430);
    settle();
    QPushButton *submit = panel->submitButton();
    EXPECT_TRUE(submit->isVisible());
    EXPECT_EQ(submit->visibleRegion().boundingRect().size(), submit->size());
    EXPECT_TRUE(panel->rect().contains(QRect(submit->mapTo(panel, QPoint(0, 0)), submit->size())));
    const auto *scroll = panel->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the form above scrolls";
}

TEST_F(OrderTicketPanelTest, WithoutAnInstrumentNothingCanBeOrdered)
{
    OrderTicketPanel *panel = makePanel(std::nullopt);
    EXPECT_EQ(panel->findChild<DataLine *>()->value()->source(), QStringLiteral("请先从市场列表选择证券"));
    EXPECT_FALSE(panel->slider()->isEnabled());
    EXPECT_FALSE(panel->submitButton()->isEnabled());
    EXPECT_TRUE(registry.getCombinedSubscriptions(false).isEmpty());
    // A broker without the market: no registration, nothing to order.
    account.brokerAllows = false;
    OrderTicketPanel *refused = makePanel();
    EXPECT_TRUE(registry.getCombinedSubscriptions(false).isEmpty());
    EXPECT_FALSE(refused->submitButton()->isEnabled());
    account.brokerAllows = true;
    makePanel();
    EXPECT_FALSE(registry.getCombinedSubscriptions(false).isEmpty());
}

TEST_F(OrderTicketPanelTest, AValidationFailureShowsNotSubmittedAndHoldsTheButton)
{
    OrderTicketPanel *panel = makePanel();
    QTest::mouseClick(panel->submitButton(), Qt::LeftButton);
    settle();
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(&window);
    ASSERT_NE(route, nullptr);
    const auto *message = route->findChild<QLabel *>(QStringLiteral("tradeFeedbackMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), fullDesktopText(QStringLiteral("请输入大于 0 的下单数量")));
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_FALSE(panel->submitButton()->isEnabled());
    QTest::keyClick(route, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(panel->submitButton()->isEnabled());
}

TEST_F(OrderTicketPanelTest, TheOrderEntryDialogHoldsItsOwnTicketUntilClosed)
{
    auto closed = std::make_shared<bool>(false);
    startDetached(openOrderEntry(&window, services(), closed), QStringLiteral("the order-entry dialog"));
    settle();
    auto *dialog = window.findChild<OrderEntryDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->box()->size(), OrderEntryDialog::boxSize);
    EXPECT_EQ(dialog->findChild<ChromeLabel *>(QStringLiteral("orderEntryTitle"))->source(),
              fullDesktopText(QStringLiteral("下单")) + QStringLiteral("  ·  EURUSD"));
    EXPECT_EQ(registry.getCombinedSubscriptions(false).size(), 1);
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("orderEntryClose")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(*closed);
    EXPECT_EQ(window.findChild<OrderEntryDialog *>(), nullptr);
    EXPECT_TRUE(registry.getCombinedSubscriptions(false).isEmpty());
}

// The feed repeats the instrument's quote while its prices stand still: the
// ticket refreshes (reading the account) only for a quote that moved them.
TEST_F(OrderTicketPanelTest, AQuoteThatMovesNoPriceRefreshesNothing)
{
    OrderTicketPanel *panel = makePanel();
    const auto quote = [](const char *ask, const char *bid) { fireQuote(ask, bid); };
    quote("1.25", "1.249");
    ASSERT_EQ(panel->form().quotes().ask(), d("1.25")) << "the ticket follows its instrument's quotes";
    const int reads = accountReads;
    for (int tick = 0; tick < 3; ++tick)
        quote("1.25", "1.249");
    EXPECT_EQ(accountReads, reads);
    quote("1.26", "1.259");
    EXPECT_GT(accountReads, reads) << "a quote that moved the prices shows them";
}

// While something else on screen fades (a row's tint, a rolling number), a
// burst of quotes between two of the fade's frames shows in the ticket once,
// on the next of them, in a window frame the fade paints anyway; the form
// itself (what an order would be sent at) follows each quote at once.
TEST_F(OrderTicketPanelTest, ABurstOfQuotesWhileAFadeMovesShowsOnceOnTheFadesNextFrame)
{
    OrderTicketPanel *panel = makePanel();
    const QList<OrderQuotePriceCard *> cards = panel->findChildren<OrderQuotePriceCard *>();
    ASSERT_EQ(cards.size(), 2);
    OrderQuotePriceCard *ask = cards[0];
    clock.advanceBy(100ms);
    const QString shownBefore = ask->value()->source();
    FrameTicker fade([] {}, FramePace::fade);
    fade.start();
    clock.advanceBy(7ms);

    QStringList shown;
    for (const char *price : {"1.251", "1.252", "1.253"}) {
        fireQuote(price, "1.249");
        EXPECT_EQ(panel->form().quotes().ask(), d(price));
        shown.append(ask->value()->source());
        clock.advanceBy(3ms);
    }
    EXPECT_EQ(shown, QStringList(3, shownBefore)) << "a quote shown between the fade's frames";

    const quint64 burstFrame = clock.displayFrame();
    while (ask->value()->source() == shownBefore && clock.displayFrame() < burstFrame + 8)
        clock.advanceBy(1ms);
    EXPECT_EQ(clock.displayFrame() % DisplayFrames::strideOf(FramePace::fade), 0U) << "frame " << clock.displayFrame();
    EXPECT_EQ(ask->value()->source(), panel->form().formatOrderQuote(d("1.253")));
}

// What an order needs does not wait for a frame: while something fades, the
// first quote of an instrument loaded without prices readies the submit
// button at once.
TEST_F(OrderTicketPanelTest, AQuoteThatReadiesAMarketOrderShowsAtOnceWhileAFadeMoves)
{
    detail.ask.reset();
    detail.bid.reset();
    OrderTicketPanel *panel = makePanel();
    clock.advanceBy(100ms);
    ASSERT_FALSE(panel->submitButton()->isEnabled()) << "no price yet";
    FrameTicker fade([] {}, FramePace::fade);
    fade.start();
    clock.advanceBy(7ms);

    fireQuote("1.251", "1.249");
    EXPECT_TRUE(panel->submitButton()->isEnabled());
    EXPECT_EQ(panel->submitButton()->property("source").toString(), QStringLiteral("提交买入"));
}

// A quote moves the ticket's prices and the figures under its form. Each
// value paints the ticket's ground under it (a card's fill over the panel's
// colour, or the panel's colour), so a quote repaints the values alone,
// not their lines, cards, the form and the panel beneath; and the ticket
// shows what it shows with see-through values over its own paint, in both
// schemes.
TEST_F(OrderTicketPanelTest, AQuoteRepaintsTheLiveValuesAloneAndTheyShowAsOverTheTicketsOwnGround)
{
    for (const Brightness scheme : {Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(scheme == Brightness::light ? "light" : "dark");
        ThemeScope::setTheme(&window, buildAppTheme(scheme));
        std::unique_ptr<OrderTicketPanel> panel(makePanel());
        fireQuote("1.25", "1.249");
        clock.advanceBy(100ms);
        settle();
        QList<ChromeLabel *> values;
        for (OrderQuotePriceCard *card : panel->findChildren<OrderQuotePriceCard *>())
            values << card->value();
        for (DataLine *line : panel->findChildren<DataLine *>())
            values << line->value();
        ASSERT_GE(values.size(), 6);
        test::PaintCounts paints;
        QSet<QWidget *> beneath;
        for (ChromeLabel *value : values) {
            paints.watch(value);
            for (QWidget *up = value->parentWidget(); up != &window; up = up->parentWidget())
                beneath.insert(up);
        }
        for (QWidget *widget : beneath)
            paints.watch(widget);
        fireQuote("1.26", "1.259");
        clock.advanceBy(100ms);
        settle();
        EXPECT_GE(std::count_if(values.begin(), values.end(), [&](ChromeLabel *value) { return paints.of(value) > 0; }),
                  2)
            << "the prices showed";
        for (const QWidget *widget : std::as_const(beneath))
            EXPECT_EQ(paints.of(widget), 0) << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        const auto onScreen = [&] { return static_cast<QImage *>(window.backingStore()->paintDevice())->copy(); };
        const QImage quoted = onScreen();
        for (ChromeLabel *value : values)
            value->setGround({});
        window.repaint();
        EXPECT_EQ(quoted, onScreen()) << "the values' own ground shows otherwise than the ticket's";
    }
}

} // namespace
} // namespace tavrin
