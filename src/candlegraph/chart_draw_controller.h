#pragma once

#include "app/utils/reactive/listener_list.h"
#include "candlegraph/chart_draw_object.h"

#include <optional>
#include <span>
#include <vector>

namespace tavrin {

// The drawings of one chart and the tool that makes them. The chart's host
// owns it, switches tools from its drawing menu and offers undo and clear;
// the chart view feeds it taps and the hover anchor and hands its state to
// every new painter. Drawings live as long as the controller and are never
// stored elsewhere.
//
// Listeners of changed() are told, synchronously, after each change that
// the picture shows.
class ChartDrawController {
public:
    ChartDrawController() = default;
    ChartDrawController(const ChartDrawController &) = delete;
    ChartDrawController &operator=(const ChartDrawController &) = delete;

    // The finished drawings, oldest first.
    std::span<const ChartDrawObject> drawings() const noexcept { return drawings_; }
    bool hasDrawings() const noexcept { return !drawings_.empty(); }
    ChartDrawTool tool() const noexcept { return tool_; }
    // A trend line whose first point is placed and whose second is awaited.
    const std::optional<ChartDrawObject> &pending() const noexcept { return pending_; }
    // The anchor under the pointer while the chart is hovered.
    const std::optional<ChartDrawAnchor> &hoverAnchor() const noexcept { return hoverAnchor_; }
    // A pending line or a finished drawing exists.
    bool canUndo() const noexcept { return pending_.has_value() || !drawings_.empty(); }
    bool canClear() const noexcept { return canUndo(); }
    // What to draw in the preview style: a one-tap line at the hover anchor,
    // the pending trend line stretched to the hover anchor, or the pending
    // line alone.
    std::optional<ChartDrawObject> previewObject() const;

    // The active tool. Choosing the active one changes nothing; choosing
    // another drops a pending line of a different tool; none also drops the
    // hover anchor.
    void setTool(ChartDrawTool tool);
    // none when the tool is already active, otherwise that tool.
    void toggleTool(ChartDrawTool tool);
    // A tap on the main pane at the anchor: ignored without a tool; a
    // one-tap tool finishes a drawing; the trend line takes its first
    // point, then its second. The tool stays active.
    void handleTap(ChartDrawAnchor anchor);
    // The anchor under the pointer, or none when the pointer left. Told
    // only when it changed while a tool is active.
    void updateHover(std::optional<ChartDrawAnchor> anchor);
    // Drops the pending line, or else the newest drawing.
    void undo();
    // Drops the pending line and every drawing.
    void clear();

    const ListenerList<> &changed() const noexcept { return changed_; }

private:
    std::vector<ChartDrawObject> drawings_;
    ChartDrawTool tool_ = ChartDrawTool::none;
    std::optional<ChartDrawObject> pending_;
    std::optional<ChartDrawAnchor> hoverAnchor_;
    ListenerList<> changed_;
};

} // namespace tavrin
