/*
 * Gives the replay's terrain a result set to draw, either the new one at once or a blend on its
 * way there. configure moves the target to previous and may start the clock, whose steps build
 * each frame and then call the host.
 */
#include "app/modules/home/widgets/quant_replay/controllers/quant_replay_surface_state.h"

#include "app/utils/clock/clock_animation.h"

namespace tavrin {

QuantReplaySurfaceState::QuantReplaySurfaceState() = default;

// The morph goes first, with its ticker, before the sets it blends.
QuantReplaySurfaceState::~QuantReplaySurfaceState()
{
    motion_.reset();
}

void QuantReplaySurfaceState::configure(ReplayTerrainInputs inputs, bool playing, bool motion)
{
    if (!inputs_) {
        target_ = std::make_shared<const OptimizationResults>(inputs.results());
        previous_.reset();
        inputs_ = std::move(inputs);
        return;
    }
    if (inputs_->sameTerrain(inputs)) {
        // While playing, a running morph carries on through repeated calls.
        if (!playing)
            settle();
        return;
    }
    // Read before the inputs are replaced, since the morph depends on the bar having moved
    // forward.
    const int before = inputs_->currentBar;
    previous_ = target_;
    target_ = std::make_shared<const OptimizationResults>(inputs.results(previous_.get()));
    inputs_ = std::move(inputs);
    if (playing && motion && before < inputs_->currentBar && !previous_->points().empty()
        && !target_->points().empty()) {
        morph_.emplace(*previous_, target_);
        // Made before the clock starts, so drawing ahead of the first step does not flash the
        // target.
        frame_ = std::make_shared<const OptimizationResults>(morph_->frame(0));
        if (!motion_) {
            motion_ = std::make_unique<ClockAnimation>(std::chrono::milliseconds(kMorphMs), QEasingCurve::OutCubic);
            motion_->onStep([this](double eased) { step(eased); });
        }
        motion_->start(0, 1);
        return;
    }
    settle();
}

void QuantReplaySurfaceState::settle()
{
    if (motion_ && motion_->isRunning())
        motion_->standAt(1);
    morph_.reset();
    frame_.reset();
}

void QuantReplaySurfaceState::reset()
{
    settle();
    inputs_.reset();
    target_.reset();
    previous_.reset();
}

bool QuantReplaySurfaceState::morphing() const
{
    return motion_ && motion_->isRunning() && morph_;
}

double QuantReplaySurfaceState::progress() const
{
    return morphing() ? motion_->value() : 1;
}

std::shared_ptr<const OptimizationResults> QuantReplaySurfaceState::frame() const
{
    return morphing() && frame_ ? frame_ : target_;
}

void QuantReplaySurfaceState::step(double eased)
{
    if (!morph_)
        return;
    // The end uses the target itself rather than a blended copy of it.
    frame_ = eased >= 1 ? target_ : std::make_shared<const OptimizationResults>(morph_->frame(eased));
    // Dropped only after its last frame is built, and before the host is called, so the host then
    // finds no morph running.
    if (!motion_->isRunning())
        morph_.reset();
    if (onFrame_)
        onFrame_();
}

} // namespace tavrin
