/*
 * Builds the order ticket and keeps its widgets in step with form_, which holds what the user has
 * entered. Taps and edits change form_ first and then call refresh(), which writes the form's
 * state back into the widgets. Pushes from the feed and from floating profit go through
 * showPushed(), which puts the redraw off unless the submit button has to change. The feed and the
 * submission are built on the same form_ and call back into the panel, so they must be gone before
 * it is. arrangeForm() fits the labelled rows to the width at hand.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/compact_checkbox.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/data_line.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/number_field.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/section_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/order_ticket_controls.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/trade_feedback.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/amount_format.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tavrin {

namespace {

// The slider moves in thousandths: a size fraction of 0.25 stands at position 250.
constexpr int kSliderSteps = 1000;
constexpr int kPercents[] = {25, 50, 75, 100};

OrderTicketAccount registeredAccount(MarketType marketType)
{
    auto &container = DependencyContainer::instance();
    const auto page = container.tryFind<PageService>();
    const auto wallet = container.tryFind<WalletService>();
    // If either service is missing, the ticket works with a default account and does not fail.
    if (!page || !wallet)
        return {};
    return OrderTicketAccount::read(*page, *wallet, marketType);
}

// The parameters are taken by value because the coroutine lives on after the call that started it.
// The QPointer turns null if the panel is destroyed meanwhile. closed() runs after the awaited
// feedback has ended, not when it appears.
QCoro::Task<void> showFeedback(QPointer<QWidget> context, QString message, QString title, std::function<void()> closed)
{
    QCoro::Task<void> shown = showTradeFeedback(context, fullDesktopText(message), false, fullDesktopText(title));
    co_await std::move(shown);
    closed();
}

} // namespace

OrderTicketPanel::OrderTicketPanel(InstrumentKey instrument, bool showSectionTabs, OrderTicketPanelServices services,
                                   QWidget *parent)
    : QWidget(parent), services_(std::move(services)), form_(std::move(instrument))
{
    setObjectName(QStringLiteral("orderTicketPanel"));
    // An account source given by the caller wins; the registered services are only the default.
    // After this, services_.account can be called without a check.
    if (!services_.account)
        services_.account = registeredAccount;
    // A copy, so that the panel's own callbacks go in without changing services_. account and
    // changed are replaced in any case, showMessage only when the caller gave none.
    auto submissionServices = services_.submission;
    submissionServices.account = [this] { return account(); };
    submissionServices.changed = [this] { refresh(); };
    if (!submissionServices.showMessage) {
        submissionServices.showMessage = [this](QString message, QString title, std::function<void()> closed) {
            startDetached(showFeedback(QPointer<QWidget>(this), std::move(message), std::move(title), std::move(closed)),
                          QStringLiteral("the order ticket's feedback"));
        };
    }
    // The submission and the feed are made before the widgets, because refresh() uses both as soon
    // as submit_ is set.
    submission_ = std::make_unique<OrderTicketSubmission>(form_, std::move(submissionServices));
    feed_ = std::make_unique<OrderTicketFeed>(form_, [this] { return account(); },
                                              [this] { showPushed(); }, services_.feed);

    // A null header means a panel without tabs, as in the order-entry dialog, which has a title
    // row of its own.
    QWidget *header = nullptr;
    if (showSectionTabs) {
        SectionTabs::Options tabs;
        tabs.tabs = {QStringLiteral("下单")};
        tabs.selected = QStringLiteral("下单");
        tabs.labelBuilder = [](const QString &label) { return fullDesktopText(label); };
        header = new SectionTabs(tabs);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TerminalPanel(buildBody(), {}, header));
    // restyle() finds widgets by object name under this panel, so it has to come after the body
    // has been built and added to the layout.
    restyle();

    // The form follows the account, the maker and the broker's markets.
    auto &container = DependencyContainer::instance();
    if (const auto page = container.tryFind<PageService>()) {
        reactive_.push_back(page->makerInfo().subscribe([this](const auto &) { refresh(); }));
        reactive_.push_back(page->marketMenu().subscribe([this](const auto &) { refresh(); }));
        reactive_.push_back(page->supportCoins().subscribe([this](const auto &) { refresh(); }));
    }
    if (const auto wallet = container.tryFind<WalletService>()) {
        reactive_.push_back(wallet->coinType().subscribe([this](const auto &) { refresh(); }));
        reactive_.push_back(wallet->walletDetail().subscribe([this](const auto &) { refresh(); }));
        // A floating profit push moves only the available balance the
        // ticket shows (pushed for every order at each tick): the ticket
        // refreshes when that balance moved.
        reactive_.push_back(wallet->walletFloat().subscribe([this, wallet = wallet.get()](const auto &) {
            // shownBalance_ is the balance refresh() last drew. If 100 is on screen and a push
            // leaves the balance at 100, nothing is redrawn.
            if (wallet->balance().feeMarginAmount() != shownBalance_)
                showPushed();
        }));
    }
    // Started once the widgets and subscriptions exist, since the feed's callback leads to
    // showPushed(). The refresh after it draws the first state.
    feed_->start();
    refresh();
}

OrderTicketPanel::~OrderTicketPanel()
{
    // The order matters: the subscriptions go first, so that no push calls into a panel being
    // taken apart. The submission and the feed follow while form_ and services_ still exist,
    // because their callbacks capture this and read both.
    reactive_.clear();
    submission_.reset();
    feed_.reset();
}

OrderTicketAccount OrderTicketPanel::account() const
{
    // Asked anew on each call and for the current instrument's market, so a change of instrument
    // or account takes effect at the next call.
    return services_.account(form_.instrument().market);
}

void OrderTicketPanel::setInstrument(InstrumentKey instrument)
{
    feed_->changeInstrument(std::move(instrument));
}

NumberField *OrderTicketPanel::field(OrderTicketField field) const
{
    // The enum value is the index, so each kind of field has one slot. numberField() fills the
    // slots while the body is built.
    return fields_[static_cast<int>(field)];
}

NumberField *OrderTicketPanel::numberField(OrderTicketField field)
{
    NumberField *box = nullptr;
    // stepQuantity() is given the account itself. A price step is not, so the estimate is worked
    // out again with the account before the refresh.
    if (field == OrderTicketField::quantity) {
        box = new NumberField([this] { form_.stepQuantity(-1, account()); refresh(); },
                              [this] { form_.stepQuantity(+1, account()); refresh(); });
    } else {
        box = new NumberField([this, field] { form_.stepPrice(field, -1); form_.refreshEstimate(account()); refresh(); },
                              [this, field] { form_.stepPrice(field, +1); form_.refreshEstimate(account()); refresh(); });
    }
    // textEdited comes from the user's editing and not from setText(), so a text written by
    // refresh() does not come back as a new edit.
    connect(box->field(), &QLineEdit::textEdited, this, [this, field](const QString &text) { fieldEdited(field, text); });
    fields_[static_cast<int>(field)] = box;
    return box;
}

void OrderTicketPanel::fieldEdited(OrderTicketField field, const QString &text)
{
    // The form takes the text first, as the estimate is worked out from the form. If the form
    // keeps something other than what was typed, refresh() writes the form's text back into the
    // field.
    form_.setText(field, text);
    form_.refreshEstimate(account());
    refresh();
}

// Makes the widgets with empty or first values and keeps pointers to those refresh() fills later.
// The order of the addWidget() calls is the order on screen. submit_ is set near the end, and
// refresh() and restyle() take a null submit_ to mean that the body is not built yet.
QWidget *OrderTicketPanel::buildBody()
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With no horizontal bar, content wider than the viewport would be out of reach, so the rows
    // have to fit its width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("orderTicketBody"));
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(6);

    product_ = new DataLine(QStringLiteral("产品"), QString());
    column->addWidget(product_);

    auto *cards = new QHBoxLayout;
    cards->setSpacing(8);
    askCard_ = new OrderQuotePriceCard(true);
    bidCard_ = new OrderQuotePriceCard(false);
    cards->addWidget(askCard_, 1);
    cards->addWidget(bidCard_, 1);
    column->addLayout(cards);

    auto *accountBox = new QFrame;
    accountBox->setObjectName(QStringLiteral("orderTicketAccount"));
    accountBox->setFixedHeight(34);
    auto *accountRow = new QHBoxLayout(accountBox);
    accountRow->setContentsMargins(10, 0, 10, 0);
    accountName_ = new ChromeLabel(QString(), 12, &TradeDeskPalette::text);
    accountName_->setTranslated(false);
    accountNumber_ = new ChromeLabel(QString(), 11, &TradeDeskPalette::muted);
    accountNumber_->setTranslated(false);
    // In a narrow ticket the name stays whole and the masked number gives
    // way: the name tells which wallet pays.
    accountName_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    accountNumber_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    accountNumber_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    accountRow->setSpacing(8);
    accountRow->addWidget(accountName_);
    accountRow->addWidget(accountNumber_, 1);
    column->addWidget(formRow(QStringLiteral("账户"), accountBox));

    auto *sides = new QWidget;
    auto *sideRow = new QHBoxLayout(sides);
    sideRow->setContentsMargins(0, 0, 0, 0);
    sideRow->setSpacing(6);
    // The buttons copy this lambda, because the local one is gone when the method returns. The
    // form changes first, then the estimate, then the widgets.
    const auto selectSide = [this](bool buy) {
        form_.selectSide(buy);
        form_.refreshEstimate(account());
        refresh();
    };
    buy_ = new OrderTicketChoiceButton(OrderTicketChoiceButton::Kind::side, QStringLiteral("买入"),
                                       [selectSide] { selectSide(true); });
    sell_ = new OrderTicketChoiceButton(OrderTicketChoiceButton::Kind::side, QStringLiteral("卖出"),
                                        [selectSide] { selectSide(false); });
    sideRow->addWidget(buy_, 1);
    sideRow->addWidget(sell_, 1);
    column->addWidget(formRow(QStringLiteral("交易方向"), sides));

    auto *types = new QWidget;
    auto *typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->setSpacing(6);
    const auto selectType = [this](bool limit) {
        form_.selectOrderType(limit);
        form_.refreshEstimate(account());
        refresh();
    };
    marketType_ = new OrderTicketChoiceButton(OrderTicketChoiceButton::Kind::orderType, OrderTicketForm::marketOrderLabel,
                                              [selectType] { selectType(false); });
    limitType_ = new OrderTicketChoiceButton(OrderTicketChoiceButton::Kind::orderType, OrderTicketForm::limitOrderLabel,
                                             [selectType] { selectType(true); });
    typeRow->addWidget(marketType_, 1);
    typeRow->addWidget(limitType_, 1);
    column->addWidget(formRow(QStringLiteral("订单类型"), types));

    // refresh() shows this row for limit orders only; its field exists all the time and keeps its
    // slot in fields_.
    priceRow_ = formRow(QStringLiteral("价格"), numberField(OrderTicketField::price));
    column->addWidget(priceRow_);
    column->addWidget(formRow(QStringLiteral("数量"), numberField(OrderTicketField::quantity)));

    auto *sizing = new QWidget;
    sizing_ = sizing;
    auto *sizingColumn = new QVBoxLayout(sizing);
    // A first value only: arrangeForm() sets the left margin again for the column it picks.
    sizingColumn->setContentsMargins(OrderTicketFormRow::labelColumn, 0, 0, 0);
    sizingColumn->setSpacing(2);
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setObjectName(QStringLiteral("orderTicketSlider"));
    slider_->setRange(0, kSliderSteps);
    // A drag to 500 reaches the form as 500 of 1000 steps, and refresh() then shows the size the
    // form made of it.
    connect(slider_, &QSlider::sliderMoved, this, [this](int position) {
        form_.moveSlider(position, kSliderSteps, account());
        refresh();
    });
    sizingColumn->addWidget(slider_);
    auto *percentRow = new QHBoxLayout;
    for (const int percent : kPercents) {
        auto *label = new ChromeLabel(QString::number(percent) + QLatin1Char('%'), 10, &TradeDeskPalette::muted);
        label->setTranslated(false);
        label->setCursor(Qt::PointingHandCursor);
        label->setAlignment(Qt::AlignCenter);
        // A label has no click signal: eventFilter() sees the mouse release and reads the
        // percentage from the property set below.
        label->installEventFilter(this);
        label->setProperty("percent", percent);
        percents_.append(label);
        percentRow->addWidget(label, 1);
    }
    sizingColumn->addLayout(percentRow);
    column->addWidget(sizing);

    leverage_ = new QComboBox;
    leverage_->setObjectName(QStringLiteral("orderTicketLeverage"));
    leverage_->setFixedHeight(34);
    // activated comes from a user's choice and not from refilling the box. The item's whole text,
    // such as "10 x", goes to the form.
    connect(leverage_, &QComboBox::activated, this, [this](int index) {
        form_.chooseLeverage(leverage_->itemText(index));
        form_.refreshEstimate(account());
        refresh();
    });
    column->addWidget(formRow(QStringLiteral("杠杆"), leverage_));

    stops_ = new CompactCheckbox(QStringLiteral("止盈止损"), false, [this](bool on) {
        form_.setStopsEnabled(on);
        refresh();
    });
    column->addWidget(stops_);
    takeProfitRow_ = formRow(QStringLiteral("止盈价"), numberField(OrderTicketField::takeProfit));
    stopLossRow_ = formRow(QStringLiteral("止损价"), numberField(OrderTicketField::stopLoss));
    column->addWidget(takeProfitRow_);
    column->addWidget(stopLossRow_);

    // The order request carries no validity: the field only says so.
    auto *validity = new ChromeLabel(OrderTicketForm::validityLabel, 12, &TradeDeskPalette::text);
    validity->setObjectName(QStringLiteral("orderTicketValidity"));
    validity->setFixedHeight(34);
    column->addWidget(formRow(QStringLiteral("有效期"), validity));

    auto *divider = new QFrame;
    divider->setObjectName(QStringLiteral("orderTicketDivider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    estimate_ = new DataLine(QStringLiteral("预计占用资金"), QString());
    column->addWidget(estimate_);
    note_ = new ChromeLabel(QString(), 10, &TradeDeskPalette::loss);
    note_->setObjectName(QStringLiteral("orderTicketNote"));
    column->addWidget(note_);

    column->addStretch(1);
    // The viewport is watched and not the panel, because its width is what the rows really get
    // once a vertical scroll bar has taken its share.
    bodyViewport_ = scroll->viewport();
    bodyViewport_->installEventFilter(this);

    // The submit button and the two lines under it stay under the form, in
    // sight however short the panel is; the form above them scrolls.
    auto *body = new QWidget;
    auto *stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(scroll, 1);
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("orderTicketFooter"));
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(12, 6, 12, 10);
    footerColumn->setSpacing(6);
    submit_ = new QPushButton;
    submit_->setObjectName(QStringLiteral("orderTicketSubmit"));
    submit_->setFixedHeight(40);
    submit_->setCursor(Qt::PointingHandCursor);
    // The click handler does not wait for the submission. Its changed callback calls refresh(),
    // which updates the button's text and state.
    connect(submit_, &QPushButton::clicked, this, [this] {
        startDetached(submission_->submit(), QStringLiteral("the order ticket's submission"));
    });
    footerColumn->addWidget(submit_);
    limit_ = new DataLine(QStringLiteral("最大可买"), QString());
    available_ = new DataLine(QStringLiteral("可用资金"), QString());
    footerColumn->addWidget(limit_);
    footerColumn->addWidget(available_);
    // The lines' live values stand on the ticket's panel colour: each
    // repaints alone, not its line, the form and the panel beneath.
    for (DataLine *line : {product_, estimate_, limit_, available_})
        line->value()->setGround({&TradeDeskPalette::panel});
    stack->addWidget(footer);
    return body;
}

// Labelled rows must be made here: arrangeForm() judges and arranges only what is in rows_, and a
// row left out would keep its first layout.
OrderTicketFormRow *OrderTicketPanel::formRow(const QString &label, QWidget *control)
{
    auto *row = new OrderTicketFormRow(label, control);
    rows_.append(row);
    return row;
}

void OrderTicketPanel::arrangeForm()
{
    if (!bodyViewport_)
        return;
    // The rows keep one label column, 108 px where every row fits beside
    // it. A panel too narrow for that takes the column, no wider than 108
    // and no narrower than a label, that leaves the fewest shown rows with
    // their label over their control (then the fewest rows, then the widest
    // column): the form stays short, so that the fields (a limit order's
    // price and quantity too) stay in sight.
    const QMargins margins = findChild<QWidget *>(QStringLiteral("orderTicketBody"))->layout()->contentsMargins();
    const int room = bodyViewport_->width() - margins.left() - margins.right();
    // Tells whether a row must put its label over its control: the label is wider than the column,
    // or the two do not fit the room. With a room of 250 and a column of 108, a control that needs
    // 150 makes 258 and is stacked.
    const auto over = [room](const OrderTicketFormRow *row, int column) {
        return row->labelTextWidth() > column || row->sideBySideWidth(column) > room;
    };
    struct Choice {
        int shownOver = 0;
        int allOver = 0;
        int column = 0;
        // Tuples compare from left to right and the smaller rank wins, so the column is negated to
        // prefer the wider: (1, 2, -90) beats (1, 2, -70).
        auto rank() const { return std::tuple(shownOver, allOver, -column); }
    };
    const auto judge = [this, &over](int column) {
        Choice choice;
        choice.column = column;
        for (const OrderTicketFormRow *row : std::as_const(rows_)) {
            if (over(row, column)) {
                ++choice.allOver;
                // isHidden() tells the row's own state. isVisible() would be false for every row
                // while the panel itself is not on screen yet.
                choice.shownOver += row->isHidden() ? 0 : 1;
            }
        }
        return choice;
    };
    // The full column wins outright when no row goes over, hidden rows included, so showing one of
    // them later needs no other column.
    Choice best = judge(OrderTicketFormRow::labelColumn);
    if (best.allOver > 0) {
        // The label widths are enough as candidates: a column between two of them makes no further
        // label fit and only takes room from the controls. Labels wider than 108 are tried at 108.
        for (const OrderTicketFormRow *row : std::as_const(rows_)) {
            const Choice candidate = judge(std::min(row->labelTextWidth(), int(OrderTicketFormRow::labelColumn)));
            if (candidate.rank() < best.rank())
                best = candidate;
        }
    }
    // Records which rows this arrangement was made for; refresh() compares against it and arranges
    // again only when rows have appeared or gone.
    shownRows_.clear();
    for (OrderTicketFormRow *row : std::as_const(rows_)) {
        shownRows_.append(!row->isHidden());
        if (over(row, best.column))
            row->setStacked(true);
        else
            row->setSideBySide(best.column);
    }
    // Finds the quantity row through its field, as no pointer to that row is kept.
    const bool quantityStacked = std::any_of(rows_.cbegin(), rows_.cend(), [this](const OrderTicketFormRow *row) {
        return row->isAncestorOf(field(OrderTicketField::quantity)) && row->stacked();
    });
    // The slider lines up under the quantity field.
    sizing_->layout()->setContentsMargins(quantityStacked ? 0 : best.column, 0, 0, 0);
}

bool OrderTicketPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bodyViewport_ && event->type() == QEvent::Resize)
        arrangeForm();
    // Only the percent labels carry this property, so releases on the viewport pass through. A
    // release on "50%" calls tapPercent() with 50, and returning true ends the event there.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("percent").isValid()) {
        form_.tapPercent(watched->property("percent").toInt(), account());
        refresh();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OrderTicketPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // restyle() sets sheets on widgets inside the panel and not on the panel itself, so it does
    // not bring itself back here.
    if (event->type() == QEvent::StyleChange)
        restyle();
    // After the labels have taken the new language's texts.
    if (event->type() == QEvent::LanguageChange)
        QMetaObject::invokeMethod(this, [this] { arrangeForm(); }, Qt::QueuedConnection);
}

void OrderTicketPanel::restyle()
{
    // A style change can arrive before the body is built, when the widgets looked up below do not
    // exist.
    if (!submit_)
        return;
    const QString line = TradeDeskPalette::line(this).name();
    findChild<QFrame *>(QStringLiteral("orderTicketDivider"))->setStyleSheet(QStringLiteral("background: %1;").arg(line));
    // The named selectors here and for the body keep the border and the background from spreading
    // to the widgets inside. The divider needs none, having no children.
    findChild<QFrame *>(QStringLiteral("orderTicketAccount"))
        ->setStyleSheet(QStringLiteral("#orderTicketAccount { border: 1px solid %1; border-radius: 5px; }").arg(line));
    findChild<QWidget *>(QStringLiteral("orderTicketBody"))
        ->setStyleSheet(QStringLiteral("#orderTicketBody { background: %1; }"
                                      // The application's field padding leaves no room in 34 px boxes.
                                      "#orderTicketBody QLineEdit { padding: 0px; min-height: 0px; }")
                           .arg(TradeDeskPalette::panel(this).name()));
    leverage_->setStyleSheet(QStringLiteral("QComboBox { border: 1px solid %1; border-radius: 5px; padding: 0 8px;"
                                            " color: %2; background: transparent; font-size: 12px; min-height: 0px; }")
                                 .arg(line, TradeDeskPalette::text(this).name()));
    submit_->setStyleSheet(QStringLiteral("QPushButton { background: #09D08C; color: #071A14; border: none;"
                                          " border-radius: 5px; font-size: 13px; font-weight: 700; padding: 0px; min-height: 40px; }"
                                          "QPushButton:disabled { background: %1; color: %2; }")
                               .arg(TradeDeskPalette::line(this).name(), TradeDeskPalette::muted(this).name()));
}

void OrderTicketPanel::showPushed()
{
    // The submit button answers at once when a push makes an order possible
    // or no longer possible; figures only wait for the frame.
    const bool ready = form_.readyToSubmit(account()) && !submission_->busy();
    // This has to stay the same test as the setEnabled() in refresh(). If the two differed, the
    // button would never match and each push would redraw the form at once.
    if (submit_ && submit_->isEnabled() != ready)
        refresh();
    else
        pushedRefresh_.request();
}

// Writes the state of form_ into the widgets and can be called at any time, also with nothing
// changed. Callers change form_ first. Where setting a widget could send a signal or disturb the
// user, the signals are blocked or the value is set only when it differs.
void OrderTicketPanel::refresh()
{
    if (!submit_)
        return;
    // One reading of the account serves the whole pass, so that the amount, the leverage and the
    // balance on screen belong together.
    const OrderTicketAccount now = account();
    shownBalance_ = now.balance;
    const OrderAmountItem amount = form_.orderAmount(now);
    product_->setValue(form_.hasSymbol() ? form_.instrument().ticker : QStringLiteral("请先从市场列表选择证券"));
    askCard_->setValue(form_.formatOrderQuote(form_.quotes().ask()));
    bidCard_->setValue(form_.formatOrderQuote(form_.quotes().bid()));
    accountName_->setSource(now.coinNickname + QLatin1Char(' ') + fullDesktopText(QStringLiteral("账户")));
    // A number of "-" stands for none and is shown as an empty label.
    accountNumber_->setSource(now.accountNumber == QStringLiteral("-") ? QString() : now.accountNumber);
    buy_->setChosen(form_.isBuy());
    sell_->setChosen(!form_.isBuy());
    marketType_->setChosen(!form_.isLimit());
    limitType_->setChosen(form_.isLimit());
    priceRow_->setVisible(form_.isLimit());
    for (const auto which : {OrderTicketField::price, OrderTicketField::quantity, OrderTicketField::takeProfit,
                             OrderTicketField::stopLoss}) {
        QLineEdit *edit = field(which)->field();
        // setText() moves the cursor to the end and drops the selection, so an unchanged field is
        // left alone; otherwise each quote would disturb someone typing.
        if (edit->text() != form_.text(which))
            edit->setText(form_.text(which));
    }
    // With a limit of zero there is nothing to size.
    slider_->setEnabled(amount.quantityLimit.sign() > 0);
    {
        // While the handle is held down, setValue() sends sliderMoved too. Without the blocker
        // that would run moveSlider() and refresh() again from in here.
        const QSignalBlocker quiet(slider_);
        // Rounded to the nearest step: a fraction of 0.3336 stands at 334.
        slider_->setValue(int(std::lround(form_.sizeFraction() * kSliderSteps)));
    }
    for (auto *label : std::as_const(percents_)) {
        // Only an exact match is marked: 0.5 lights "50%", while 0.501 lights none.
        const bool exact = form_.sizeFraction() == label->property("percent").toInt() / 100.0;
        label->setColorRole(exact ? &TradeDeskPalette::accent : &TradeDeskPalette::muted);
    }
    {
        const QSignalBlocker quiet(leverage_);
        // Refilled only when the choices change: every quote refreshes the
        // form, and a refilled box lays itself out again.
        QStringList options;
        for (const qint64 option : now.leverageOptions)
            options << QString::number(option) + QStringLiteral(" x");
        QStringList shown;
        for (int i = 0; i < leverage_->count(); ++i)
            shown << leverage_->itemText(i);
        if (shown != options) {
            leverage_->clear();
            leverage_->addItems(options);
        }
        // Written in the same form as the options, because the box selects by equal text: 10
        // becomes "10 x". A text that matches no option leaves the selection as it is.
        const QString current = QString::number(form_.activeLeverage(now)) + QStringLiteral(" x");
        if (leverage_->currentText() != current)
            leverage_->setCurrentText(current);
        if (leverage_->toolTip() != leverage_->currentText())
            leverage_->setToolTip(leverage_->currentText());
    }
    stops_->setValue(form_.stopsEnabled());
    takeProfitRow_->setVisible(form_.stopsEnabled());
    stopLossRow_->setVisible(form_.stopsEnabled());
    // Rows shown or hidden change which label column suits the form best.
    QList<bool> shown;
    for (const OrderTicketFormRow *row : std::as_const(rows_))
        shown.append(!row->isHidden());
    // Before the first arrangement shownRows_ is empty and cannot equal this list, so the first
    // refresh arranges the form.
    if (shown != shownRows_)
        arrangeForm();
    estimate_->setValue(formatAmount(amount.amount) + QLatin1Char(' ') + now.coinNickname);
    // A limit order brings its own price, so the note about a missing quote concerns market orders
    // only.
    const bool quoteMissing = !form_.isLimit() && (!form_.hasCurrentSidePrice() || form_.quoteError());
    note_->setVisible(quoteMissing);
    note_->setSource(form_.quoteError().value_or(QStringLiteral("当前方向的行情价格暂不可用，请等待行情更新")));
    QString label;
    // A running submission comes before the rest. A limit order reads 提交买入 or 提交卖出 even without a
    // quote, while a market order that is not ready reads 等待行情.
    if (submission_->submitting())
        label = QStringLiteral("提交中…");
    else if (form_.isLimit() || form_.marketOrderReady())
        label = form_.isBuy() ? QStringLiteral("提交买入") : QStringLiteral("提交卖出");
    else
        label = QStringLiteral("等待行情");
    submit_->setText(fullDesktopText(label));
    // Keeps the untranslated label beside the translated text on the button.
    submit_->setProperty("source", label);
    // The state does not follow from the label: a limit order that is not ready still reads 提交买入
    // on a disabled button.
    submit_->setEnabled(form_.readyToSubmit(now) && !submission_->busy());
    // While the instrument's details load, the label says so in place of the limit's name; the
    // value beside it is still drawn.
    limit_->label()->setSource(feed_->loadingDetail() ? QStringLiteral("加载证券参数") : QStringLiteral("最大可买"));
    limit_->setValue(amount.quantityLimit.toString() + QLatin1Char(' ') + form_.instrument().ticker);
    available_->setValue(formatAmount(now.balance.amount()) + QLatin1Char(' ') + now.coinNickname);
}

} // namespace tavrin
