#pragma once

#include "app/modules/market/widgets/trade_form/trade_form_section.h"

class QToolButton;

namespace tavrin {

// The payment coin and leverage rows, each a menu button whose entries are
// read when it opens (coins from the payment list, leverages from the
// margin ratios). With a title it is the desktop funding card, in a card
// without one the funding controls; in the compact page it stands bare.
class TradeFormFundingRows : public TradeFormSection {
public:
    enum class Frame { titledCard, card, bare };

    TradeFormFundingRows(TradeFormState &state, Frame frame, QWidget *parent = nullptr);

    void refresh() override;

    QToolButton *paymentButton() const { return payment_; }
    QToolButton *leverageButton() const { return leverage_; }

private:
    QToolButton *payment_;
    QToolButton *leverage_;
};

} // namespace tavrin
