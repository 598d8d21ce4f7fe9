#pragma once

#include <QWidget>

namespace tavrin {

class TradeFormState;

// One part of the order form. It reads the form's state and the logic when
// it is built and again on each refresh, which the form asks for after
// every change of either.
class TradeFormSection : public QWidget {
public:
    explicit TradeFormSection(TradeFormState &state, QWidget *parent = nullptr) : QWidget(parent), state_(state) {}

    virtual void refresh() = 0;

protected:
    TradeFormState &state() const { return state_; }

private:
    TradeFormState &state_;
};

} // namespace tavrin
