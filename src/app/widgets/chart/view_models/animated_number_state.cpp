/*
 * Decides how a shown number moves from one text to the next, without knowing the widget. The
 * shared state is the parsed label of the target text and the units the count starts from;
 * progress is passed in at each call. A change goes through update, which either re-aims the count
 * from the value now on screen or snaps, and displayUnits and rollingText then turn progress into
 * what is shown.
 */
#include "app/widgets/chart/view_models/animated_number_state.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// Eased progress in millionths, so that the count stays in integers.
constexpr long progressSteps = 1'000'000;

// Progress 0.5 leaves rest 0.5, whose cube is 0.125, so the result is 875000. Clamping keeps a
// progress outside 0 to 1 at the ends.
long easedMillionths(double t)
{
    const double clamped = std::clamp(t, 0.0, 1.0);
    const double rest = 1.0 - clamped;
    return std::lround((1.0 - rest * rest * rest) * double(progressSteps));
}

} // namespace

AnimatedNumberState::AnimatedNumberState(const QString &text) { snap(text); }

void AnimatedNumberState::snap(const QString &text)
{
    // Start and target become equal here, so displayUnits gives the same value at any progress.
    label_ = DecimalLabel::parse(text);
    fromUnits_ = label_ ? label_->units : mpz_class(0);
}

void AnimatedNumberState::setReduceMotion(bool reduce, const QString &text)
{
    reduceMotion_ = reduce;
    if (reduce)
        snap(text);
}

AnimatedNumberStep AnimatedNumberState::update(const AnimatedNumberInputs &previous, const AnimatedNumberInputs &next,
                                               double progress)
{
    const bool animated = !reduceMotion_ && next.animate && !next.selectable && previous.identity == next.identity;
    if (animated) {
        // The label and the start value stay untouched, so a roll under way goes on to its target.
        if (previous.text == next.text)
            return AnimatedNumberStep::keep;
        std::optional<DecimalLabel> parsed = DecimalLabel::parse(next.text);
        if (parsed && label_ && label_->compatible(*parsed)) {
            // This has to be read before label_ is replaced, since it is worked out from the old
            // target; a roll interrupted halfway goes on from there without a jump.
            const mpz_class shown = displayUnits(progress);
            const bool rolls = shown != parsed->units && parsed->scale > 0;
            label_ = std::move(parsed);
            fromUnits_ = shown;
            return rolls ? AnimatedNumberStep::roll : AnimatedNumberStep::rest;
        }
    }
    snap(next.text);
    return AnimatedNumberStep::rest;
}

mpz_class AnimatedNumberState::displayUnits(double progress) const
{
    if (!label_)
        return 0;
    // Counting from 100 to 200 at progress 0.5 adds 100 * 875000 / 1000000 = 87, giving 187; from
    // 200 to 100 it gives 113. Multiplying before dividing keeps the fraction from being lost
    // early.
    const mpz_class eased = easedMillionths(progress);
    // gmp's division truncates toward zero.
    return fromUnits_ + mpz_class((label_->units - fromUnits_) * eased / progressSteps);
}

QString AnimatedNumberState::rollingText(const QString &text, double progress, bool completed) const
{
    // At rest the host's own text is used because format may differ from it: "007.5" would come
    // back as "7.5".
    if (completed || !label_)
        return text;
    return label_->format(displayUnits(progress));
}

AnimatedNumberForm AnimatedNumberState::form(bool selectable) const
{
    if (selectable)
        return AnimatedNumberForm::selectable;
    return !label_ || label_->scale > 0 ? AnimatedNumberForm::rolling : AnimatedNumberForm::sliding;
}

// The form of `next` is read from label_, so it is right once update has taken the new text in;
// previousForm has to be taken before that.
bool AnimatedNumberState::slides(const AnimatedNumberInputs &previous, AnimatedNumberForm previousForm,
                                 const AnimatedNumberInputs &next) const
{
    return !reduceMotion_ && previous.animate && next.animate && previousForm == AnimatedNumberForm::sliding &&
           form(next.selectable) == AnimatedNumberForm::sliding && previous.identity == next.identity &&
           previous.text != next.text;
}

} // namespace tavrin
