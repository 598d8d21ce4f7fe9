/*
 * Builds the forms for closing a position and for changing an order, and puts them on screen until
 * they end. HoldingActionSheets finds the controller and a host window, creates the form with a
 * callback that ends its container, and awaits that container. Each form keeps its own copy of the
 * row, while the controller's price and submitting state reach it through subscriptions. The close
 * form ends itself first and sends the order detached; the modify form waits for the answer and
 * ends only when the change is accepted.
 */
#include "app/modules/trade/holding/views/holding_action_sheets.h"

#include "app/modules/trade/views/trade_text.h"

#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/containers/bottom_sheet.h"
#include "app/widgets/desktop_dialog/box_overlay.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Six decimal places stand in when the order carries no precision of its own.
QString priceLineText(const Decimal &price, const std::optional<qint64> &precision)
{
    return decimalFixedText(price, precision ? int(*precision) : 6);
}

// Falls back to the first visible top-level window when no window of the application is active.
// The result is null when nothing is visible, and both show methods then return without opening
// anything.
QWidget *activeContext()
{
    QWidget *window = QApplication::activeWindow();
    if (!window) {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                return top;
    }
    return window;
}

} // namespace

// The stepper belongs to the caller and is shared by reference: what is typed or dragged here is
// what CloseQuantity reads when the user confirms.
ModifyQtyWidget::ModifyQtyWidget(CloseQuantityStepper &stepper, QWidget *parent)
    : QWidget(parent), stepper_(stepper), field_(new QLineEdit(this)), slider_(new QSlider(Qt::Horizontal, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(tradeLabel(tradeKey("quantity"), TextSchemeExtension::bodyMediumTextStyle(this), this, {}, true), 1);
    field_->setObjectName(QStringLiteral("closeQuantityField"));
    field_->setAlignment(Qt::AlignRight);
    top->addWidget(field_);
    column->addLayout(top);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(tradeLabel(tradeKey("min") + QStringLiteral("：") + stepper_.step().toString(),
                           TextSchemeExtension::bodySmallTextStyle(this), this, {}, true));
    // This slider counts per cent, not steps. Its place 0 still leaves one step chosen, because
    // the stepper does not go lower for a position that has one.
    slider_->setRange(0, 100);
    slider_->setEnabled(!stepper_.locked());
    bottom->addWidget(slider_, 1);
    bottom->addWidget(tradeLabel(tradeKey("max") + QStringLiteral("：") + stepper_.maximum().toString(),
                           TextSchemeExtension::bodySmallTextStyle(this), this, {}, true));
    column->addLayout(bottom);
    // The text is read when editing ends rather than on each key, so a half-typed "0." is not cut
    // under the user's hands. refresh() then shows what the stepper made of it, or the last
    // quantity when the text was no number.
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        stepper_.setText(field_->text());
        refresh();
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int percent) {
        // Only a drag or a focused slider may set the quantity. The field is updated directly
        // instead of through refresh(), so the handle stays where the user put it even when the
        // quantity was cut to a whole step.
        if (slider_->isSliderDown() || slider_->hasFocus()) {
            stepper_.setPercent(percent);
            field_->setText(stepper_.value().toString());
        }
    });
    refresh();
}

void ModifyQtyWidget::refresh()
{
    field_->setText(stepper_.value().toString());
    // The per cent is coarser than the quantity, so the slider must not answer back. With 3.33 of
    // 10.00 the slider stands at 33, and setPercent(33) would turn the quantity into 3.30.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(stepper_.percent());
}

// stepper_ reads the quantity from row_, not from the moved parameter, which relies on row_ being
// declared before it. Only the desktop form creates value_, the buttons and slider_; only the
// sheet form creates qty_. The pointers of the other form stay null, and refresh() tells the two
// apart by value_.
CloseQuantity::CloseQuantity(HoldingListLogic &logic, HoldingItemWithFrame row, bool isDesktop,
                             std::function<void()> done, QWidget *parent)
    : QWidget(parent), logic_(logic), row_(std::move(row)), stepper_(row_.item.quantity.decimal()), done_(std::move(done))
{
    setObjectName(isDesktop ? QStringLiteral("closeQuantityDialog") : QStringLiteral("closeQuantitySheet"));
    setAutoFillBackground(isDesktop);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(isDesktop ? 20 : 0, isDesktop ? 18 : 0, isDesktop ? 20 : 0, isDesktop ? 18 : 0);
    column->setSpacing(10);
    TextStyle title = TextSchemeExtension::titleMediumTextStyle(this);
    title.fontWeight = 700;
    TextStyle muted = TextSchemeExtension::bodySmallTextStyle(this);
    muted.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    column->addWidget(tradeLabel(tradeKey("tradeOrder_closePage_title"), title, this, {}, true));
    column->addWidget(tradeLabel(tradeKey("tradeOrder_closePage_tip"), muted, this, {}, true));
    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(tradeLabel(tradeKey("tradeOrder_limitPage_limitPrice"), muted, this, {}, true), 1);
    TextStyle priceStyle = TextSchemeExtension::titleSmallTextStyle(this);
    priceStyle.color = ColorSchemeExtension::primaryColor(this).rgba();
    price_ = tradeLabel(QString(), priceStyle, this, {}, true);
    price_->setObjectName(QStringLiteral("closePrice"));
    priceRow->addWidget(price_);
    column->addLayout(priceRow);
    if (isDesktop) {
        column->addWidget(tradeLabel(tradeKey("quantity"), muted, this, {}, true));
        auto *stepperRow = new QHBoxLayout;
        minus_ = new QPushButton(QStringLiteral("−"), this);
        plus_ = new QPushButton(QStringLiteral("+"), this);
        TextStyle big = TextSchemeExtension::headlineSmallTextStyle(this);
        big.fontWeight = 800;
        value_ = tradeLabel(QString(), big, this, {}, true);
        value_->setAlignment(Qt::AlignCenter);
        stepperRow->addWidget(minus_);
        stepperRow->addWidget(value_, 1);
        stepperRow->addWidget(plus_);
        column->addLayout(stepperRow);
        slider_ = new QSlider(Qt::Horizontal, this);
        // One place on this slider is one step: a position of 0.50 with a step of 0.01 gives
        // places 1 to 50. The lower clamp keeps the range valid for an empty position, whose step
        // count is 0, and the upper one keeps the count within QSlider's int.
        slider_->setRange(1, int(std::clamp<qint64>(stepper_.stepCount(), 1, 1'000'000)));
        slider_->setEnabled(!stepper_.locked());
        column->addWidget(slider_);
        auto *bounds = new QHBoxLayout;
        bounds->addWidget(tradeLabel(tradeKey("min") + QStringLiteral("：") + stepper_.step().toString(), muted, this, {}, true), 1);
        auto *most = tradeLabel(tradeKey("max") + QStringLiteral("：") + stepper_.maximum().toString(), muted, this, {}, true);
        most->setAlignment(Qt::AlignRight);
        bounds->addWidget(most, 1);
        column->addLayout(bounds);
        connect(minus_, &QPushButton::clicked, this, [this] {
            stepper_.lower();
            refresh();
        });
        connect(plus_, &QPushButton::clicked, this, [this] {
            stepper_.raise();
            refresh();
        });
        // refresh() sets this same slider again, with its signals blocked, so the handler does not
        // call itself.
        connect(slider_, &QSlider::valueChanged, this, [this](int steps) {
            stepper_.setSteps(steps);
            refresh();
        });
    } else {
        qty_ = new ModifyQtyWidget(stepper_, this);
        column->addWidget(qty_);
        column->addStretch(1);
    }
    confirm_ = new OpenAccountBtn(
        [this] {
            // A press during a running submission is dropped, so the same close is not sent twice.
            if (logic_.isSubmitting()())
                return;
            // Everything the request needs is copied to locals first, because done_() ends the
            // container that holds this view. No member may be read after that call.
            HoldingListLogic *logic = &logic_;
            const HoldingItemWithFrame row = row_;
            const Decimal quantity = stepper_.value();
            // The view goes first; the result dialog reports the outcome.
            if (done_)
                done_();
            // The coroutine lambda captures nothing and takes its data as parameters. Parameters
            // by value are copied into the coroutine's frame, while captures would live in the
            // temporary lambda object, which is gone once this statement ends.
            startDetached([](HoldingListLogic *held, HoldingItemWithFrame order, Decimal qty) -> QCoro::Task<void> {
                co_await held->onCloseOrder(std::move(order), std::move(qty));
            }(logic, row, quantity), QStringLiteral("the position's close"));
        },
        tradeKey("tradeOrder_closePage_btn"), logic_.isSubmitting()(), this);
    confirm_->setObjectName(QStringLiteral("closeConfirm"));
    column->addWidget(confirm_);
    watches_.push_back(logic_.selectedNowPrice().subscribe([this](const auto &) { refresh(); }));
    watches_.push_back(logic_.isSubmitting().subscribe([this](bool busy) {
        confirm_->setBusy(busy);
    }));
    // The labels were created empty and the desktop slider starts at its minimum, while the
    // stepper starts at the whole position; this first call brings them together.
    refresh();
}

// A current price of zero counts as no price yet, and the order's own price is shown in its place.
Decimal CloseQuantity::referencePrice() const
{
    const Decimal current = logic_.currentPrice();
    return current.isZero() ? row_.item.price.decimal() : current;
}

void CloseQuantity::refresh()
{
    price_->setText(priceLineText(referencePrice(), row_.item.pricePrecision));
    // In the sheet form value_ is null and only the price line changes here; ModifyQtyWidget keeps
    // its own field and slider up to date.
    if (value_) {
        value_->setText(stepper_.value().toString());
        minus_->setEnabled(stepper_.canLower());
        plus_->setEnabled(stepper_.canRaise());
        // Without the blocker, moving the handle would run setSteps() and this method again from
        // the slider's own signal.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(int(std::clamp<qint64>(stepper_.steps(), 1, slider_->maximum())));
    }
}

// price_ is the text that submit() sends. For a limit order it starts as the order's price and
// follows the price field; otherwise there is no price field and it stays "0.00". Its initialiser
// reads row_, which must be declared before it.
ModifyLimitOrder::ModifyLimitOrder(HoldingListLogic &logic, HoldingItemWithFrame row, bool isLimit,
                                   std::function<void()> done, QWidget *parent)
    : QWidget(parent), logic_(logic), row_(std::move(row)), isLimit_(isLimit), done_(std::move(done)),
      price_(isLimit ? row_.item.price.toString() : QStringLiteral("0.00"))
{
    setObjectName(QStringLiteral("modifySheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    TextStyle title = TextSchemeExtension::titleMediumTextStyle(this);
    title.fontWeight = 700;
    TextStyle muted = TextSchemeExtension::bodySmallTextStyle(this);
    muted.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    column->addWidget(tradeLabel(tradeKey("tradeOrder_limitPage_title"), title, this, {}, true));
    column->addWidget(tradeLabel(tradeKey("tradeOrder_limitPage_tip"), muted, this, {}, true));
    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(tradeLabel(tradeKey("tradeOrder_limitPage_limitPrice"), muted, this, {}, true), 1);
    TextStyle priceStyle = TextSchemeExtension::titleSmallTextStyle(this);
    priceStyle.color = ColorSchemeExtension::primaryColor(this).rgba();
    priceLine_ = tradeLabel(QString(), priceStyle, this, {}, true);
    priceRow->addWidget(priceLine_);
    column->addLayout(priceRow);
    column->addWidget(tradeLabel(tradeKey("quantity") + QStringLiteral(": ") + row_.item.quantity.toString(),
                           TextSchemeExtension::bodyMediumTextStyle(this), this, {}, true));
    TextStyle errorStyle = TextSchemeExtension::bodySmallTextStyle(this);
    errorStyle.color = ColorSchemeExtension::errorColor(this).rgba();
    // Each field gets its own hidden error label, and errors_ ties the two together for validate()
    // and errorOf(). textEdited fires for the user's typing but not for setText(), and typing in
    // one field checks them all.
    const auto field = [&](const char *label, const QString &start, const QString &name) {
        column->addWidget(tradeLabel(tradeKey(label), muted, this, {}, true));
        auto *edit = new QLineEdit(start, this);
        edit->setObjectName(name);
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        column->addWidget(edit);
        auto *error = tradeLabel(QString(), errorStyle, this, {}, true);
        error->hide();
        column->addWidget(error);
        errors_.insert(edit, error);
        connect(edit, &QLineEdit::textEdited, this, [this] { validate(); });
        return edit;
    };
    const HoldingItemResponse &order = row_.item;
    if (isLimit_) {
        priceField_ = field("tradeOrder_limitList_price", order.price.toString(), QStringLiteral("modifyPrice"));
        connect(priceField_, &QLineEdit::textChanged, this, [this](const QString &text) {
            // An emptied field keeps the last price in price_, so the reference for the stops does
            // not fall to zero while the user retypes it. A text that does not parse shows as zero
            // in the line above.
            if (!text.isEmpty()) {
                price_ = text;
                priceLine_->setText(priceLineText(Decimal::tryParse(price_).value_or(Decimal()), row_.item.pricePrecision));
            }
        });
    }
    // An order without a positive stop starts with "0", the text that the rules let pass as no
    // stop.
    takeProfit_ = field("marketPage_takeProfit", order.takeProfit.sign() > 0 ? order.takeProfit.toString() : QStringLiteral("0"),
                        QStringLiteral("modifyTakeProfit"));
    stopLoss_ = field("marketPage_stopLoss", order.stopLoss.sign() > 0 ? order.stopLoss.toString() : QStringLiteral("0"),
                      QStringLiteral("modifyStopLoss"));
    column->addWidget(tradeLabel(tradeKey("tradeOrder_limitPage_tip1"), muted, this, {}, true));
    column->addStretch(1);
    confirm_ = new OpenAccountBtn([this] { startDetached(submit(), QStringLiteral("the order's modify")); },
                                  tradeKey("ConfirmMod"), logic_.isSubmitting()(), this);
    confirm_->setObjectName(QStringLiteral("modifyConfirm"));
    column->addWidget(confirm_);
    watches_.push_back(logic_.isSubmitting().subscribe([this](bool busy) {
        confirm_->setBusy(busy);
    }));
    watches_.push_back(logic_.selectedNowPrice().subscribe([this](const auto &) {
        const Decimal current = logic_.currentPrice();
        // A limit order keeps showing its typed price when the market moves; other orders follow
        // the current price, or their own while that is zero.
        priceLine_->setText(priceLineText(isLimit_ ? Decimal::tryParse(price_).value_or(Decimal())
                                                   : (current.isZero() ? row_.item.price.decimal() : current),
                                          row_.item.pricePrecision));
    }));
    const Decimal current = logic_.currentPrice();
    priceLine_->setText(priceLineText((isLimit_ || current.isZero()) ? order.price.decimal() : current,
                                      order.pricePrecision));
}

// Built anew for each check, so the limits follow the price as it stands then. The reference falls
// to zero for a limit price that does not parse.
ModifyOrderRules ModifyLimitOrder::rules() const
{
    const Decimal current = logic_.currentPrice();
    const Decimal reference = isLimit_ ? Decimal::tryParse(price_).value_or(Decimal())
                                       : (current.isZero() ? row_.item.price.decimal() : current);
    return ModifyOrderRules(row_.item.isBuy, reference, current);
}

QString ModifyLimitOrder::errorOf(QLineEdit *field) const
{
    // A field that was never registered, such as the null price field of an order without one,
    // finds no label and gives an empty text.
    const QLabel *error = errors_.value(field);
    return error && error->isVisible() ? error->text() : QString();
}

// Goes through the fields without stopping at the first failure, so every wrong field shows its
// message at once and corrected ones lose theirs.
bool ModifyLimitOrder::validate()
{
    const ModifyOrderRules check = rules();
    bool valid = true;
    const auto show = [&](QLineEdit *field, ModifyOrderRules::Field kind) {
        // priceField_ is null unless the form is for a limit order.
        if (!field)
            return;
        const std::optional<QString> error = check.validate(kind, field->text(), row_.item.price.toString());
        QLabel *label = errors_.value(field);
        label->setText(error.value_or(QString()));
        label->setVisible(error.has_value());
        valid = valid && !error;
    };
    show(priceField_, ModifyOrderRules::Field::price);
    show(takeProfit_, ModifyOrderRules::Field::takeProfit);
    show(stopLoss_, ModifyOrderRules::Field::stopLoss);
    return valid;
}

// Checks once more before sending, since the market may have moved since the last key. A refused
// change leaves the form and its texts as they are, ready for another try.
QCoro::Task<void> ModifyLimitOrder::submit()
{
    if (!validate() || logic_.isSubmitting()())
        co_return;
    // The form can be destroyed while the answer is awaited. The guarded pointer is tested first
    // in the condition below, before done_ is read, because done_ is a member.
    QPointer<ModifyLimitOrder> alive(this);
    QCoro::Task<bool> asked = logic_.onSetLimitOrder(row_, price_, stopLoss_->text(), takeProfit_->text());
    const bool accepted = co_await std::move(asked);
    if (alive && accepted && done_)
        done_();
}

QCoro::Task<void> HoldingActionSheets::showClose(const HoldingItemWithFrame &row)
{
    const auto logic = DependencyContainer::instance().tryFind<HoldingListLogic>();
    QWidget *context = activeContext();
    if (!logic || !context)
        co_return;
    const bool desktop = DesktopLayoutContext::isDesktopFrame(context->window()->width());
    // The view needs its closing callback before its container exists, as the container is built
    // around the view. The shared function starts empty and is filled in afterwards; the callback
    // does nothing until then.
    auto end = std::make_shared<std::function<void()>>();
    auto *view = new CloseQuantity(*logic, row, desktop, [end] {
        if (*end)
            (*end)();
    });
    if (desktop) {
        auto *overlay = new BoxOverlay(
            context, view,
            [view](const QSize &) { return QSize(std::clamp(view->sizeHint().width(), 480, 640), view->sizeHint().height()); },
            {.inset = 24});
        *end = [overlay = QPointer<BoxOverlay>(overlay)] {
            // The guarded pointer makes a late call harmless when the overlay has already gone.
            if (overlay)
                overlay->end();
        };
        // The result is taken before the overlay is shown and awaited after, so this coroutine
        // lasts as long as the dialog does.
        const RouteResult ended = overlay->result();
        overlay->present();
        co_await ended;
        co_return;
    }
    auto *sheet = new BottomSheet(view);
    *end = [sheet = QPointer<BottomSheet>(sheet)] {
        if (sheet)
            sheet->dismiss();
    };
    co_await BottomSheet::open(context, sheet);
}

// Has the same circular need as showClose(), but with one kind of container the shared holder can
// carry the sheet's guarded pointer itself. It is null until the sheet is created.
QCoro::Task<void> HoldingActionSheets::showModify(const HoldingItemWithFrame &row, bool isLimit)
{
    const auto logic = DependencyContainer::instance().tryFind<HoldingListLogic>();
    QWidget *context = activeContext();
    if (!logic || !context)
        co_return;
    auto holder = std::make_shared<QPointer<BottomSheet>>();
    auto *view = new ModifyLimitOrder(*logic, row, isLimit, [holder] {
        if (*holder)
            (*holder)->dismiss();
    });
    auto *sheet = new BottomSheet(view);
    *holder = sheet;
    co_await BottomSheet::open(context, sheet);
}

} // namespace tavrin
