#pragma once

#include "app/widgets/chart/view_models/decimal_label.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace tavrin {

// What the host last gave an animated number, as far as its motion cares.
struct AnimatedNumberInputs {
    QString text;
    bool animate = true;
    bool selectable = false;
    // What the number stands for; a change of identity is never animated.
    QVariant identity;
};

// How a number is shown: a rolling count (numbers with decimals, and texts
// that are no number), a sliding swap of whole texts (whole numbers), or a
// selectable text.
enum class AnimatedNumberForm { rolling, sliding, selectable };

// What the roll's controller must do after a change.
enum class AnimatedNumberStep {
    keep, // nothing changed
    roll, // run from 0 to 1: count from the value on screen to the new one
    rest, // stand completed: the new text shows as it is
};

// The motion of an animated number without any widget: the label of the
// text at rest, the value the current roll starts from, and the reduced
// motion switch. The roll's progress (0 to 1, linear) comes from the
// caller's controller; the count eases it with a cubic ease-out.
class AnimatedNumberState {
public:
    explicit AnimatedNumberState(const QString &text);

    // The host gave new inputs; `progress` is the controller's value now.
    AnimatedNumberStep update(const AnimatedNumberInputs &previous, const AnimatedNumberInputs &next,
                              double progress);
    // Takes the text as it is: the controller must stand completed.
    void snap(const QString &text);
    // Animations off for this view; switching them on changes nothing shown.
    // Switching them off snaps to the text.
    void setReduceMotion(bool reduce, const QString &text);
    bool reduceMotion() const noexcept { return reduceMotion_; }

    // The value on screen at this point of the roll (0 without a label),
    // exact: from + (target - from) * eased progress, truncated toward zero.
    mpz_class displayUnits(double progress) const;
    // What the rolling form shows: the text itself at rest or without a
    // label, else the label's form of the value on screen.
    QString rollingText(const QString &text, double progress, bool completed) const;

    AnimatedNumberForm form(bool selectable) const;
    // A whole number swaps by sliding when it stays in the sliding form for
    // the same identity and the text changes while animations are on.
    bool slides(const AnimatedNumberInputs &previous, AnimatedNumberForm previousForm,
                const AnimatedNumberInputs &next) const;

    const std::optional<DecimalLabel> &label() const noexcept { return label_; }
    const mpz_class &fromUnits() const noexcept { return fromUnits_; }

private:
    std::optional<DecimalLabel> label_;
    mpz_class fromUnits_;
    bool reduceMotion_ = false;
};

} // namespace tavrin
