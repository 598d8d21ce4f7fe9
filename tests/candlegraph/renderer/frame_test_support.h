#pragma once

#include "candlegraph/chart_style.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/renderer/chart_frame_geometry.h"

#include <QSizeF>

#include <functional>
#include <memory>

namespace tavrin::test {

// The time of the first of the frame candles and their spacing.
constexpr qint64 kFrameFirstTime = 1704067200000;
constexpr qint64 kFrameMinute = 60000;

// count candles one minute apart, high 10 and low 5; shape may change each.
inline KLineListPtr frameCandles(int count, const std::function<void(int, KLineEntity &)> &shape = {})
{
    auto list = std::make_shared<KLineList>();
    for (int i = 0; i < count; ++i) {
        auto candle = std::make_shared<KLineEntity>(
            KLineEntity::fromCustom(kFrameFirstTime + i * kFrameMinute, 7, 10, 5, 8, 100));
        if (shape)
            shape(i, *candle);
        list->push_back(std::move(candle));
    }
    return list;
}

// A frame of the default style laid out on a canvas 1000 wide and 550 high
// (display height 500).
inline ChartFrameGeometry laidOutFrame(KLineListPtr candles, ChartViewState view, QSizeF size = {1000, 550},
                                       const ChartStyle &style = {})
{
    ChartFrameGeometry frame(std::move(candles), style, std::move(view));
    frame.layout(size);
    return frame;
}

} // namespace tavrin::test
