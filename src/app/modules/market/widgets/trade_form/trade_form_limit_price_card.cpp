/*
 * Lets the user enter the limit price and passes each submitted value to the shared state. Control
 * runs both ways: the field's submitted signal goes to submitLimitPrice(), and refresh() brings
 * the side, live price, tick size and stored price back into the field. The error label follows
 * the field's text, whether the user or a refresh changed it.
 */
#include "app/modules/market/widgets/trade_form/trade_form_limit_price_card.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/details/limit_price_detail.h"
#include "app/modules/market/list/detail/details/show_info_detail.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/trade_form_number_field.h"
#include "app/modules/market/widgets/trade_form/trade_form_title_row.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/utils/format/key_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The field's own validation: a limit price written as zero is refused.
QString validationOf(const QString &text)
{
    return text == QStringLiteral("0.000000") ? keyText(QStringLiteral("errorTip_priceGreater")) : QString();
}

} // namespace

TradeFormLimitPriceCard::TradeFormLimitPriceCard(TradeFormState &state, bool compactRow, QWidget *parent)
    : TradeFormSection(state, parent), field_(new TradeFormNumberField), validation_(tradeFormErrorLabel(this))
{
    field_->setObjectName(QStringLiteral("limitPriceField"));
    field_->setFixedWidth(compactRow ? 180 : 220);
    auto explain = [this] { showInfoDetail(this, new LimitPriceDetail(false)); };
    QHBoxLayout *title = tradeFormTitleRow(this, keyText(QStringLiteral("marketPage_limitPrice")),
                                           TradeFormLook::limitAccent(), explain);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (compactRow) {
        auto *row = new QHBoxLayout;
        // The title takes the spare width, which pushes the fixed-width field to the right edge,
        // where the error text is aligned too.
        row->addLayout(title, 1);
        row->addWidget(field_, 0);
        outer->addLayout(row);
        outer->addWidget(validation_, 0, Qt::AlignRight);
    } else {
        auto *card = new TradeFormCard(this);
        card->column()->addLayout(title);
        card->column()->addWidget(field_, 0, Qt::AlignLeft);
        card->column()->addWidget(validation_);
        outer->addWidget(card);
    }
    // The field works in plain decimals; the value is wrapped as a Price only here, on its way to
    // the state.
    connect(field_, &TradeFormNumberField::submitted, this,
            [this](const Decimal &value) { this->state().submitLimitPrice(Price(value)); });
    connect(field_, &TradeFormNumberField::textChanged, this,
            [this](const QString &text) { setTradeFormError(*validation_, validationOf(text)); });
    refresh();
}

void TradeFormLimitPriceCard::refresh()
{
    const MarketDetailLogic &logic = state().logic();
    const auto &tickSize = logic.detail().value().tickSize;
    // The bounds depend on the side and the live price, so they are set again at each refresh. The
    // field returns early when nothing differs, keeps a text being typed, and does not emit
    // submitted from here, so a refresh cannot feed a price back into the state.
    field_->configure(limitPriceFieldBounds(state().isBuy(), state().nowPrice()), limitPriceFieldStep(tickSize),
                      limitPriceFieldDecimals(tickSize), state().price());
    // Run directly as well, because textChanged stays silent when configure() leaves the text as
    // it was.
    setTradeFormError(*validation_, validationOf(field_->text()));
}

} // namespace tavrin
