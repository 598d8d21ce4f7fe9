/*
 * Builds the trade result cards, the order ticket and the order entry dialog from fixed figures,
 * leaving the screen context unused. The tickets get their account, quote and order answers from
 * the in-process callbacks of demoServices, while the cards get ready-made values from demoValue.
 * Each screen installs the KeyTranslator before it creates a widget.
 */
#include "screenshots/trade_ticket_gallery.h"

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/number_field.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_entry_dialog.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/trade_feedback.h"
#include "app/modules/market/widgets/await_trade_result/compact_trade_result_card.h"
#include "app/modules/market/widgets/await_trade_result/desktop_trade_result_card.h"
#include "app/widgets/theme/theme_scope.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>

namespace tavrin {

namespace {

// Parses the figure from its decimal text, so a value such as 0.00001 is never written as a
// floating-point literal.
Decimal d(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

// The sign is part of the text and the tone is given separately, so a changed sign needs its tone
// changed as well. Rows without a tone keep the default.
QList<TradeResultDialogDetail> demoDetails()
{
    return {{QStringLiteral("Direction"), QStringLiteral("Buy")},
            {QStringLiteral("Quantity"), QStringLiteral("100")},
            {QStringLiteral("Price"), QStringLiteral("1.1985")},
            {QStringLiteral("Profit"), QStringLiteral("+12.40"), TradeResultDialogDetailTone::positive},
            {QStringLiteral("Fee"), QStringLiteral("-0.12"), TradeResultDialogDetailTone::negative}};
}

// The pending flag matters for success only: success with pending gives "Limit order submitted",
// without it "Trade Confirmation". A loading value carries nothing but its status, and a failure
// has a title and subtitle but no ticker, maker or details.
TradeResultDialogValue demoValue(TradeResultDialogStatus status, bool pending)
{
    TradeResultDialogValue value;
    value.status = status;
    if (status == TradeResultDialogStatus::failure) {
        value.title = QStringLiteral("Transaction Failed");
        value.subtitle = QStringLiteral("Market depth may potentially cause transaction failure");
    } else if (status == TradeResultDialogStatus::success) {
        value.title = pending ? QStringLiteral("Limit order submitted") : QStringLiteral("Trade Confirmation");
        value.subtitle = pending ? QStringLiteral("Waiting to be filled at your price")
                                 : QStringLiteral("Your order has been filled");
        value.ticker = QStringLiteral("EURUSD");
        value.makerName = QStringLiteral("Tavrin Markets");
        value.makerLogo = QString();
        value.isLimitOrderPending = pending;
        value.enableImageActions = true;
        value.details = demoDetails();
    }
    // Loading gets no actions, failure gets Done, and success gets View Order followed by Done.
    // Their callbacks are empty.
    if (status != TradeResultDialogStatus::loading) {
        if (status == TradeResultDialogStatus::success)
            value.actions.append(TradeResultDialogAction(QStringLiteral("View Order"), {}, false));
        value.actions.append(TradeResultDialogAction(QStringLiteral("Done"), {}, true));
    }
    return value;
}

// The scroll area takes ownership of the content but has no parent itself, so the caller must put
// it in a layout. Being resizable, it stretches the content to the viewport when there is room.
QWidget *scrolled(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

// Call this once the content has its layout, since QScrollArea expects the layout to be set before
// setWidget. The returned root then owns the whole tree.
std::unique_ptr<QWidget> page(QWidget *content)
{
    auto root = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(root.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrolled(content));
    root->setAutoFillBackground(true);
    return root;
}

// A ticket of fixed figures that never reaches a server.
OrderTicketPanelServices demoServices(bool withQuote)
{
    // Static because the services hold a plain pointer to it, which has to stay valid after this
    // function returns. Every ticket built here shares it.
    static MarketSubscriptionRegistry registry;
    OrderTicketPanelServices services;
    // The market type is ignored, so any instrument sees the same 25000 USDT account.
    services.account = [](MarketType) {
        OrderTicketAccount account;
        account.brokerAllows = true;
        account.balance = Money(d("25000"), Coin::usdt());
        account.coinNickname = QStringLiteral("USDT");
        account.leverageOptions = {1, 10, 20, 50};
        account.accountNumber = QStringLiteral("********123");
        return account;
    };
    // Nothing is awaited in the body, so the QCoro task runs to its end within the call and the
    // answer is ready at once.
    services.feed.tickerDetail = [withQuote](TickerDTO) -> QCoro::Task<ApiBaseResponseModel<TickerDetailDTO>> {
        ApiBaseResponseModel<TickerDetailDTO> answer;
        answer.code = 0;
        answer.data.canOrder = true;
        // Precision and tick size have to agree: five decimals go with a tick of 0.00001. The
        // quote below fits both, its spread of 0.00011 being 11 ticks.
        answer.data.pricePrecision = 5;
        answer.data.tickSize = d("0.00001");
        answer.data.openFee = d("0.05");
        // Without a quote, ask and bid keep their defaults while the instrument still counts as
        // orderable, which gives the ticket that waits for a price.
        if (withQuote) {
            answer.data.ask = d("1.08542");
            answer.data.bid = d("1.08531");
        }
        co_return answer;
    };
    services.feed.quotes.registry = &registry;
    // Does nothing, so a change in the registry's subscriptions is not passed on from here.
    services.feed.quotes.syncSubscriptions = [] {};
    // Ignores the order and answers with a default-constructed response.
    services.submission.createOrder = [](CreateOrderDTOO) -> QCoro::Task<ApiBaseResponseModel<bool>> {
        co_return ApiBaseResponseModel<bool>{};
    };
    return services;
}

} // namespace

std::unique_ptr<QWidget> tradeResultDialogStates(const ScreenContext &)
{
    KeyTranslator::install();
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(24);
    const ColorScheme &scheme = ThemeScope::of(nullptr)->colorScheme;
    const TradeResultPictureCallbacks pictures{[] {}, [](QWidget *) {}};
    // The order here decides the place in the grid, as the loop below fills it row by row.
    const TradeResultDialogValue desktop[] = {
        demoValue(TradeResultDialogStatus::loading, false), demoValue(TradeResultDialogStatus::success, false),
        demoValue(TradeResultDialogStatus::success, true), demoValue(TradeResultDialogStatus::failure, false)};
    int cell = 0;
    for (const auto &value : desktop) {
        // Two cards to a row: cell 1, the filled order, lands in row 0, column 1, and cell 2, the
        // pending one, in row 1, column 0.
        grid->addWidget(new DesktopTradeResultCard(value, {}, pictures, scheme, 1000), cell / 2, cell % 2, Qt::AlignTop);
        ++cell;
    }
    // The compact cards take columns 2 and 3 and span both rows, beside the two-by-two block of
    // desktop cards.
    grid->addWidget(new CompactTradeResultCard(demoValue(TradeResultDialogStatus::success, false), pictures, scheme), 0,
                    2, 2, 1, Qt::AlignTop | Qt::AlignHCenter);
    // The failure card is given no picture callbacks at all, unlike the success card beside it.
    grid->addWidget(new CompactTradeResultCard(demoValue(TradeResultDialogStatus::failure, false), std::nullopt, scheme),
                    0, 3, 2, 1, Qt::AlignTop | Qt::AlignHCenter);
    return page(content);
}

std::unique_ptr<QWidget> tradeTicketErrors(const ScreenContext &)
{
    KeyTranslator::install();
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    // Built without a quote, so this panel shows the state before a price is known.
    auto *waiting = new OrderTicketPanel(InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")}, true, demoServices(false));
    waiting->setFixedSize(380, 760);
    row->addWidget(waiting, 0, Qt::AlignTop);
    auto *limit = new OrderTicketPanel(InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")}, true, demoServices(true));
    limit->setFixedSize(380, 760);
    // These edits go straight to the form, not through the panel's input fields, so refresh()
    // follows the last of them to bring the panel up to date. With stops enabled, the take-profit
    // of 0 lies below both quoted prices.
    limit->form().selectOrderType(true);
    limit->form().setStopsEnabled(true);
    limit->form().setText(OrderTicketField::quantity, QStringLiteral("1200"));
    limit->form().setText(OrderTicketField::takeProfit, QStringLiteral("0"));
    limit->refresh();
    row->addWidget(limit, 0, Qt::AlignTop);
    const auto feedback = tradeFeedbackDialog(content, QStringLiteral("下单数量超过当前可买/可卖上限"), false,
                                              fullDesktopText(QStringLiteral("订单未提交")));
    // Only the dialog's frame is placed in the row, so the message appears beside the tickets and
    // no separate window opens.
    row->addWidget(feedback.buildFrame(), 0, Qt::AlignTop);
    row->addStretch(1);
    return page(content);
}

std::unique_ptr<QWidget> tradeOrderEntryDialog(const ScreenContext &)
{
    KeyTranslator::install();
    auto root = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(root.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *dialog = new OrderEntryDialog(nullptr, {MarketType::forex, QStringLiteral("EURUSD")}, demoServices(true));
    // Drawn inside the screen instead of as a window of its own.
    dialog->setWindowFlags(Qt::Widget);
    // The dialog was created without a parent; adding it to the layout makes root its parent, and
    // so its owner.
    layout->addWidget(dialog);
    return root;
}

} // namespace tavrin
