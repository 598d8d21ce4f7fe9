/*
 * Rewrites snapshots of one workspace key as they are read, in three steps run one after the
 * other: the chart is brought in and the strategy list taken out, the logs take over the health
 * panel's place, and the runtime panel is removed. Each step looks at the document's panel items
 * and dock tree, changes both together so that they keep naming the same panels, and gives nothing
 * when it has no work. Reading writes nothing back, so an old snapshot is rewritten on each read
 * until a new one is written over it.
 */
#include "app/modules/home/workbench/persistence/quant_monitor_workspace_store.h"

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/json_fields.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"
#include "app/modules/home/workbench/persistence/snapshot_migration_json.h"

#include <functional>

namespace tavrin {

namespace {

using MigrationJson = SnapshotMigrationJson;

const QString monitorKey = QStringLiteral("workbench.tavrin-desk.quant-run-monitor.v3");

// The tree with every panel id passed through `map` (leaves, tabs and
// active tabs); splits keep their id, axis and ratio.
DockNodePtr mapPanelIds(const DockNodePtr &node, const std::function<QString(const QString &)> &map)
{
    if (!node)
        return nullptr;
    if (const PanelDockNode *leaf = node->asPanel())
        return std::make_shared<PanelDockNode>(map(leaf->panelId()));
    if (const TabDockNode *tabs = node->asTabs()) {
        QStringList ids;
        for (const QString &id : tabs->panelIds())
            ids.append(map(id));
        return std::make_shared<TabDockNode>(tabs->id(), std::move(ids), map(tabs->activePanelId()));
    }
    const SplitDockNode &split = *node->asSplit();
    return std::make_shared<SplitDockNode>(split.id(), split.axis(), split.ratio(), mapPanelIds(split.first(), map),
                                           mapPanelIds(split.second(), map));
}

// Puts the chart above every place that shows the equity panel.
DockNodePtr addChart(const DockNodePtr &node)
{
    if (!node)
        return nullptr;
    const PanelDockNode *leaf = node->asPanel();
    const TabDockNode *tabs = node->asTabs();
    if ((leaf && leaf->panelId() == QLatin1String("equity"))
        || (tabs && tabs->panelIds().contains(QStringLiteral("equity")))) {
        // The whole node becomes the lower side, so a tab group that holds equity stays together
        // under the chart.
        return std::make_shared<SplitDockNode>(QStringLiteral("monitor-market-chart"), DockAxis::vertical, 0.55,
                                               std::make_shared<PanelDockNode>(QStringLiteral("monitorChart")), node);
    }
    if (const SplitDockNode *split = node->asSplit())
        return std::make_shared<SplitDockNode>(split->id(), split->axis(), split->ratio(), addChart(split->first()),
                                               addChart(split->second()));
    return node;
}

// True as well for a side without any panels, since no id is found that breaks the rule.
bool isSidebarOnly(const DockNodePtr &side)
{
    for (const QString &id : DockLayoutEngine::panelIds(side)) {
        if (id != QLatin1String("monitorNavigation") && id != QLatin1String("localRuntime"))
            return false;
    }
    return true;
}

// The configuration member of an item (empty when it is not an object)
// with one placement mark set to 1.
JsonObject markedConfiguration(const JsonObject &item, const QString &mark)
{
    JsonObject configuration = item.value(u"configuration").toObject();
    configuration.insert(mark, 1);
    return configuration;
}

DockNodePtr readTree(const JsonObject &document)
{
    return DockNode::fromJson(document.value(u"tree"));
}

} // namespace

QuantMonitorWorkspaceStore::QuantMonitorWorkspaceStore(std::shared_ptr<WorkspaceStore> inner)
    : inner_(std::move(inner))
{
}

JsonValue QuantMonitorWorkspaceStore::read(const QString &key) const
{
    JsonValue value = inner_->read(key);
    if (key != monitorKey)
        return value;
    // The order matters: migrate swaps the chart with the runtime panel, and removeRuntime then
    // takes the runtime out of the chart's former place. With the removal first there would be no
    // runtime position left for the chart to take.
    value = MigrationJson::applied(migrate, value);
    value = MigrationJson::applied(moveLogsToRetiredHealth, value);
    return MigrationJson::applied(removeRuntime, value);
}

QCoro::Task<void> QuantMonitorWorkspaceStore::write(QString key, JsonObject snapshot)
{
    return inner_->write(std::move(key), std::move(snapshot));
}

// Decides from the panel items what is missing, then edits the tree, then rebuilds the item list
// to match. The placement mark in the chart's configuration records that the swap with the runtime
// panel is done.
std::optional<JsonValue> QuantMonitorWorkspaceStore::migrate(const JsonValue &value)
{
    const JsonObject *document = MigrationJson::migratableDocument(value);
    if (!document)
        return std::nullopt;
    const bool hasStrategies = MigrationJson::panelItem(*document, u"monitorStrategies") != nullptr;
    bool hasChart = false;
    bool chartPlaced = false;
    for (const JsonValue &item : MigrationJson::panelItems(*document)) {
        if (!MigrationJson::isPanelItem(item, u"monitorChart"))
            continue;
        hasChart = true;
        const JsonValue *configuration = item.asObject().find(u"configuration");
        if (configuration && configuration->isObject()
            && JsonFields::numberEquals(configuration->asObject().find(u"monitorChartPlacementVersion"), 1))
            chartPlaced = true;
    }
    // Nothing to do only when all three hold. A chart item without its mark still goes on, so that
    // the swap below can run once and the mark be set.
    if (!hasStrategies && hasChart && chartPlaced)
        return std::nullopt;

    DockNodePtr tree = readTree(*document);
    if (hasStrategies) {
        // The tree can become null here when the strategy list was its only panel, hence the null
        // checks that follow.
        tree = DockLayoutEngine::removePanel(tree, QStringLiteral("monitorStrategies")).tree;
        // The sidebar lost its strategy list: give it the narrower width.
        const SplitDockNode *root = tree ? tree->asSplit() : nullptr;
        // The ratio is compared exactly: a root at 0.257 goes to 0.13, while one at 0.3 keeps its
        // width. The left side must also hold nothing but sidebar panels, or the narrower width
        // would squeeze other content.
        if (root && root->axis() == DockAxis::horizontal && root->ratio() == 0.257 && isSidebarOnly(root->first()))
            tree = std::make_shared<SplitDockNode>(root->id(), root->axis(), 0.13, root->first(), root->second());
    }
    // With equity in the tree the chart goes above it; otherwise the whole tree becomes the upper
    // side and the chart the lower. A null tree stays null, and the chart item is then added as
    // hidden.
    if (!hasChart && tree) {
        if (DockLayoutEngine::contains(tree, QStringLiteral("equity")))
            tree = addChart(tree);
        else
            tree = std::make_shared<SplitDockNode>(QStringLiteral("monitor-market-chart"), DockAxis::vertical, 0.7, tree,
                                                   std::make_shared<PanelDockNode>(QStringLiteral("monitorChart")));
    }
    // The chart takes the runtime panel's place and the other way round. The mark guards this,
    // because a second pass over a tree that holds both would swap them back.
    if (!chartPlaced && DockLayoutEngine::contains(tree, QStringLiteral("runtime"))
        && DockLayoutEngine::contains(tree, QStringLiteral("monitorChart"))) {
        tree = mapPanelIds(tree, [](const QString &id) {
            if (id == QLatin1String("runtime"))
                return QStringLiteral("monitorChart");
            if (id == QLatin1String("monitorChart"))
                return QStringLiteral("runtime");
            return id;
        });
    }

    const QString placement = QStringLiteral("monitorChartPlacementVersion");
    JsonArray panels;
    // The strategy item is dropped, chart items get the mark, and the others are copied in their
    // order.
    for (const JsonValue &item : MigrationJson::panelItems(*document)) {
        if (MigrationJson::isPanelItem(item, u"monitorStrategies"))
            continue;
        if (MigrationJson::isPanelItem(item, u"monitorChart")) {
            JsonObject chart = item.asObject();
            chart.insert(QStringLiteral("configuration"), markedConfiguration(chart, placement));
            panels.append(std::move(chart));
            continue;
        }
        panels.append(item);
    }
    // The lifecycle follows the tree: docked when there is a tree, to which the chart was added
    // above, and hidden when there is none.
    if (!hasChart) {
        panels.append(JsonObject{
            {QStringLiteral("instanceId"), QStringLiteral("monitorChart")},
            {QStringLiteral("contentTypeId"), QStringLiteral("quant.monitorChart")},
            {QStringLiteral("lifecycle"), tree ? QStringLiteral("docked") : QStringLiteral("hidden")},
            {QStringLiteral("configuration"), JsonObject{{placement, 1}}},
        });
    }

    JsonObject migrated = *document;
    migrated.insert(QStringLiteral("tree"), MigrationJson::treeJson(tree));
    migrated.insert(QStringLiteral("panels"), std::move(panels));
    // The named presets go through this same step, so a layout loaded from one gets the same
    // changes as the current layout.
    if (auto presets = MigrationJson::migratePresets(*document, {migrate}))
        migrated.insert(QStringLiteral("presets"), std::move(presets->items));
    return JsonValue(std::move(migrated));
}

// The logs inherit the place of a docked or floating health panel: its position in the tree or its
// window, and its restore point. A health panel that is neither only loses its item, and the logs
// stay where they are.
std::optional<JsonValue> QuantMonitorWorkspaceStore::moveLogsToRetiredHealth(const JsonValue &value)
{
    const JsonObject *document = MigrationJson::migratableDocument(value);
    if (!document)
        return std::nullopt;
    const JsonObject *health = MigrationJson::panelItem(*document, u"health");
    const JsonObject *logs = MigrationJson::panelItem(*document, u"monitorLogs");
    DockNodePtr tree = readTree(*document);
    const bool healthDocked = DockLayoutEngine::contains(tree, QStringLiteral("health"));
    // Floating counts only with an item that has a window object, so health is never null wherever
    // healthFloating is true.
    const bool healthFloating = !healthDocked && health
        && health->value(u"lifecycle") == JsonValue(QStringLiteral("internalFloating"))
        && health->value(u"floatingWindow").isObject();
    const bool hasHealth = health || healthDocked;

    // Worked out before the early return, because a preset can still hold the health panel when
    // the current layout does not.
    const auto presets = MigrationJson::migratePresets(*document, {moveLogsToRetiredHealth});
    const bool presetsChanged = presets && presets->changed;
    if (!hasHealth && !presetsChanged)
        return std::nullopt;
    JsonObject migrated = *document;
    // Only the presets changed; the tree and panel items are left exactly as they were saved.
    if (!hasHealth) {
        migrated.insert(QStringLiteral("presets"), presets->items);
        return JsonValue(std::move(migrated));
    }

    const bool movesHealth = healthDocked || healthFloating;
    // The logs must leave their old place before health is renamed to them; otherwise a tree that
    // held both would name monitorLogs twice. For a floating health panel the removal alone is
    // needed, as the logs now live in its window.
    if (movesHealth)
        tree = DockLayoutEngine::removePanel(tree, QStringLiteral("monitorLogs")).tree;
    if (healthDocked && tree) {
        tree = mapPanelIds(tree, [](const QString &id) {
            return id == QLatin1String("health") ? QStringLiteral("monitorLogs") : id;
        });
    }

    // Stays empty when there is no logs item and health was neither docked nor floating: then no
    // logs panel is made up.
    std::optional<JsonObject> merged;
    if (logs || movesHealth) {
        JsonObject item = logs ? *logs : JsonObject();
        item.insert(QStringLiteral("instanceId"), QStringLiteral("monitorLogs"));
        item.insert(QStringLiteral("contentTypeId"), QStringLiteral("quant.monitorLogs"));
        // Health's place decides first. If health was docked and the logs hidden, the logs become
        // docked; if health was hidden, the logs keep their own lifecycle.
        JsonValue lifecycle = healthDocked ? JsonValue(QStringLiteral("docked"))
            : healthFloating               ? JsonValue(QStringLiteral("internalFloating"))
                                           : (logs ? logs->value(u"lifecycle") : JsonValue());
        item.insert(QStringLiteral("lifecycle"), std::move(lifecycle));
        item.insert(QStringLiteral("configuration"),
                    markedConfiguration(logs ? *logs : JsonObject(), QStringLiteral("monitorLogsPlacementVersion")));
        if (movesHealth) {
            // These members describe the place the logs have left. Kept, they would contradict the
            // new lifecycle, so they go before health's own values are put in.
            item.remove(u"floatingWindow");
            item.remove(u"nativeWindowId");
            item.remove(u"restorePoint");
            const JsonValue restorePoint = health ? health->value(u"restorePoint") : JsonValue();
            if (restorePoint.isObject())
                item.insert(QStringLiteral("restorePoint"), restorePoint);
            if (healthFloating) {
                JsonObject window = health->value(u"floatingWindow").asObject();
                // The copied window still names health and must name the panel that now fills it.
                window.insert(QStringLiteral("panelId"), QStringLiteral("monitorLogs"));
                item.insert(QStringLiteral("floatingWindow"), std::move(window));
            }
        }
        merged = std::move(item);
    }

    // Both old items are left out and the merged one is added once at the end, so the list holds
    // at most one logs item and no health item.
    JsonArray panels;
    for (const JsonValue &item : MigrationJson::panelItems(*document)) {
        if (!MigrationJson::isPanelItem(item, u"health") && !MigrationJson::isPanelItem(item, u"monitorLogs"))
            panels.append(item);
    }
    if (merged)
        panels.append(std::move(*merged));
    migrated.insert(QStringLiteral("tree"), MigrationJson::treeJson(tree));
    migrated.insert(QStringLiteral("panels"), std::move(panels));
    if (presets)
        migrated.insert(QStringLiteral("presets"), presets->items);
    return JsonValue(std::move(migrated));
}

// Takes the runtime panel out of the tree and the item list, and does the same in the presets.
std::optional<JsonValue> QuantMonitorWorkspaceStore::removeRuntime(const JsonValue &value)
{
    const JsonObject *document = MigrationJson::migratableDocument(value);
    if (!document)
        return std::nullopt;
    DockNodePtr tree = readTree(*document);
    // Either trace is enough: a panel may be in the item list without being docked, and both
    // places must be emptied.
    const bool hasRuntime = DockLayoutEngine::contains(tree, QStringLiteral("runtime"))
        || MigrationJson::panelItem(*document, u"runtime");
    const auto presets = MigrationJson::migratePresets(*document, {removeRuntime});
    const bool presetsChanged = presets && presets->changed;
    if (!hasRuntime && !presetsChanged)
        return std::nullopt;

    JsonObject migrated = *document;
    // When only a preset held the panel, the current tree and items are not rewritten.
    if (hasRuntime) {
        tree = DockLayoutEngine::removePanel(tree, QStringLiteral("runtime")).tree;
        JsonArray panels;
        for (const JsonValue &item : MigrationJson::panelItems(*document)) {
            if (!MigrationJson::isPanelItem(item, u"runtime"))
                panels.append(item);
        }
        migrated.insert(QStringLiteral("tree"), MigrationJson::treeJson(tree));
        migrated.insert(QStringLiteral("panels"), std::move(panels));
    }
    if (presetsChanged)
        migrated.insert(QStringLiteral("presets"), presets->items);
    return JsonValue(std::move(migrated));
}

} // namespace tavrin
