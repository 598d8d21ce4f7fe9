/*
 * Converts lifecycles to names and back through one table, so the two directions cannot drift
 * apart.
 */
#include "app/modules/home/workbench/workspace/panel_lifecycle.h"

#include <array>

namespace tavrin {

namespace {

// A new enum value needs a row here and a larger array size. Renaming a text makes states stored
// under the old name unreadable.
constexpr std::array<std::pair<PanelLifecycle, const char *>, 5> lifecycleNames{{
    {PanelLifecycle::docked, "docked"},
    {PanelLifecycle::hidden, "hidden"},
    {PanelLifecycle::internalFloating, "internalFloating"},
    {PanelLifecycle::nativeWindow, "nativeWindow"},
    {PanelLifecycle::disposed, "disposed"},
}};

} // namespace

QString panelLifecycleName(PanelLifecycle lifecycle)
{
    for (const auto &[value, name] : lifecycleNames) {
        if (value == lifecycle)
            return QLatin1String(name);
    }
    // Reached only for a value without a row; panelLifecycleText then gives the bare prefix.
    return {};
}

std::optional<PanelLifecycle> panelLifecycleFromName(const QString &name)
{
    for (const auto &[value, text] : lifecycleNames) {
        if (name == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

QString panelLifecycleText(PanelLifecycle lifecycle)
{
    return QStringLiteral("PanelLifecycle.") + panelLifecycleName(lifecycle);
}

} // namespace tavrin
