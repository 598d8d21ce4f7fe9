#pragma once

#include "app/modules/market/list/detail/details/info_detail_card.h"

namespace tavrin {

// The limit-price tips: the first tip alone (take-profit and stop-loss), or
// both run together as one paragraph (limit price).
class LimitPriceDetail : public InfoDetailCard {
    Q_OBJECT

public:
    explicit LimitPriceDetail(bool showTipOnly, QWidget *parent = nullptr);

    bool showTipOnly() const { return showTipOnly_; }

protected:
    void buildRows() override;

private:
    bool showTipOnly_;
};

} // namespace tavrin
