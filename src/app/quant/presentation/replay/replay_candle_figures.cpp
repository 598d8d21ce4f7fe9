/*
 * Copies the market figures out of chart candles into one raw block, constructing each figure in
 * place from several parts that write separate ranges. Every candle pointer is read, so none may
 * be null.
 */
#include "app/quant/presentation/replay/replay_candle_figures.h"

#include "app/quant/presentation/replay/replay_chart_periods.h"
#include "app/utils/async/two_halves.h"

#include <new>
#include <type_traits>

namespace tavrin {

// The figures are made in place and let go without running a destructor.
static_assert(std::is_trivially_destructible_v<ReplayCandle>);

ReplayCandleFigures::ReplayCandleFigures(std::span<const std::shared_ptr<KLineEntity>> candles)
    : figures_(static_cast<ReplayCandle *>(::operator new(candles.size() * sizeof(ReplayCandle)))),
      count_(candles.size())
{
    ReplayCandle *figures = figures_.get();
    // The block is already owned by figures_ here, so an exception leaving this body still frees
    // it.
    inParts(candles.size(), 8, [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            ::new (static_cast<void *>(figures + i)) ReplayCandle(replayCandleOf(*candles[i]));
    });
}

// Pairs with the constructor's raw ::operator new.
void ReplayCandleFigures::Release::operator()(ReplayCandle *figures) const
{
    ::operator delete(figures);
}

} // namespace tavrin
