#pragma once

#include "app/modules/market/widgets/trade_form/trade_form_section.h"

#include <functional>

class QColor;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tavrin {

class TradeFormLogo;

// The favourites and search actions at the end of a header row, when their
// pages are registered (they belong to other screens).
void addTradeFormRouteActions(QHBoxLayout &row, QWidget *parent, const QColor &color);

// The desktop page's header: back (leaves the form without an order), the
// instrument's logo or tile, its name with ticker, order type and side, the live
// ask and bid, and the favourites and search actions when their pages are
// registered.
class TradeFormHeader : public TradeFormSection {
public:
    TradeFormHeader(TradeFormState &state, std::function<void()> back, QWidget *parent = nullptr);

    void refresh() override;

    QPushButton *backButton() const { return back_; }

private:
    QPushButton *back_;
    QLabel *title_;
    QLabel *subtitle_;
    QLabel *ask_;
    QLabel *bid_;
    TradeFormLogo *logo_;
};

} // namespace tavrin
