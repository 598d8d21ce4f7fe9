#pragma once

#include "app/modules/market/widgets/trade_form/view_models/trade_form_rules.h"
#include "app/utils/decimal/decimal.h"

#include <QAbstractSpinBox>

#include <optional>

namespace tavrin {

// The form's numeric spin field over exact decimals: bounds, step and
// decimal places, numbers written the same way in every language
// ("1234.5"), and a value that counts once it is submitted (Enter, leaving
// the field, or a step arrow), not at every key. A step adds the step
// exactly (0.1 + 0.2 is 0.3), and a typed value is cut to the field's
// places and kept within its bounds; no binary float ever holds it. Its
// step arrows are drawn in the scheme's colours and it keeps one height
// whatever its container asks for.
class TradeFormNumberField : public QAbstractSpinBox {
    Q_OBJECT

public:
    static constexpr int fieldHeight = 40;

    explicit TradeFormNumberField(QWidget *parent = nullptr);

    // Bounds (no maximum: unbounded), step, places and value at once,
    // without reporting a submit; nothing changes (and the text being
    // typed stays) when all are equal.
    void configure(const Decimal &minimum, const std::optional<Decimal> &maximum, const Decimal &step, int decimals,
                   const Decimal &value);
    void configure(const TradeFormFieldBounds &bounds, const Price &step, int decimals, const Price &value);

    const Decimal &value() const noexcept { return value_; }
    int decimals() const noexcept { return decimals_; }
    const Decimal &minimum() const noexcept { return minimum_; }
    const std::optional<Decimal> &maximum() const noexcept { return maximum_; }
    const Decimal &singleStep() const noexcept { return step_; }
    // The text as typed, without surrounding white space.
    QString cleanText() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    // The user submitted this value (also through a step arrow).
    void submitted(const Decimal &value);
    // A press in the field (also while it cannot take a value).
    void pressed();
    void textChanged(const QString &text);

protected:
    StepEnabled stepEnabled() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Decimal bounded(const Decimal &value) const;
    void show(const Decimal &value);
    void submitText();
    void take(const Decimal &value);

    Decimal minimum_;
    std::optional<Decimal> maximum_;
    Decimal step_ = Decimal::fromInt64(1);
    int decimals_ = 2;
    Decimal value_;
    bool configured_ = false;
};

} // namespace tavrin
