#pragma once

#include "candlegraph/entity/k_line_entity.h"

#include <initializer_list>
#include <memory>

namespace tavrin::test {

// Candles one minute apart from a fixed start, with the close given and
// the other prices derived from it.
inline KLineListPtr studyCandles(std::initializer_list<double> closes)
{
    auto list = std::make_shared<KLineList>();
    qint64 time = 1704067200000;
    for (const double close : closes) {
        auto candle = std::make_shared<KLineEntity>();
        candle->time = time;
        candle->open = close - 1;
        candle->high = close + 2;
        candle->low = close - 2;
        candle->close = close;
        candle->vol = 100;
        list->push_back(std::move(candle));
        time += 60000;
    }
    return list;
}

} // namespace tavrin::test
