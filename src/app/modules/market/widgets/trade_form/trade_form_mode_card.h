#pragma once

#include "app/modules/market/widgets/trade_form/trade_form_section.h"

class QPushButton;

namespace tavrin {

class TradeFormChoiceButton;
class TradeFormTabStrip;

// The side buttons (buy, sell) and the order-type tabs (market, limit);
// inside the desktop mode card with its title, or bare in the compact page.
class TradeFormModeCard : public TradeFormSection {
public:
    TradeFormModeCard(TradeFormState &state, bool withCard, QWidget *parent = nullptr);

    void refresh() override;

    TradeFormChoiceButton *buyButton() const { return buy_; }
    TradeFormChoiceButton *sellButton() const { return sell_; }
    TradeFormChoiceButton *marketTab() const { return market_; }
    TradeFormChoiceButton *limitTab() const { return limit_; }
    TradeFormTabStrip *tabStrip() const { return tabs_; }
    // Built in place of a card that showed the other order type: the tabs'
    // indicator slides over from that one.
    void slideTabsInFrom(int orderTypeIndex);

private:
    TradeFormChoiceButton *buy_;
    TradeFormChoiceButton *sell_;
    TradeFormChoiceButton *market_;
    TradeFormChoiceButton *limit_;
    TradeFormTabStrip *tabs_;
};

} // namespace tavrin
