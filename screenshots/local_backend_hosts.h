#pragma once

#include <QString>

namespace tavrin {

struct ScreenContext;

// Points the whole process at the local back end: its addresses become the
// current and the production endpoint set, and the community and image
// origins. The run calls it before each row opens, so that no row depends
// on what an earlier one installed, and a row that installs other settings
// calls it again at once: a service that applies the production set (the
// debug console's switch does on start) must reach the local back end,
// not shipped hosts that do not resolve here. No socket address unless one
// is given: nothing connects, so every picture shows the same state.
void useLocalBackendHosts(const ScreenContext &context, const QString &webSocket = QString());

} // namespace tavrin
