#pragma once

#include "app/modules/market/widgets/trade_form/trade_form_section.h"

class QPushButton;

namespace tavrin {

// The side buttons (buy, sell) and the order-type tabs (market, limit);
// inside the desktop mode card with its title, or bare in the compact page.
class TradeFormModeCard : public TradeFormSection {
public:
    TradeFormModeCard(TradeFormState &state, bool withCard, QWidget *parent = nullptr);

    void refresh() override;

    QPushButton *buyButton() const { return buy_; }
    QPushButton *sellButton() const { return sell_; }
    QPushButton *marketTab() const { return market_; }
    QPushButton *limitTab() const { return limit_; }

private:
    QPushButton *buy_;
    QPushButton *sell_;
    QPushButton *market_;
    QPushButton *limit_;
};

} // namespace tavrin
