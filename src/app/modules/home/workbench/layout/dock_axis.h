#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The direction in which a split divides its area: `horizontal` puts its two
// sides next to each other (first on the left), `vertical` stacks them
// (first on top). Stored by name.
enum class DockAxis { horizontal, vertical };

// The smallest share either side of a split may take on the axis; the
// largest is 1 minus it. Horizontal sides keep room for a readable column.
double dockAxisRatioMargin(DockAxis axis) noexcept;

// The value clamped to the axis's range, both bounds included. Callers pass
// finite values (a NaN passes through unchanged).
double clampRatio(DockAxis axis, double value) noexcept;

// Whether the ratio is finite and within the axis's range.
bool isRatioInRange(DockAxis axis, double ratio) noexcept;

// The stored name: "horizontal" or "vertical".
QString dockAxisName(DockAxis axis);
std::optional<DockAxis> dockAxisFromName(const QString &name);
// The text form for diagnostics: "DockAxis." followed by the name.
QString dockAxisText(DockAxis axis);

} // namespace tavrin
