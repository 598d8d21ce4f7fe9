/*
 * Adds the local runtime panel to stored snapshots as they are read. read() looks the key up in a
 * fixed table, returns the value untouched if it needs no change, and otherwise passes the parsed
 * tree to migratedTree(). That function measures the old sidebar, takes its panels out and joins a
 * new column to whatever remains. The measuring has to come before the removal, since the widths
 * exist only in the old tree.
 */
#include "app/modules/home/workbench/persistence/quant_runtime_workspace_store.h"

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/dock_node_id.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"
#include "app/modules/home/workbench/persistence/quant_runtime_sidebar.h"
#include "app/modules/home/workbench/persistence/snapshot_migration_json.h"

#include <QSet>

#include <algorithm>

namespace tavrin {

namespace {

struct Sidebar {
    const char *key;
    const char *firstPanel;
    const char *secondPanel; // empty when the sidebar has one panel
    // The column's share of the whole width, used when neither sidebar panel has a measurable one.
    double defaultWidth;
};

constexpr Sidebar sidebars[] = {
    {"workbench.tavrin-desk.quant-workbench.v3", "navigation", "strategies", 0.172},
    {"workbench.tavrin-desk.quant-run-monitor.v3", "monitorNavigation", "monitorStrategies", 0.257},
    {"workbench.tavrin-desk.quant-data-management.v1", "navigation", "", 0.13},
};

const Sidebar *sidebarFor(const QString &key)
{
    for (const Sidebar &sidebar : sidebars) {
        if (key == QLatin1String(sidebar.key))
            return &sidebar;
    }
    return nullptr;
}

// The share of the subtree's width that the panel takes.
double menuWidth(const DockNodePtr &node, const QString &panelId)
{
    if (!node)
        return 0;
    if (const PanelDockNode *leaf = node->asPanel())
        return leaf->panelId() == panelId ? 1 : 0;
    // A tab group gives its full width to each panel in it, so two panels in one group both count
    // as 1.
    if (const TabDockNode *tabs = node->asTabs())
        return tabs->panelIds().contains(panelId) ? 1 : 0;
    const SplitDockNode &split = *node->asSplit();
    const double first = menuWidth(split.first(), panelId);
    const double second = menuWidth(split.second(), panelId);
    // Stacked children each span the full width, so the share passes up unscaled; a child without
    // the panel adds 0.
    if (split.axis() == DockAxis::vertical)
        return first + second;
    // Shares multiply on the way up: a panel with 0.4 of a first child whose split ratio is 0.43
    // takes 0.4 * 0.43 = 0.172.
    return first * split.ratio() + second * (1 - split.ratio());
}

// The item is marked docked because the rebuilt tree contains the panel;
// WorkspaceSnapshotCodec::validate() refuses a state in which the two disagree.
JsonObject runtimePanelItem()
{
    return JsonObject{
        {QStringLiteral("instanceId"), QStringLiteral("localRuntime")},
        {QStringLiteral("contentTypeId"), QStringLiteral("quant.localRuntime")},
        {QStringLiteral("lifecycle"), QStringLiteral("docked")},
        {QStringLiteral("configuration"), JsonObject()},
    };
}

DockNodePtr migratedTree(const DockNodePtr &tree, const Sidebar &sidebar)
{
    const QString first = QLatin1String(sidebar.firstPanel);
    const QString second = QLatin1String(sidebar.secondPanel);
    const bool hasSecond = !second.isEmpty();
    const double a = menuWidth(tree, first);
    const double b = hasSecond ? menuWidth(tree, second) : 0;
    const double c = a + b;

    // The sidebar panels the tree shows, in layout order, come out one by one.
    QStringList shown;
    for (const QString &id : DockLayoutEngine::panelIds(tree)) {
        if ((id == first || (hasSecond && id == second)) && !shown.contains(id))
            shown.append(id);
    }
    DockNodePtr rest = tree;
    for (const QString &id : shown)
        rest = DockLayoutEngine::removePanel(rest, id).tree;

    DockNodePtr top;
    if (!shown.isEmpty()) {
        if (hasSecond) {
            // Keeps the old proportion between the two panels: widths 0.1 and 0.15 give 0.1 / 0.25
            // = 0.4. With only one of them measured there is no proportion to keep, so 0.38 is
            // used.
            const double ratio = a > 0 && b > 0 ? std::clamp(a / c, 0.08, 0.92) : 0.38;
            top = std::make_shared<SplitDockNode>(createDockNodeId(), DockAxis::horizontal, ratio,
                                                  std::make_shared<PanelDockNode>(first),
                                                  std::make_shared<PanelDockNode>(second));
        } else {
            top = std::make_shared<PanelDockNode>(first);
        }
        // The split above names both panels, so the shown ids are passed to keep a panel out that
        // the old tree did not have.
        top = DockLayoutEngine::normalize(top, QSet<QString>(shown.begin(), shown.end()));
    }
    DockNodePtr column = quantRuntimeSidebar(top);
    if (!rest)
        return column;
    // The sum can exceed 1: both panels tabbed together in a full-width stacked group give 1 + 1 =
    // 2, which is clamped to 0.92.
    const double width = c > 0 ? std::clamp(c, 0.08, 0.92) : sidebar.defaultWidth;
    return std::make_shared<SplitDockNode>(createDockNodeId(), DockAxis::horizontal, width, std::move(column),
                                           std::move(rest));
}

} // namespace

QuantRuntimeWorkspaceStore::QuantRuntimeWorkspaceStore(std::shared_ptr<WorkspaceStore> inner)
    : inner_(std::move(inner))
{
}

JsonValue QuantRuntimeWorkspaceStore::read(const QString &key) const
{
    JsonValue value = inner_->read(key);
    const Sidebar *sidebar = sidebarFor(key);
    if (!sidebar)
        return value;
    const JsonObject *document = SnapshotMigrationJson::migratableDocument(value);
    // The test looks at the panel list and not at the tree, so a snapshot in which the panel is
    // listed but hidden keeps it hidden.
    if (!document || SnapshotMigrationJson::panelItem(*document, u"localRuntime"))
        return value;
    DockNodePtr tree = DockNode::fromJson(document->value(u"tree"));
    if (!tree)
        return value;

    JsonArray panels = SnapshotMigrationJson::panelItems(*document);
    panels.append(runtimePanelItem());
    JsonObject migrated = *document;
    migrated.insert(QStringLiteral("tree"), migratedTree(tree, *sidebar)->toJson());
    migrated.insert(QStringLiteral("panels"), std::move(panels));
    return migrated;
}

QCoro::Task<void> QuantRuntimeWorkspaceStore::write(QString key, JsonObject snapshot)
{
    return inner_->write(std::move(key), std::move(snapshot));
}

} // namespace tavrin
