#pragma once

#include "app/modules/market/widgets/trade_form/view_models/trade_form_rules.h"

#include <QDoubleSpinBox>

namespace tavrin {

// The form's numeric spin field: bounds, step and decimal places, numbers
// written the same way in every language ("1234.5"), and a value that
// counts once it is submitted (Enter, leaving the field, or a step arrow),
// not at every key. Its step arrows are drawn in the scheme's colours and
// it keeps one height whatever its container asks for.
class TradeFormNumberField : public QDoubleSpinBox {
    Q_OBJECT

public:
    static constexpr int fieldHeight = 40;
    // The largest value of a field without a maximum.
    static constexpr double unboundedMaximum = 1e12;

    explicit TradeFormNumberField(QWidget *parent = nullptr);

    // Bounds, step, places and value at once, without reporting a submit;
    // nothing changes (and the text being typed stays) when all are equal.
    void configure(const TradeFormFieldBounds &bounds, double step, int decimals, double value);

signals:
    // The user submitted this value.
    void submitted(double value);
    // A press in the field (also while it cannot take a value).
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool configuring_ = false;
};

} // namespace tavrin
