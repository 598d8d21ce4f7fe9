#pragma once

#include "app/utils/decimal/decimal.h"

#include <QString>

#include <optional>

namespace tavrin {

// The quantity to close of one position: from one step up to the whole
// position, where a step is the position's last decimal place (1 for a
// whole quantity), so half a coin can be closed as exactly as ten lots.
// The sheet's slider stands in per cent of the whole.
class CloseQuantityStepper {
public:
    // Starts at the whole position.
    explicit CloseQuantityStepper(Decimal position);

    const Decimal &value() const noexcept { return value_; }
    const Decimal &maximum() const noexcept { return maximum_; }
    const Decimal &step() const noexcept { return step_; }
    // Nothing to choose: the position is one step (or less).
    bool locked() const { return maximum_ <= step_; }
    bool canLower() const { return value_ - step_ >= step_; }
    bool canRaise() const { return value_ + step_ <= maximum_; }
    void lower();
    void raise();
    // A typed quantity, kept between one step and the whole and cut to
    // whole steps; false for a text that is no number.
    bool setText(const QString &text);
    // The share of the whole in per cent (0 to 100), cut to whole steps
    // and at least one step; ignored while locked.
    void setPercent(int percent);
    // The value's share of the whole in per cent, 0 to 100.
    int percent() const;
    // The number of steps in the whole (the desktop slider's positions).
    qint64 stepCount() const;
    // The quantity at a slider position of whole steps.
    void setSteps(qint64 steps);
    qint64 steps() const;

private:
    void keep(Decimal value);

    Decimal maximum_;
    Decimal step_;
    Decimal value_;
};

// Where the modify form's take-profit and stop-loss must lie for the
// order's side, around the reference price; and a limit order's new price.
class ModifyOrderRules {
public:
    enum class Field { price, takeProfit, stopLoss };

    // The reference price is the controller's current price, or the
    // order's own while no frame has come (for a limit order the price
    // typed in the form).
    ModifyOrderRules(bool isBuy, Decimal referencePrice, Decimal currentPrice);

    // Ten units of the reference price's last decimal place (10 for a
    // whole number).
    const Decimal &unit() const noexcept { return unit_; }
    // The translated error under the field, none when the text is valid.
    // `ownText` (the field's starting text for the price) and "0" for the
    // stops pass without checks.
    std::optional<QString> validate(Field field, const QString &text, const QString &ownPrice = {}) const;

private:
    bool isBuy_;
    Decimal reference_;
    Decimal current_;
    Decimal unit_;
};

} // namespace tavrin
