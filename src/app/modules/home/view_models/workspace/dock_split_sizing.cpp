/*
 * Works out how much room each side of a split gets and how far its splitter or a shared column
 * may move. minimumExtent and sharedColumn walk a subtree and feed the rest: layout() decides
 * which sides are fixed, SplitExtents::sides() turns that into lengths, and resizedRatio() and
 * maximumSharedWidth() bound a drag. Panel facts come only through the metrics lookup, which is
 * called again at each visit.
 */
#include "app/modules/home/view_models/workspace/dock_split_sizing.h"

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"
#include "app/modules/home/workbench/registry/shared_panel_width.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// A vertical axis stacks its sides, so the height is what counts along it.
double axisMinimum(const DockPanelMetrics &metrics, DockAxis axis)
{
    return axis == DockAxis::vertical ? metrics.minimum.height() : metrics.minimum.width();
}

} // namespace

// With an extent of 1006 there are 1000 to share: flex 2500 and 7500 give 250 and 750, and a first
// side fixed at 300 leaves 700. Two fixed sides are returned as they are, so their sum may differ
// from the room.
std::pair<double, double> SplitExtents::sides(double mainExtent) const
{
    const double available = std::max(0.0, mainExtent - DockSplitSizing::splitterExtent);
    if (firstFixed && secondFixed)
        return {*firstFixed, *secondFixed};
    if (firstFixed)
        return {*firstFixed, std::max(0.0, available - *firstFixed)};
    if (secondFixed)
        return {std::max(0.0, available - *secondFixed), *secondFixed};
    const double first = available * firstFlex / (firstFlex + secondFlex);
    return {first, available - first};
}

// A subtree counts as one column if it is a panel with a shared width, or a stack whose two sides
// both resolve to the same width object, compared by address. Tab groups and side-by-side splits
// give none.
std::optional<SharedColumn> DockSplitSizing::sharedColumn(const DockNodePtr &node, const DockMetricsLookup &metrics)
{
    if (!node)
        return std::nullopt;
    if (const PanelDockNode *panel = node->asPanel()) {
        const DockPanelMetrics found = metrics(panel->panelId());
        if (!found.sharedWidth)
            return std::nullopt;
        return SharedColumn{found.sharedWidth, found.configuredWidth.value_or(found.sharedWidth->width()),
                            panel->panelId()};
    }
    const SplitDockNode *split = node->asSplit();
    if (!split || split->axis() != DockAxis::vertical)
        return std::nullopt;
    const auto first = sharedColumn(split->first(), metrics);
    const auto second = sharedColumn(split->second(), metrics);
    // Both sides may carry different configured widths; the first side's value and panel id stand
    // for the stack.
    if (first && second && first->width == second->width)
        return first;
    return std::nullopt;
}

// Along the split's own axis the sides add up with the splitter, across it the larger one counts.
// Two panels of 220 x 160 side by side need 446 in width and 160 in height. A tab group needs the
// largest of its members, since they share one place.
double DockSplitSizing::minimumExtent(const DockNodePtr &node, DockAxis axis, const DockMetricsLookup &metrics)
{
    if (!node)
        return 0;
    if (const PanelDockNode *panel = node->asPanel()) {
        const DockPanelMetrics found = metrics(panel->panelId());
        // A shared column counts with its current width instead of its minimum, so neighbours do
        // not squeeze it.
        if (axis == DockAxis::horizontal && found.sharedWidth)
            return found.sharedWidth->width();
        return axisMinimum(found, axis);
    }
    if (const TabDockNode *tabs = node->asTabs()) {
        double largest = 0;
        for (const QString &id : tabs->panelIds())
            largest = std::max(largest, axisMinimum(metrics(id), axis));
        return largest;
    }
    const SplitDockNode *split = node->asSplit();
    const double first = minimumExtent(split->first(), axis, metrics);
    const double second = minimumExtent(split->second(), axis, metrics);
    return split->axis() == axis ? first + second + splitterExtent : std::max(first, second);
}

// Also finds shared widths in subtrees that are not a single column, for which sharedColumn gives
// none.
bool DockSplitSizing::anySharedWidth(const DockNodePtr &node, const DockMetricsLookup &metrics)
{
    const QStringList ids = DockLayoutEngine::panelIds(node);
    return std::any_of(ids.begin(), ids.end(), [&](const QString &id) { return metrics(id).sharedWidth != nullptr; });
}

SplitExtents DockSplitSizing::layout(const SplitDockNode &split, double mainExtent, const DockMetricsLookup &metrics)
{
    SplitExtents extents;
    const double available = std::max(0.0, mainExtent - splitterExtent);
    const double bound = dockAxisRatioMargin(split.axis());
    // The margin keeps both shares off zero: a margin of 0.1 would hold the first flex between
    // 1000 and 9000.
    const int low = int(std::lround(bound * flexTotal));
    extents.firstFlex = std::clamp(int(std::lround(split.ratio() * flexTotal)), low, flexTotal - low);
    extents.secondFlex = flexTotal - extents.firstFlex;
    if (split.axis() != DockAxis::horizontal)
        return stackedWithinMinimums(split, available, extents, metrics);

    const auto firstColumn = sharedColumn(split.first(), metrics);
    const auto secondColumn = sharedColumn(split.second(), metrics);
    const double firstMinimum = minimumExtent(split.first(), DockAxis::horizontal, metrics);
    const double secondMinimum = minimumExtent(split.second(), DockAxis::horizontal, metrics);
    if (firstColumn) {
        // The column gives way only when the other side would fall below its minimum: with 1000
        // available, a column of 300 beside a minimum of 220 stays 300; with 400 available it
        // shrinks to 180.
        extents.firstFixed = std::min(firstColumn->current, std::max(0.0, available - secondMinimum));
    } else if (!secondColumn && available >= firstMinimum + secondMinimum &&
               (anySharedWidth(split.first(), metrics) || anySharedWidth(split.second(), metrics))) {
        // The clamp needs its lower bound not above its upper one, which the check that both
        // minimums fit ensures. Fixing the side keeps the shared column inside it from being cut
        // by the flex share.
        extents.firstFixed = std::clamp(available * split.ratio(), firstMinimum, available - secondMinimum);
    }
    if (secondColumn) {
        // Uses the first side's fixed width if there is one, otherwise its minimum. Two columns of
        // 300 in a room of 500 become 200 and 300: the first one yields.
        const double beside = extents.firstFixed.value_or(firstMinimum);
        extents.secondFixed = std::max(0.0, std::min(secondColumn->current, available - beside));
    }
    return extents;
}

// A stacked side shorter than its panels' minimum height at its share gets
// that height, taken from the other side; when both minimums do not fit,
// each side gets its part of the room in proportion to its minimum. Side
// by side the flex shares stand: the default layouts give several panels
// less than their minimum width on purpose.
SplitExtents DockSplitSizing::stackedWithinMinimums(const SplitDockNode &split, double available, SplitExtents extents,
                                             const DockMetricsLookup &metrics)
{
    const double firstMinimum = minimumExtent(split.first(), DockAxis::vertical, metrics);
    const double secondMinimum = minimumExtent(split.second(), DockAxis::vertical, metrics);
    if (available <= 0 || firstMinimum + secondMinimum <= 0)
        return extents;
    if (firstMinimum + secondMinimum > available) {
        // With 400 available and minimums of 150 and 350, the first side gets 400 * 150 / 500 =
        // 120 and the second the remaining 280.
        extents.firstFixed = available * firstMinimum / (firstMinimum + secondMinimum);
        return extents;
    }
    // Both minimums fit here, so at most one side can be short. With 600 available and a flex of
    // 2000 the first side would get 120; a minimum of 160 fixes it there and leaves 440.
    const double first = available * extents.firstFlex / flexTotal;
    if (first < firstMinimum)
        extents.firstFixed = firstMinimum;
    else if (available - first < secondMinimum)
        extents.secondFixed = secondMinimum;
    return extents;
}

std::optional<double> DockSplitSizing::resizedRatio(const SplitDockNode &split, double delta, double mainExtent,
                                                    const DockMetricsLookup &metrics)
{
    if (mainExtent <= 0)
        return std::nullopt;
    // At least 1, because an extent no larger than the splitter would make the divisions below
    // divide by zero.
    const double available = std::max(1.0, mainExtent - splitterExtent);
    const double firstMinimum = minimumExtent(split.first(), split.axis(), metrics);
    const double secondMinimum = minimumExtent(split.second(), split.axis(), metrics);
    const double bound = dockAxisRatioMargin(split.axis());
    double low = std::clamp(firstMinimum / available, bound, 1 - bound);
    double high = std::clamp(1 - secondMinimum / available, bound, 1 - bound);
    // Minimums of 600 each in a room of 1000 give a low of 0.6 and a high of 0.4. std::clamp is
    // undefined for crossed bounds, so only the axis margin applies then.
    if (low > high) {
        low = bound;
        high = 1 - bound;
    }
    return std::clamp(split.ratio() + delta / available, low, high);
}

// Follows the path down to the panel and adds up what stands beside it. Stacked splits add
// nothing, since their sides share the same width.
double DockSplitSizing::surroundingMinimum(const DockNodePtr &node, const QString &panelId,
                                           const DockMetricsLookup &metrics)
{
    const SplitDockNode *split = node ? node->asSplit() : nullptr;
    if (!split)
        return 0;
    const bool inFirst = DockLayoutEngine::contains(split->first(), panelId);
    const DockNodePtr &chosen = inFirst ? split->first() : split->second();
    const DockNodePtr &other = inFirst ? split->second() : split->first();
    double beside = 0;
    if (split->axis() == DockAxis::horizontal)
        beside = minimumExtent(other, DockAxis::horizontal, metrics) + splitterExtent;
    return beside + surroundingMinimum(chosen, panelId, metrics);
}

double DockSplitSizing::maximumSharedWidth(const DockNodePtr &root, const QString &panelId, double workspaceWidth,
                                           const DockMetricsLookup &metrics)
{
    // In a workspace of 1200 with two panels of minimum 220 beside it in nested splits, the column
    // may grow to 1200 - 2 * 226 = 748.
    return std::max(SharedPanelWidth::minimumWidth, workspaceWidth - surroundingMinimum(root, panelId, metrics));
}

} // namespace tavrin
