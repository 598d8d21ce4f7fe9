/*
 * Keeps a quantity to close on whole steps within a position, and checks the prices typed for an
 * order change. Text, slider and button input all end in keep(), the one place that writes value_
 * after construction, so the bounds hold whichever control moved. ModifyOrderRules derives its
 * distance unit from the reference price and picks each field's limits by the order's side.
 */
#include "app/modules/trade/holding/view_models/close_quantity_stepper.h"

#include "app/utils/format/decimal_text.h"
#include "app/utils/format/num_util.h"
#include "app/utils/validation/validator_util.h"

#include <algorithm>

namespace tavrin {

namespace {

Decimal lastPlaceOf(const Decimal &value)
{
    return value.scale() <= 0 ? Decimal::fromInt64(1) : Decimal::fromScaled(mpz_class(1), value.scale());
}

const Decimal &limitPriceGap()
{
    static const Decimal value = Decimal::parse(QByteArrayView("0.01"));
    return value;
}

} // namespace

CloseQuantityStepper::CloseQuantityStepper(Decimal position)
    : maximum_(std::max(Decimal(), position)), step_(lastPlaceOf(maximum_)), value_(maximum_)
{
}

void CloseQuantityStepper::keep(Decimal value)
{
    // Whole steps only: cut toward zero at the step's places.
    value = decimalTruncated(value, int(std::max<qint64>(0, step_.scale())));
    // The lower bound is capped at maximum_ so that the clamp's bounds never cross: an empty
    // position has step 1 and maximum 0, and the value stays 0.
    value_ = std::clamp(value, std::min(step_, maximum_), maximum_);
}

void CloseQuantityStepper::lower()
{
    if (canLower())
        keep(value_ - step_);
}

void CloseQuantityStepper::raise()
{
    if (canRaise())
        keep(value_ + step_);
}

bool CloseQuantityStepper::setText(const QString &text)
{
    const std::optional<Decimal> typed = Decimal::tryParse(text.trimmed());
    // A failed parse leaves the value alone, so the caller's refresh can put the last quantity
    // back.
    if (!typed)
        return false;
    keep(*typed);
    return true;
}

void CloseQuantityStepper::setPercent(int percent)
{
    if (locked())
        return;
    const Decimal share = maximum_ * Decimal::fromInt64(std::clamp(percent, 0, 100));
    keep(std::max(step_, decimalQuotient(share, Decimal::fromInt64(100), int(std::max<qint64>(0, step_.scale())))));
}

int CloseQuantityStepper::percent() const
{
    // An empty position would divide by zero below.
    if (maximum_.isZero())
        return 0;
    const Decimal share = decimalQuotient(value_ * Decimal::fromInt64(100), maximum_, 0);
    return int(std::clamp<qint64>(share.truncatedToInt64().value_or(0), 0, 100));
}

qint64 CloseQuantityStepper::stepCount() const
{
    return decimalQuotient(maximum_, step_, 0).truncatedToInt64().value_or(0);
}

void CloseQuantityStepper::setSteps(qint64 steps)
{
    keep(step_ * Decimal::fromInt64(std::max<qint64>(1, steps)));
}

qint64 CloseQuantityStepper::steps() const
{
    return decimalQuotient(value_, step_, 0).truncatedToInt64().value_or(0);
}

// unit_ is computed from the member reference_, since the parameter is already moved from;
// reference_ must stay declared before unit_.
ModifyOrderRules::ModifyOrderRules(bool isBuy, Decimal referencePrice, Decimal currentPrice)
    : isBuy_(isBuy), reference_(std::move(referencePrice)), current_(std::move(currentPrice)), unit_(minUnit(reference_))
{
}

std::optional<QString> ModifyOrderRules::validate(Field field, const QString &text, const QString &ownPrice) const
{
    const ValidatorUtil &rules = ValidatorUtil::instance();
    // With a reference of 100 and a unit of 10, a buy's take-profit is measured against 110 and
    // its stop-loss against 90; a sell swaps the two.
    const QString below = (reference_ - unit_).toString();
    const QString above = (reference_ + unit_).toString();
    switch (field) {
    case Field::price:
        // The starting price passes by exact text, so an untouched field does not block a change
        // of the stops alone.
        if (text == ownPrice)
            return std::nullopt;
        if (isBuy_)
            return rules.validateAmount(text, (current_ - limitPriceGap()).toString(), unit_.toString());
        return rules.validateAmount(text, std::nullopt, (current_ + limitPriceGap()).toString());
    case Field::takeProfit:
        if (text == u"0")
            return std::nullopt;
        return isBuy_ ? rules.validateAmount(text, std::nullopt, above) : rules.validateAmount(text, below, QStringLiteral("0"));
    case Field::stopLoss:
        if (text == u"0")
            return std::nullopt;
        return isBuy_ ? rules.validateAmount(text, below, QStringLiteral("0")) : rules.validateAmount(text, std::nullopt, above);
    }
    return std::nullopt;
}

} // namespace tavrin
