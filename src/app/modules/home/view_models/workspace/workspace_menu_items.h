#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace tavrin {

class FullDesktopDockingWorkspaceState;

// One entry of a workspace menu: the label as shown (translated) and the
// value the menu answers with.
struct WorkspaceMenuItem {
    QString label;
    QString value;

    friend bool operator==(const WorkspaceMenuItem &, const WorkspaceMenuItem &) = default;
};

// The entries of the workspace's menus, built from the state of the moment
// they open.
class WorkspaceMenuItems {
public:
    static constexpr const char *restoreDefaultValue = "__default__";
    static constexpr const char *saveValue = "__save__";

    // Restore the default, save as a preset, then one entry per preset.
    static QList<WorkspaceMenuItem> layout(const FullDesktopDockingWorkspaceState &state);
    // One entry per panel of the definition that is not open.
    static QList<WorkspaceMenuItem> addWindow(const FullDesktopDockingWorkspaceState &state);
    // Back to its place, float or dock, close.
    static QList<WorkspaceMenuItem> window(bool floating);

    // Runs the chosen entry of the layout menu; `askName` is asked for a
    // preset name when the entry saves one.
    static void chooseLayout(FullDesktopDockingWorkspaceState &state, const QString &value,
                             const std::function<void()> &askName);
    static void chooseWindow(FullDesktopDockingWorkspaceState &state, const QString &panelId, const QString &value);
};

} // namespace tavrin
