#include "candlegraph/chart_draw_controller.h"

namespace tavrin {

std::optional<ChartDrawObject> ChartDrawController::previewObject() const
{
    if (!pending_) {
        if (hoverAnchor_ && isOneTapTool(tool_))
            return ChartDrawObject{tool_, *hoverAnchor_, std::nullopt};
        return std::nullopt;
    }
    if (pending_->tool == ChartDrawTool::trendLine && hoverAnchor_)
        return pending_->copyWith(hoverAnchor_);
    return pending_;
}

void ChartDrawController::setTool(ChartDrawTool tool)
{
    if (tool == tool_)
        return;
    tool_ = tool;
    if (tool == ChartDrawTool::none || (pending_ && pending_->tool != tool))
        pending_.reset();
    if (tool == ChartDrawTool::none)
        hoverAnchor_.reset();
    changed_.notify();
}

void ChartDrawController::toggleTool(ChartDrawTool tool)
{
    setTool(tool == tool_ ? ChartDrawTool::none : tool);
}

void ChartDrawController::handleTap(ChartDrawAnchor anchor)
{
    switch (tool_) {
    case ChartDrawTool::none: return;
    case ChartDrawTool::horizontalLine:
    case ChartDrawTool::verticalLine: drawings_.push_back({tool_, anchor, std::nullopt}); break;
    case ChartDrawTool::trendLine:
        if (pending_ && pending_->tool == ChartDrawTool::trendLine) {
            drawings_.push_back(pending_->copyWith(anchor));
            pending_.reset();
        } else {
            pending_ = ChartDrawObject{ChartDrawTool::trendLine, anchor, std::nullopt};
            hoverAnchor_ = anchor;
        }
        break;
    }
    changed_.notify();
}

void ChartDrawController::updateHover(std::optional<ChartDrawAnchor> anchor)
{
    const bool changed = anchor != hoverAnchor_;
    hoverAnchor_ = anchor;
    if (changed && tool_ != ChartDrawTool::none)
        changed_.notify();
}

void ChartDrawController::undo()
{
    if (pending_)
        pending_.reset();
    else if (!drawings_.empty())
        drawings_.pop_back();
    else
        return;
    changed_.notify();
}

void ChartDrawController::clear()
{
    if (!canClear())
        return;
    pending_.reset();
    drawings_.clear();
    changed_.notify();
}

} // namespace tavrin
