#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/chart_style.h"
#include "candlegraph/renderer/base_chart_renderer.h"
#include "candlegraph/renderer/value_range.h"
#include "candlegraph/renderer/vertical_text_alignment.h"
#include "candlegraph/secondary_state.h"

#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin {

// The value axis labels of one chart's frames: a live frame mostly labels
// the same scales in the same panes as the frame before, and each label
// costs a decimal text and its measure. The main pane's labels and the
// lower panes' are each kept while everything they are laid out from
// stays (a live volume pane rescales while the price pane stays).
class ChartAxisLabelMemo {
public:
    using Labels = std::vector<BaseChartRenderer::AxisLabel>;
    // What the main pane's price labels are laid out from.
    struct MainKey {
        QRectF pane;
        double topPadding = 0;
        ValueRange scale;
        int gridRows = 0;
        bool hideGrid = false;
        VerticalTextAlignment alignment = VerticalTextAlignment::right;

        friend bool operator==(const MainKey &, const MainKey &) = default;
    };
    // What the lower panes' labels are laid out from.
    struct LowerKey {
        std::optional<QRectF> vol;
        std::optional<QRectF> secondary;
        std::optional<QRectF> secondary2;
        double childPadding = 0;
        ValueRange volScale;
        ValueRange secondaryScale;
        ValueRange secondaryScale2;
        SecondaryState secondaryState = SecondaryState::NONE;
        SecondaryState secondaryState2 = SecondaryState::NONE;

        friend bool operator==(const LowerKey &, const LowerKey &) = default;
    };

    // What every pane's labels are laid out from besides their pane and
    // scale: the frame's price decimals, style and colours. A new look lays
    // every label out again.
    void followLook(int fixedLength, const ChartStyle &style, const ChartColors &colors);
    // The labels of the key in the look followed: the kept ones, or those
    // `layOut` gives when the key is another.
    const Labels &mainLabels(const MainKey &key, const std::function<Labels()> &layOut);
    const Labels &lowerLabels(const LowerKey &key, const std::function<Labels()> &layOut);
    // How many times the main pane's or the lower panes' labels were laid
    // out, counted together.
    qint64 laidOut() const noexcept { return laidOut_; }

private:
    template <typename Key>
    struct Kept {
        std::optional<Key> key;
        Labels labels;
    };
    template <typename Key>
    const Labels &keep(Kept<Key> &kept, const Key &key, const std::function<Labels()> &layOut);

    struct Look {
        int fixedLength = 0;
        ChartStyle style;
        ChartColors colors;
    };
    std::optional<Look> look_;
    Kept<MainKey> main_;
    Kept<LowerKey> lower_;
    qint64 laidOut_ = 0;
};

} // namespace tavrin
