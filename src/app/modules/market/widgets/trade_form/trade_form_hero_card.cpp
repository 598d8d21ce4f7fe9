/*
 * Shows the live ask and bid prices of the order form and, in two of its three variants, sets them
 * in a titled card with chips for market, side and leverage. The constructor lays out the pieces
 * once and ends with refresh(), which reads the current prices, side and margin ratio from the
 * shared state. The chips exist only in the variants with a card, so refresh() has a short path
 * for the bare prices.
 */
#include "app/modules/market/widgets/trade_form/trade_form_hero_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/widgets/real_time_price_card.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QLabel *chip(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("tradeFormChip"));
    return label;
}

void paintChip(QLabel &label, const QString &text, const QColor &color)
{
    // The ground is the text's own colour at 14 percent opacity, so one colour argument gives a
    // matching pair.
    QColor ground = color;
    ground.setAlphaF(0.14);
    label.setText(text);
    label.setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; border-radius: 10px; padding: 3px 10px;"
                                       " font-size: 12px; font-weight: 600; }")
                            .arg(tradeFormCssColor(color), tradeFormCssColor(ground)));
}

} // namespace

// The price cards start without a parent; they get one when the row that holds them is added to
// the layout of this widget or of the card.
TradeFormHeroCard::TradeFormHeroCard(TradeFormState &state, Variant variant, QWidget *parent)
    : TradeFormSection(state, parent),
      ask_(new RealTimePriceCard(keyText(QStringLiteral("marketPage_askPrice")), {}, TradeFormLook::buyColor())),
      bid_(new RealTimePriceCard(keyText(QStringLiteral("marketPage_bidPrice")), {}, TradeFormLook::sellColor()))
{
    ask_->setObjectName(QStringLiteral("askPriceCard"));
    bid_->setObjectName(QStringLiteral("bidPriceCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *prices = new QHBoxLayout;
    prices->setSpacing(12);
    prices->addWidget(ask_, 1);
    prices->addWidget(bid_, 1);
    // Without a card the chips are not made and their pointers stay null, which refresh() relies
    // on. The row must be attached before returning, or the price cards would be left without a
    // parent.
    if (variant == Variant::pricesOnly) {
        outer->addLayout(prices);
        refresh();
        return;
    }
    auto *card = new TradeFormCard(this);
    // The compact variant passes an empty subtitle, for which addTitle() adds the title alone.
    card->addTitle(fullDesktopText(QStringLiteral("交易执行")),
                   variant == Variant::full ? fullDesktopText(QStringLiteral("核对当前报价、选择方向并填写委托")) : QString());
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    marketChip_ = chip(card);
    sideChip_ = chip(card);
    leverageChip_ = chip(card);
    chips->addWidget(marketChip_);
    chips->addWidget(sideChip_);
    chips->addWidget(leverageChip_);
    chips->addStretch(1);
    card->column()->addLayout(chips);
    card->column()->addLayout(prices);
    outer->addWidget(card);
    refresh();
}

void TradeFormHeroCard::refresh()
{
    const MarketDetailLogic &logic = state().logic();
    ask_->setValue(logic.priceToPrecision(logic.buyPrice().value()), TradeFormLook::buyColor());
    bid_->setValue(logic.priceToPrecision(logic.sellPrice().value()), TradeFormLook::sellColor());
    // One pointer stands for all three chips, because the constructor makes them together or not
    // at all.
    if (!marketChip_)
        return;
    paintChip(*marketChip_, name(logic.market()).toString().toUpper(), TradeFormLook::accent(state().isLimitOrder()));
    const bool buy = state().isBuy();
    paintChip(*sideChip_, keyText(buy ? QStringLiteral("tradeOrder_collectBuy") : QStringLiteral("tradeOrder_collectSell")),
              TradeFormLook::sideColor(buy));
    // A margin ratio of 20 reads "20x".
    paintChip(*leverageChip_, QString::number(logic.marginRatio().value()) + QLatin1Char('x'),
              ColorSchemeExtension::primaryColor(this));
}

} // namespace tavrin
