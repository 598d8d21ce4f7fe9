#pragma once

#include "app/quant/presentation/replay/replay_candle.h"
#include "candlegraph/entity/k_line_entity.h"

#include <cstddef>
#include <memory>
#include <span>

namespace tavrin {

// The market figures of a list of chart candles, one per candle, read in
// parts side by side. The storage is not written before the parts fill it,
// so the pages of a long run's figures (64 MB for a million candles) are
// first touched by the parts that fill them, not once more on this thread.
class ReplayCandleFigures {
public:
    ReplayCandleFigures() = default;
    explicit ReplayCandleFigures(std::span<const std::shared_ptr<KLineEntity>> candles);

    std::span<const ReplayCandle> view() const { return {figures_.get(), count_}; }

private:
    struct Release {
        void operator()(ReplayCandle *figures) const;
    };
    std::unique_ptr<ReplayCandle, Release> figures_;
    std::size_t count_ = 0;
};

} // namespace tavrin
