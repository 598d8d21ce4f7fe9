#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The optimisation surface: an optimisation the bundled engine runs, the
// demonstration set, and the single-axis, untested and invalid, replay
// interval and unmeasured cases; each with a selection and a hovered point.
QList<ScreenEntry> optimizationSurfaceScreens();

} // namespace tavrin
