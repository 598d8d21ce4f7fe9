#pragma once

#include "app/modules/market/widgets/trade_form/trade_form_choice_button.h"
#include "app/utils/clock/clock_animation.h"

#include <QWidget>

#include <array>

namespace tavrin {

// The two order-type tabs over an indicator that slides to the selected
// tab over 200 ms, taking on that tab's colours on the way. The selection
// itself changes at once; only the drawing follows.
class TradeFormTabStrip : public QWidget {
public:
    static constexpr int slideMs = 200;

    TradeFormTabStrip(TradeFormChoiceButton *first, TradeFormChoiceButton *second, QWidget *parent = nullptr);

    // The selected tab and the indicator's look under each tab.
    void select(int index, const std::array<TradeFormChoiceLook, 2> &indicator);
    int selected() const { return selected_; }
    // A strip built in place of one that showed the other tab slides over
    // from there once it is shown.
    void slideInFrom(int index);
    // Where the indicator is drawn now: 0 under the first tab, 1 under the
    // second.
    double indicatorPosition() const { return position_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::array<TradeFormChoiceButton *, 2> tabs_;
    std::array<TradeFormChoiceLook, 2> indicator_;
    int selected_ = 0;
    double position_ = 0;
    bool slideOnShow_ = false;
    ClockAnimation slide_{std::chrono::milliseconds(slideMs), QEasingCurve::InOutCubic};
};

} // namespace tavrin
