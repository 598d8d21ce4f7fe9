#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/chart_style.h"
#include "candlegraph/renderer/base_chart_renderer.h"
#include "candlegraph/renderer/pane_value_ranges.h"
#include "candlegraph/renderer/vertical_text_alignment.h"
#include "candlegraph/secondary_state.h"

#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin {

// The value axis labels of one chart's frames: a live frame mostly labels
// the same scales in the same panes as the frame before, and each label
// costs a decimal text and its measure. Kept while every pane, scale and
// look they are laid out from stays.
class ChartAxisLabelMemo {
public:
    // What the labels are laid out from.
    struct Key {
        QRectF main;
        std::optional<QRectF> vol;
        std::optional<QRectF> secondary;
        std::optional<QRectF> secondary2;
        double topPadding = 0;
        double childPadding = 0;
        PaneValueRanges::Scales scales;
        SecondaryState secondaryState = SecondaryState::NONE;
        SecondaryState secondaryState2 = SecondaryState::NONE;
        int fixedLength = 0;
        int gridRows = 0;
        bool hideGrid = false;
        ChartStyle style;
        ChartColors colors;
        VerticalTextAlignment alignment = VerticalTextAlignment::right;

        friend bool operator==(const Key &, const Key &) = default;
    };
    // The lower panes' labels, then the main pane's before the last
    // price's label hides any.
    struct Labels {
        std::vector<BaseChartRenderer::AxisLabel> lower;
        std::vector<BaseChartRenderer::AxisLabel> main;
    };

    // The labels of the key: the kept ones, or those `layOut` gives when
    // the key is another.
    const Labels &of(const Key &key, const std::function<Labels()> &layOut);
    // How many times the labels were laid out.
    qint64 laidOut() const noexcept { return laidOut_; }

private:
    std::optional<Key> key_;
    Labels labels_;
    qint64 laidOut_ = 0;
};

} // namespace tavrin
