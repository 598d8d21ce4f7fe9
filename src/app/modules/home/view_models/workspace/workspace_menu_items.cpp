/*
 * Builds the workspace menus as pairs of label and value, and turns a chosen value back into an
 * operation on the workspace state. The values tie the two halves together: chooseLayout()
 * compares the reserved values and preset names that layout() gives out, and chooseWindow() the
 * words that window() gives out. Labels are translated and play no part in the choice.
 */
#include "app/modules/home/view_models/workspace/workspace_menu_items.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/view_models/workspace/full_desktop_docking_workspace_state.h"

namespace tavrin {

QList<WorkspaceMenuItem> WorkspaceMenuItems::layout(const FullDesktopDockingWorkspaceState &state)
{
    QList<WorkspaceMenuItem> items{
        {fullDesktopText(QStringLiteral("恢复默认布局")), QString::fromLatin1(restoreDefaultValue)},
        {fullDesktopText(QStringLiteral("保存当前布局为预设…")), QString::fromLatin1(saveValue)},
    };
    const QString open = fullDesktopText(QStringLiteral("打开："));
    for (const JsonObject &preset : state.savedLayouts()) {
        // The preset's name is shown untranslated after the translated prefix and, alone, is the
        // value that chooseLayout() looks up.
        const QString name = preset.value(u"name").toString();
        items.append({open + name, name});
    }
    return items;
}

QList<WorkspaceMenuItem> WorkspaceMenuItems::addWindow(const FullDesktopDockingWorkspaceState &state)
{
    QList<WorkspaceMenuItem> items;
    for (const QString &id : state.closedPanelIds())
        items.append({fullDesktopText(QStringLiteral("添加 ") + state.panelTitle(id)), id});
    return items;
}

QList<WorkspaceMenuItem> WorkspaceMenuItems::window(bool floating)
{
    return {
        {fullDesktopText(QStringLiteral("恢复原位")), QStringLiteral("restore")},
        floating ? WorkspaceMenuItem{fullDesktopText(QStringLiteral("停靠")), QStringLiteral("dock")}
                 : WorkspaceMenuItem{fullDesktopText(QStringLiteral("浮动")), QStringLiteral("float")},
        {fullDesktopText(QStringLiteral("关闭窗口")), QStringLiteral("close")},
    };
}

void WorkspaceMenuItems::chooseLayout(FullDesktopDockingWorkspaceState &state, const QString &value,
                                      const std::function<void()> &askName)
{
    // The answer may arrive after the state was disposed of while the menu was open; the choice is
    // then dropped.
    if (!state.isMounted())
        return;
    if (value == QLatin1String(saveValue)) {
        if (askName)
            askName();
        return;
    }
    if (value == QLatin1String(restoreDefaultValue)) {
        state.restoreDefault();
        return;
    }
    // The entry carried only a name, so the presets are read again here. The first preset with
    // that name is loaded, and a name that no longer exists does nothing.
    for (const JsonObject &preset : state.savedLayouts()) {
        if (preset.value(u"name").toString() == value) {
            state.loadPreset(preset);
            return;
        }
    }
}

void WorkspaceMenuItems::chooseWindow(FullDesktopDockingWorkspaceState &state, const QString &panelId,
                                      const QString &value)
{
    if (!state.isMounted())
        return;
    // Both words dock the panel without a drop target, which sends it to its restore point. An
    // unknown value falls through every branch and changes nothing.
    if (value == QLatin1String("restore") || value == QLatin1String("dock"))
        state.dockPanel(panelId);
    else if (value == QLatin1String("float"))
        state.floatPanel(panelId);
    else if (value == QLatin1String("close"))
        state.closePanel(panelId);
}

} // namespace tavrin
