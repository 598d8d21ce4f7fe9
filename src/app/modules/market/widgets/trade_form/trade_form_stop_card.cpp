#include "app/modules/market/widgets/trade_form/trade_form_stop_card.h"

#include "app/modules/market/list/detail/details/limit_price_detail.h"
#include "app/modules/market/list/detail/details/show_info_detail.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/trade_form_number_field.h"
#include "app/modules/market/widgets/trade_form/trade_form_title_row.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/setting_item/settings_switch.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kDesktopFieldWidth = 280;
constexpr int kCompactFieldWidth = 220;

// The card's icon: a take-profit mark above a stop-loss mark, in the
// accent of market orders on its tint.
class StopIcon : public QWidget {
public:
    explicit StopIcon(QWidget *parent) : QWidget(parent) { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = TradeFormLook::marketAccent();
        QColor ground = accent;
        ground.setAlphaF(0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ground);
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
        QPen pen(accent, 1.8);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        const double mid = width() / 2.0;
        painter.drawPolyline(QPolygonF{QPointF(mid - 4.5, 9), QPointF(mid, 5), QPointF(mid + 4.5, 9)});
        painter.drawPolyline(QPolygonF{QPointF(mid - 4.5, 13), QPointF(mid, 17), QPointF(mid + 4.5, 13)});
    }
};

} // namespace

TradeFormStopCard::TradeFormStopCard(TradeFormState &state, bool desktop, QWidget *parent)
    : TradeFormSection(state, parent), desktop_(desktop), switch_(new SettingsSwitch)
{
    switch_->setObjectName(QStringLiteral("takeProfitStopLossSwitch"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new TradeFormCard(this);
    outer->addWidget(card);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new StopIcon(card), 0, Qt::AlignVCenter);
    head->addLayout(tradeFormTitleRow(card, keyText(QStringLiteral("marketPage_stopProfitLoss")),
                                      TradeFormLook::marketAccent(),
                                      [this] { showInfoDetail(this, new LimitPriceDetail(true)); }),
                    1);
    head->addWidget(switch_, 0);
    card->column()->addLayout(head);
    takeProfit_ = makeRow(QStringLiteral("marketPage_takeProfit"), QStringLiteral("takeProfitField"));
    stopLoss_ = makeRow(QStringLiteral("marketPage_stopLoss"), QStringLiteral("stopLossField"));
    card->column()->addWidget(takeProfit_.box);
    card->column()->addWidget(stopLoss_.box);
    arrange(takeProfit_, false);
    arrange(stopLoss_, false);

    connect(switch_, &SettingsSwitch::clicked, this,
            [this] { this->state().setTakeProfitStopLossEnabled(!this->state().takeProfitStopLossEnabled()); });
    connect(takeProfit_.field, &TradeFormNumberField::submitted, this,
            [this](const Decimal &value) { this->state().submitTakeProfit(Price(value)); });
    connect(stopLoss_.field, &TradeFormNumberField::submitted, this,
            [this](const Decimal &value) { this->state().submitStopLoss(Price(value)); });
    refresh();
}

TradeFormStopCard::ValueRow TradeFormStopCard::makeRow(const QString &key, const QString &name)
{
    ValueRow row;
    row.box = new QWidget(this);
    row.grid = new QGridLayout(row.box);
    row.grid->setContentsMargins(0, 0, 0, 0);
    row.grid->setHorizontalSpacing(20);
    row.grid->setVerticalSpacing(6);
    row.label = tradeFormLabel(keyText(key), TextSchemeExtension::bodyMediumTextStyle(this),
                               ColorSchemeExtension::onSurfaceColor(this), row.box);
    row.field = new TradeFormNumberField(row.box);
    row.field->setObjectName(name);
    row.error = tradeFormErrorLabel(row.box);
    return row;
}

void TradeFormStopCard::arrange(ValueRow &row, bool sideBySide)
{
    row.grid->removeWidget(row.label);
    row.grid->removeWidget(row.field);
    row.grid->removeWidget(row.error);
    if (sideBySide) {
        row.field->setFixedWidth(kDesktopFieldWidth);
        row.grid->addWidget(row.label, 0, 0, Qt::AlignVCenter);
        row.grid->addWidget(row.field, 0, 1, Qt::AlignRight);
        row.grid->addWidget(row.error, 1, 0, 1, 2);
        row.error->setAlignment(Qt::AlignRight);
        row.grid->setColumnStretch(0, 1);
    } else {
        // The field takes the row's width on a desktop frame.
        row.field->setMinimumWidth(desktop_ ? 0 : kCompactFieldWidth);
        row.field->setMaximumWidth(desktop_ ? QWIDGETSIZE_MAX : kCompactFieldWidth);
        row.grid->addWidget(row.label, 0, 0);
        row.grid->addWidget(row.field, 1, 0, desktop_ ? Qt::Alignment() : Qt::AlignLeft);
        row.grid->addWidget(row.error, 2, 0);
        row.error->setAlignment(Qt::AlignLeft);
        row.grid->setColumnStretch(0, 1);
    }
}

void TradeFormStopCard::resizeEvent(QResizeEvent *event)
{
    TradeFormSection::resizeEvent(event);
    const bool sideBySide = desktop_ && event->size().width() >= sideBySideMinWidth;
    if (sideBySide == sideBySide_)
        return;
    sideBySide_ = sideBySide;
    arrange(takeProfit_, sideBySide);
    arrange(stopLoss_, sideBySide);
}

void TradeFormStopCard::refresh()
{
    const TradeFormState &form = state();
    const bool on = form.takeProfitStopLossEnabled();
    switch_->setOn(on);
    takeProfit_.box->setVisible(on);
    stopLoss_.box->setVisible(on);
    const Price &price = form.price();
    const int decimals = form.priceDecimals();
    const Price step = form.priceStep();
    takeProfit_.field->configure(takeProfitFieldBounds(form.isBuy(), price), step, decimals, form.takeProfitPrice());
    stopLoss_.field->configure(stopLossFieldBounds(form.isBuy(), price), step, decimals, form.stopLossPrice());
    setTradeFormError(*takeProfit_.error, form.takeProfitMinError());
    setTradeFormError(*stopLoss_.error, form.stopLossMinError());
}

} // namespace tavrin
