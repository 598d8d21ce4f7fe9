#pragma once

#include <QCoroTask>

#include <optional>

namespace tavrin {

// What the candle logic needs of the engine's indicator catalogue: the
// largest number of bars the engine computes studies over in one call.
// The quant engine's chart backend registers the implementation in the
// dependency container; without one, charts load no extra history for it.
class IndicatorCatalogue {
public:
    virtual ~IndicatorCatalogue() = default;

    // The catalogue's "max_bars" when it is an integer, nothing when the
    // catalogue has none. Fails when the engine cannot be reached.
    virtual QCoro::Task<std::optional<qint64>> maxBars() = 0;
};

} // namespace tavrin
