#pragma once

#include "app/modules/home/view_models/workspace/dock_split_sizing.h"
#include "app/modules/home/view_models/workspace/drop_zone.h"
#include "app/modules/home/view_models/workspace/panel_rect_map.h"
#include "app/modules/home/workbench/persistence/workspace_store.h"
#include "app/modules/home/workbench/registry/content_registry.h"
#include "app/modules/home/workbench/workspace/workspace_controller.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// What a dashboard gives its docking workspace.
struct DockingWorkspaceParameters {
    WorkspaceDefinition definition;
    ContentRegistry registry;
    // Panels left out of the display; the stored state keeps them.
    QStringList hiddenPanelIds = {};
    // Where the snapshot lives; the signed-in account's store when empty.
    std::shared_ptr<WorkspaceStore> store = nullptr;
    // Show the default layout when the stored one shows no panel.
    bool restoreDefaultWhenEmpty = false;
};

// The widget-free state of one docking workspace: it owns the workspace's
// controller, restores the stored snapshot on construction, passes every
// layout change through one commit path and writes the snapshot 250 ms
// after the last change (and at once on dispose). The view draws what it
// holds and turns gestures into its operations; `changes` tells the view to
// draw again. UI thread only.
class FullDesktopDockingWorkspaceState {
public:
    static constexpr std::chrono::milliseconds saveDelay{250};
    // The configuration key that mirrors a panel's shared docked width.
    static QString sharedWidthKey();
    static QString storageKey(const QString &workspaceId);
    static constexpr const char *legacyKey = "full_oms_workspace_v1";

    explicit FullDesktopDockingWorkspaceState(DockingWorkspaceParameters parameters);
    ~FullDesktopDockingWorkspaceState();
    FullDesktopDockingWorkspaceState(const FullDesktopDockingWorkspaceState &) = delete;
    FullDesktopDockingWorkspaceState &operator=(const FullDesktopDockingWorkspaceState &) = delete;

    // New parameters from the dashboard: the registry is bound again and a
    // newly hidden panel forgets its rectangle. The definition and store stay.
    void update(ContentRegistry registry, QStringList hiddenPanelIds);
    // Writes the final state and ends the controller; nothing acts afterwards.
    void dispose();
    bool isMounted() const noexcept { return !disposed_; }

    const WorkspaceDefinition &definition() const noexcept { return definition_; }
    const ContentRegistry &registry() const noexcept { return registry_; }
    const WorkspaceState &workspaceState() const { return controller_->state(); }
    WorkspaceController &controller() { return *controller_; }
    const QSet<QString> &hiddenPanelIds() const noexcept { return hidden_; }
    // The tree as drawn, hidden panels pruned.
    DockNodePtr visibleTree() const;
    // Asked to draw again: after every accepted change.
    const ListenerList<> &changes() const noexcept { return changes_; }

    QString panelTitle(const QString &instanceId) const;
    QString panelTitleFor(const QString &instanceId, const QString &contentTypeId) const;
    // The descriptor of the panel's current content type, or nullptr.
    const PanelContentDescriptor *descriptorOf(const QString &panelId) const;
    DockPanelMetrics metrics(const QString &panelId) const;
    DockMetricsLookup metricsLookup() const;
    QSizeF minimumSize(const QString &panelId) const;
    QSizeF defaultSize(const QString &panelId) const;

    // The laid-out size of the workspace area (1200 x 760 until known).
    QSizeF workspaceSize() const noexcept { return workspaceSize_; }
    void setWorkspaceSize(const QSizeF &size);
    PanelRectMap &panelRects() noexcept { return panelRects_; }
    const PanelRectMap &panelRects() const noexcept { return panelRects_; }

    // The single commit path: on success (and while mounted) mirrors the
    // shared widths, asks to draw again and schedules the save.
    WorkspaceActionResult apply(WorkspaceActionResult result);
    WorkspaceActionResult replaceTree(const std::function<DockNodePtr(const DockNodePtr &)> &transform);
    void scheduleSave();
    bool isSavePending() const { return saveTimer_.isActive(); }

    // Tabs and splits.
    void selectTab(const QString &tabGroupId, const QString &panelId);
    void reorderTab(const QString &tabGroupId, const QString &panelId, qsizetype index);
    void resizeSplit(const QString &splitId, double delta, double mainExtent);
    void resizeSharedWidth(const SharedColumn &column, double width);
    // A splitter drag of (dx, dy) on a split laid out over `mainExtent`.
    void dragSplitter(const QString &splitId, const QPointF &delta, double mainExtent);

    // Floating windows, in panel order.
    QList<FloatingDockWindow> floating() const;
    QRectF floatingRect(const FloatingDockWindow &window) const;
    void floatPanel(const QString &panelId, std::optional<QPointF> position = std::nullopt,
                    std::optional<QSizeF> size = std::nullopt);
    void resizeFloating(const QString &panelId, const QPointF &delta);
    // The window placed under the pointer after its title bar was dragged.
    void moveFloating(const QString &panelId, const QPointF &pointer);
    // Back into the tree: at the drop target, else at the restore point.
    void dockPanel(const QString &panelId, const std::optional<DropPreview> &target = std::nullopt);

    // Panel commands and menus.
    void closePanel(const QString &panelId);
    void restorePanel(const QString &panelId);
    void restoreDefault();
    void toggleMaximize(const QString &panelId);
    void toggleFloating(const QString &panelId);
    // Saves under the trimmed name; a blank name saves nothing.
    void savePreset(const QString &name);
    void loadPreset(const JsonObject &preset);
    QSet<QString> openPanels() const;
    QList<JsonObject> savedLayouts() const;
    // The definition's panels that are not open, in definition order.
    QStringList closedPanelIds() const;

private:
    void loadWorkspace(const std::shared_ptr<WorkspaceStore> &given);
    void migrateLegacyWindows();
    void bindWidthPreferences();
    void syncWidthPreferences();
    bool updateWidthConfigurations();
    void saveNow();
    const PanelInstanceState *panel(const QString &panelId) const;

    WorkspaceDefinition definition_;
    ContentRegistry registry_;
    QSet<QString> hidden_;
    bool restoreDefaultWhenEmpty_;
    std::unique_ptr<WorkspaceController> controller_;
    std::shared_ptr<WorkspaceStore> store_;
    Timer saveTimer_;
    bool loaded_ = false;
    bool disposed_ = false;
    std::vector<Subscription> boundWidths_;
    PanelRectMap panelRects_;
    QSizeF workspaceSize_{1200, 760};
    ListenerList<> changes_;
};

} // namespace tavrin
