#pragma once

#include "app/quant/presentation/replay/replay_terrain_inputs.h"
#include "app/quant/presentation/replay/replay_terrain_morph.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class ClockAnimation;

// The animated state of the replay's equity terrain: the result set of the
// current inputs, the one shown before the last change, and the 280 ms
// morph between them on the clock's display frames. While the replay
// plays forward, a new terrain morphs from the old; a seek, a pause, a step
// back, a new result or motion turned off shows it at once.
class QuantReplaySurfaceState {
public:
    static constexpr int kMorphMs = 280;

    QuantReplaySurfaceState();
    ~QuantReplaySurfaceState();
    QuantReplaySurfaceState(const QuantReplaySurfaceState &) = delete;
    QuantReplaySurfaceState &operator=(const QuantReplaySurfaceState &) = delete;

    // Called at each frame of a morph and when it ends.
    void onFrame(std::function<void()> frame) { onFrame_ = std::move(frame); }

    // A new configuration from the host. `motion`: the host lets the
    // terrain move (motion wanted, not reduced, the view shown).
    void configure(ReplayTerrainInputs inputs, bool playing, bool motion);
    // A running morph ends at its target.
    void settle();
    // What was shown is forgotten: the next configuration is a first one.
    void reset();

    bool configured() const noexcept { return inputs_.has_value(); }
    const std::shared_ptr<const OptimizationResults> &target() const noexcept { return target_; }
    const std::shared_ptr<const OptimizationResults> &previous() const noexcept { return previous_; }
    bool morphing() const;
    // Where the morph stands, eased (1 when none runs).
    double progress() const;
    // What is drawn now: the target, or the morph's frame while it runs.
    std::shared_ptr<const OptimizationResults> frame() const;

private:
    void step(double eased);

    std::optional<ReplayTerrainInputs> inputs_;
    std::shared_ptr<const OptimizationResults> target_;
    std::shared_ptr<const OptimizationResults> previous_;
    std::optional<ReplayTerrainMorph> morph_;
    std::shared_ptr<const OptimizationResults> frame_;
    // Made on the first morph; one ticker drives it.
    std::unique_ptr<ClockAnimation> motion_;
    std::function<void()> onFrame_;
};

} // namespace tavrin
