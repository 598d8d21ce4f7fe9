#pragma once

#include "app/data/model/market/interest_and_fee_item.h"
#include "app/modules/market/list/detail/details/info_detail_card.h"

namespace tavrin {

// Explains the instrument's overnight interest and its opening and closing
// fees, with the rates of the current instrument.
class InterestDetail : public InfoDetailCard {
    Q_OBJECT

public:
    explicit InterestDetail(InterestAndFeeItem item, QWidget *parent = nullptr);

    const InterestAndFeeItem &item() const { return item_; }

protected:
    void buildRows() override;

private:
    InterestAndFeeItem item_;
};

} // namespace tavrin
