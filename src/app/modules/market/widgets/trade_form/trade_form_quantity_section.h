#pragma once

#include "app/modules/market/widgets/trade_form/trade_form_section.h"

#include <functional>

class QLabel;
class QSlider;

namespace tavrin {

class TradeFormNumberField;

// The quantity: its field (steps of the instrument's quantity grid up to
// the quantity limit), the
// slider with the lowest and highest quantity, the balance and the amount
// the order needs, and the amount text. A card on a desktop frame, a
// section of rows in the compact page.
class TradeFormQuantitySection : public TradeFormSection {
public:
    // `noticeUnaffordable` tells the user that no quantity is affordable.
    TradeFormQuantitySection(TradeFormState &state, bool desktop, std::function<void()> noticeUnaffordable,
                             QWidget *parent = nullptr);

    void refresh() override;

    TradeFormNumberField *field() const { return field_; }
    QSlider *slider() const { return slider_; }
    QLabel *amountError() const { return amountError_; }

private:
    TradeFormNumberField *field_;
    QSlider *slider_;
    QLabel *min_;
    QLabel *percent_;
    QLabel *max_;
    QLabel *balance_;
    QLabel *amount_;
    QLabel *amountError_;
};

} // namespace tavrin
