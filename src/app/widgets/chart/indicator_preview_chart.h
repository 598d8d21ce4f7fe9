#pragma once

#include "candlegraph/entity/k_line_entity.h"

#include <QWidget>

#include <functional>

namespace tavrin {

// Makes the view that shows a preview's candle copies.
using IndicatorPreviewFactory = std::function<QWidget *(const KLineListPtr &candles)>;

// The editors' preview: the chart view over the candle copies as a line,
// with no overlay, no info window and no volume, and the first lower pane
// showing the previewed study unless it is drawn over the price.
class IndicatorPreviewChart {
public:
    static constexpr int previewHeight = 180;

    static IndicatorPreviewFactory factory();

    IndicatorPreviewChart() = delete;
};

} // namespace tavrin
