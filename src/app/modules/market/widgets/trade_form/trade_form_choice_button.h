#pragma once

#include "app/utils/clock/clock_animation.h"

#include <QColor>
#include <QPushButton>

namespace tavrin {

// How a choice of the order form looks in one of its two states.
struct TradeFormChoiceLook {
    QColor fill;
    QColor text;
    QColor border;

    // The look a fraction `t` of the way from `from` to `to`.
    static TradeFormChoiceLook between(const TradeFormChoiceLook &from, const TradeFormChoiceLook &to, double t);

    friend bool operator==(const TradeFormChoiceLook &, const TradeFormChoiceLook &) = default;
};

// A choice of the order form (a side or an order type) that paints itself
// and eases from one look to the other over 200 ms when it is chosen or
// let go. What it stands for changes at once; only the drawing follows.
class TradeFormChoiceButton : public QPushButton {
public:
    static constexpr int easeMs = 200;
    static constexpr int choiceHeight = 40;

    explicit TradeFormChoiceButton(const QString &text, QWidget *parent = nullptr);

    void setLooks(const TradeFormChoiceLook &idle, const TradeFormChoiceLook &chosen);
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    // How far the drawing has come towards the chosen look, 0 to 1.
    double chosenLevel() const { return level_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TradeFormChoiceLook idle_;
    TradeFormChoiceLook chosenLook_;
    bool chosen_ = false;
    double level_ = 0;
    ClockAnimation ease_{std::chrono::milliseconds(easeMs), QEasingCurve::InOutCubic};
};

} // namespace tavrin
