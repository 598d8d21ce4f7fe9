#pragma once

#include "app/modules/market/widgets/trade_form/trade_form_section.h"

class QLabel;

namespace tavrin {

class RealTimePriceCard;

// The trade execution card: its title (and subtitle unless compact), the
// market, side and leverage chips, and the live ask and bid cards. The
// compact page shows the price cards alone.
class TradeFormHeroCard : public TradeFormSection {
public:
    enum class Variant { full, compact, pricesOnly };

    TradeFormHeroCard(TradeFormState &state, Variant variant, QWidget *parent = nullptr);

    void refresh() override;

    RealTimePriceCard *askCard() const { return ask_; }
    RealTimePriceCard *bidCard() const { return bid_; }

private:
    QLabel *sideChip_ = nullptr;
    QLabel *leverageChip_ = nullptr;
    QLabel *marketChip_ = nullptr;
    RealTimePriceCard *ask_;
    RealTimePriceCard *bid_;
};

} // namespace tavrin
