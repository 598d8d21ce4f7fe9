/*
 * Holds the ratio limits of the split axes, which clampRatio and isRatioInRange both take from
 * dockAxisRatioMargin so that a clamped finite value passes the check, and turns an axis into its
 * stored name and back.
 */
#include "app/modules/home/workbench/layout/dock_axis.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

double dockAxisRatioMargin(DockAxis axis) noexcept
{
    // Vertical ratios run from 0.001 to 0.999, horizontal ones from 0.08 to 0.92.
    return axis == DockAxis::vertical ? 0.001 : 0.08;
}

double clampRatio(DockAxis axis, double value) noexcept
{
    const double margin = dockAxisRatioMargin(axis);
    if (value < margin)
        return margin;
    if (value > 1 - margin)
        return 1 - margin;
    return value;
}

bool isRatioInRange(DockAxis axis, double ratio) noexcept
{
    const double margin = dockAxisRatioMargin(axis);
    return std::isfinite(ratio) && ratio >= margin && ratio <= 1 - margin;
}

QString dockAxisName(DockAxis axis)
{
    return axis == DockAxis::vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
}

std::optional<DockAxis> dockAxisFromName(const QString &name)
{
    // The match is exact and case-sensitive; other text, an empty name included, gives none.
    if (name == QLatin1String("horizontal"))
        return DockAxis::horizontal;
    if (name == QLatin1String("vertical"))
        return DockAxis::vertical;
    return std::nullopt;
}

QString dockAxisText(DockAxis axis)
{
    return QStringLiteral("DockAxis.") + dockAxisName(axis);
}

} // namespace tavrin
