#include "app/modules/market/widgets/trade_form/trade_form_quantity_section.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/trade_form_number_field.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A small tinted box with a caption over a figure.
QWidget *metricCard(QWidget *parent, const QString &caption, QLabel *figure, Qt::Alignment alignment)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("tradeFormMetric"));
    QColor ground = ColorSchemeExtension::surfaceVariantColor(parent);
    ground.setAlphaF(0.5);
    box->setStyleSheet(QStringLiteral("QFrame#tradeFormMetric { background-color: %1; border-radius: 10px; }")
                           .arg(tradeFormCssColor(ground)));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    QLabel *label = tradeFormLabel(caption, TextSchemeExtension::labelSmallTextStyle(parent),
                                   ColorSchemeExtension::onSurfaceVariantColor(parent), box);
    label->setAlignment(alignment);
    figure->setAlignment(alignment);
    figure->setParent(box);
    column->addWidget(label);
    column->addWidget(figure);
    return box;
}

QLabel *figure(QWidget *parent)
{
    TextStyle style = TextSchemeExtension::titleSmallTextStyle(parent);
    style.fontWeight = 700;
    return tradeFormLabel({}, style, ColorSchemeExtension::onSurfaceColor(parent), parent);
}

} // namespace

TradeFormQuantitySection::TradeFormQuantitySection(TradeFormState &state, bool desktop,
                                                   std::function<void()> noticeUnaffordable, QWidget *parent)
    : TradeFormSection(state, parent), field_(new TradeFormNumberField), slider_(new QSlider(Qt::Horizontal)),
      min_(nullptr), percent_(nullptr), max_(nullptr), balance_(figure(this)), amount_(figure(this)), amountError_(tradeFormErrorLabel(this))
{
    field_->setObjectName(QStringLiteral("quantityField"));
    slider_->setObjectName(QStringLiteral("quantitySlider"));
    slider_->setRange(0, 100);
    slider_->setPageStep(1);
    const QColor muted = ColorSchemeExtension::onSurfaceVariantColor(this);
    const TextStyle small = TextSchemeExtension::labelSmallTextStyle(this);
    percent_ = tradeFormLabel({}, small, muted, this);
    percent_->setObjectName(QStringLiteral("quantityPercent"));
    percent_->setMinimumWidth(36);
    max_ = tradeFormLabel({}, small, muted, this);
    max_->setObjectName(QStringLiteral("quantityMax"));
    amount_->setObjectName(QStringLiteral("orderAmount"));
    balance_->setObjectName(QStringLiteral("orderBalance"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = outer;
    const QString title = keyText(QStringLiteral("quantity"));
    TextStyle titleStyle = TextSchemeExtension::titleSmallTextStyle(this);
    titleStyle.fontWeight = 600;
    if (desktop) {
        auto *card = new TradeFormCard(this);
        outer->addWidget(card);
        column = card->column();
        column->addWidget(tradeFormLabel(title, titleStyle, ColorSchemeExtension::onSurfaceColor(this), card));
        column->addWidget(field_);
    } else {
        column->setSpacing(10);
        auto *row = new QHBoxLayout;
        row->addWidget(tradeFormLabel(title, titleStyle, ColorSchemeExtension::onSurfaceColor(this), this), 1);
        field_->setFixedWidth(156);
        row->addWidget(field_, 0);
        column->addLayout(row);
    }
    auto *range = new QHBoxLayout;
    range->setSpacing(8);
    min_ = tradeFormLabel({}, small, muted, this);
    min_->setObjectName(QStringLiteral("quantityMin"));
    range->addWidget(min_);
    range->addWidget(slider_, 1);
    range->addWidget(percent_);
    range->addWidget(max_);
    column->addLayout(range);
    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(10);
    metrics->addWidget(metricCard(this, keyText(QStringLiteral("tradeOrder_balance")), balance_, Qt::AlignLeft), 1);
    metrics->addWidget(metricCard(this, keyText(QStringLiteral("marketPage_availableFunds")), amount_, Qt::AlignRight), 1);
    column->addLayout(metrics);
    amountError_->setAlignment(Qt::AlignRight);
    column->addWidget(amountError_);

    // Refreshes set the slider quietly: every reported move is the user's.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) { this->state().moveSlider(value); });
    connect(field_, &TradeFormNumberField::submitted, this,
            [this](const Decimal &typed) { this->state().submitQuantity(typed); });
    connect(field_, &TradeFormNumberField::pressed, this, [this, notice = std::move(noticeUnaffordable)] {
        if (this->state().quantityTapNeedsNotice() && notice)
            notice();
    });
    refresh();
}

void TradeFormQuantitySection::refresh()
{
    const MarketDetailLogic &logic = state().logic();
    const OrderAmountItem amount = logic.orderAmountItem();
    const Decimal &limit = amount.quantityLimit;
    const QuantityStep step = logic.quantityStep();
    min_->setText(keyText(QStringLiteral("min")) + QStringLiteral(": ") + step.unit().toString());
    field_->configure(Decimal(), limit, step.unit(), step.decimals(), logic.quantity().value());
    slider_->setEnabled(!limit.isZero());
    {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(int(state().quantityPercentShown()));
    }
    percent_->setText(QString::number(state().quantityPercentShown()) + QLatin1Char('%'));
    max_->setText(keyText(QStringLiteral("max")) + QStringLiteral(": ") + limit.toString());
    balance_->setText(QStringLiteral("$") + formatAmount(logic.balance()));
    amount_->setText(QStringLiteral("≈ $") + formatAmount(amount.amount));
    setTradeFormError(*amountError_, state().amountError());
}

} // namespace tavrin
