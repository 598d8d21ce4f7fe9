#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// Where a panel instance is: in the dock tree, closed, floating inside the
// workspace, in a separate native window, or no longer available. Stored by
// name.
enum class PanelLifecycle { docked, hidden, internalFloating, nativeWindow, disposed };

QString panelLifecycleName(PanelLifecycle lifecycle);
// The value with exactly this name (case matters), or none.
std::optional<PanelLifecycle> panelLifecycleFromName(const QString &name);
// The text form for diagnostics: "PanelLifecycle." followed by the name.
QString panelLifecycleText(PanelLifecycle lifecycle);

} // namespace tavrin
