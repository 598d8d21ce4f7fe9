#pragma once

#include "app/modules/market/widgets/trade_form/trade_form_section.h"

class QLabel;

namespace tavrin {

class TradeFormNumberField;

// The limit price: its title with the limit-price tips, the field bounded
// by the side and the live price, and the field's validation text. A card
// on a desktop frame (field 220 wide), a row in the compact page (180).
class TradeFormLimitPriceCard : public TradeFormSection {
public:
    TradeFormLimitPriceCard(TradeFormState &state, bool compactRow, QWidget *parent = nullptr);

    void refresh() override;

    TradeFormNumberField *field() const { return field_; }
    QLabel *validationText() const { return validation_; }

private:
    TradeFormNumberField *field_;
    QLabel *validation_;
};

} // namespace tavrin
