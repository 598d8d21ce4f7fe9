#pragma once

#include "app/modules/home/workbench/layout/dock_axis.h"
#include "app/modules/home/workbench/layout/dock_node.h"

#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tavrin {

class SharedPanelWidth;
class SplitDockNode;

// What the sizing of splits needs to know of one panel instance.
struct DockPanelMetrics {
    // The content type's minimum size, 220 x 160 when it gives none.
    QSizeF minimum{220, 160};
    // The width shared by all panels of the content type, when it has one.
    SharedPanelWidth *sharedWidth = nullptr;
    // The width the panel's configuration holds for that column, when set.
    std::optional<double> configuredWidth = std::nullopt;
};

using DockMetricsLookup = std::function<DockPanelMetrics(const QString &panelId)>;

// A subtree that is one column of a shared width: the width object, the
// column's current width and the panel that carries it.
struct SharedColumn {
    SharedPanelWidth *width = nullptr;
    double current = 0;
    QString panelId;
};

// How a split divides its main extent between its two sides: a side either
// has a fixed extent or takes its flex share (out of 10,000) of the rest.
struct SplitExtents {
    std::optional<double> firstFixed;
    std::optional<double> secondFixed;
    int firstFlex = 5000;
    int secondFlex = 5000;

    // The two sides' extents along the main axis, splitter excluded.
    std::pair<double, double> sides(double mainExtent) const;
};

// The sizing rules of splits: minimum extents, shared-width columns, the
// drawn division and the ratio after a splitter drag. Pure functions of the
// tree and the panels' metrics.
class DockSplitSizing {
public:
    static constexpr double splitterExtent = 6;
    static constexpr int flexTotal = 10000;

    static std::optional<SharedColumn> sharedColumn(const DockNodePtr &node, const DockMetricsLookup &metrics);
    static double minimumExtent(const DockNodePtr &node, DockAxis axis, const DockMetricsLookup &metrics);
    static SplitExtents layout(const SplitDockNode &split, double mainExtent, const DockMetricsLookup &metrics);

    // The split's ratio after the pointer moved by delta along its axis, or
    // none when the extent is not positive.
    static std::optional<double> resizedRatio(const SplitDockNode &split, double delta, double mainExtent,
                                              const DockMetricsLookup &metrics);

    // The widest a panel's shared column may become: the workspace width
    // less the minimum widths beside it on the way from the root (and a
    // splitter per split), at least 32.
    static double maximumSharedWidth(const DockNodePtr &root, const QString &panelId, double workspaceWidth,
                                     const DockMetricsLookup &metrics);

private:
    static SplitExtents stackedWithinMinimums(const SplitDockNode &split, double available, SplitExtents extents,
                                              const DockMetricsLookup &metrics);
    static bool anySharedWidth(const DockNodePtr &node, const DockMetricsLookup &metrics);
    static double surroundingMinimum(const DockNodePtr &node, const QString &panelId,
                                     const DockMetricsLookup &metrics);
};

} // namespace tavrin
