/*
 * Pins how three wrapping workspace stores bring older saved layouts up to date as they are read.
 * Most cases come from JSON fixtures: a snapshot is seeded into a memory store, read through the
 * wrapper under test and compared with its fresh split ids masked, since those differ from read to
 * read. The other tests cover what masking hides or a single wrapper cannot show: that the ids
 * really are fresh, that writes reach the inner store unaltered, and that two stacked wrappers
 * both work on one snapshot.
 */
#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/workbench_test_trees.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/home/workbench/persistence/quant_monitor_workspace_store.h"
#include "app/modules/home/workbench/persistence/quant_replay_workspace_store.h"
#include "app/modules/home/workbench/persistence/quant_runtime_sidebar.h"
#include "app/modules/home/workbench/persistence/quant_runtime_workspace_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using StoreOver = std::function<std::shared_ptr<WorkspaceStore>(std::shared_ptr<WorkspaceStore>)>;

// Each fixture case stores "stored" under "key" in the inner store, reads it
// back through the migrating store, and compares with "expected" (fresh
// split ids written "~"), or with "stored" itself when it is "unchanged".
void checkMigrations(const char *fixture, const StoreOver &storeOver)
{
    const JsonValue cases = test::json(test::readData(QStringLiteral("workbench/migrations/") + QString::fromUtf8(fixture)));
    // A failed assertion returns from this helper only, which is why it must return void; the loop
    // below needs an array.
    ASSERT_TRUE(cases.isArray());
    for (const JsonValue &item : cases.asArray()) {
        const JsonObject &c = item.asObject();
        const QString key = c.value(u"key").asString();
        const JsonValue stored = c.value(u"stored");
        auto inner = std::make_shared<test::MemoryWorkspaceStore>();
        // A case without a stored value leaves the inner store empty, and so tests what the
        // wrapper makes of a missing snapshot.
        if (!stored.isNull())
            inner->put(key, stored);
        const std::shared_ptr<WorkspaceStore> store = storeOver(inner);

        const JsonValue expected = c.value(u"expected");
        // Only the value read is masked, not the wanted one. An "unchanged" case therefore also
        // fails when a migration swaps a stored split id for a fresh one.
        const JsonValue wanted = expected == JsonValue("unchanged") ? stored : expected;
        const JsonValue read = store->read(key);
        EXPECT_EQ(test::compactMasked(read), Json::compact(wanted).toStdString()) << c.value(u"case").toString().toStdString();
        // What a migration wrote comes back unchanged at the next read.
        if (c.value(u"stableOnReread") == JsonValue(false))
            continue;
        // Put back with its real ids, unmasked, so the second read must keep even the ids the
        // first one made. A case that leaves out stableOnReread is checked too; only an explicit
        // false skips this.
        inner->put(key, read);
        EXPECT_EQ(Json::compact(store->read(key)).toStdString(), Json::compact(read).toStdString()) << c.value(u"case").toString().toStdString();
    }
}

TEST(QuantRuntimeWorkspaceStore, OlderSidebarsGainTheRuntimePanel)
{
    checkMigrations("quant_runtime_sidebar.json",
                    [](std::shared_ptr<WorkspaceStore> inner) { return std::make_shared<QuantRuntimeWorkspaceStore>(inner); });
}

TEST(QuantMonitorWorkspaceStore, OlderRunMonitorsAreBroughtToTheCurrentPanels)
{
    // The monitor store sits straight on the memory store here, so these cases cover its own
    // migration without the runtime store's.
    checkMigrations("quant_run_monitor.json",
                    [](std::shared_ptr<WorkspaceStore> inner) { return std::make_shared<QuantMonitorWorkspaceStore>(inner); });
}

TEST(QuantReplayWorkspaceStore, OlderReplaysAreBroughtToTheCurrentPanels)
{
    checkMigrations("quant_replay.json",
                    [](std::shared_ptr<WorkspaceStore> inner) { return std::make_shared<QuantReplayWorkspaceStore>(inner); });
}

TEST(QuantRuntimeWorkspaceStore, FreshIdsOnEveryReadAndWritesPassThrough)
{
    auto inner = std::make_shared<test::MemoryWorkspaceStore>();
    const QString key = QStringLiteral("workbench.tavrin-desk.quant-data-management.v1");
    inner->put(key, test::json(R"({"schemaVersion":2,"workspaceId":"tavrin-desk.quant-data-management.v1","tree":
        {"type":"split","id":"o","axis":"horizontal","ratio":0.13,"first":{"type":"panel","panelId":"navigation"},
         "second":{"type":"panel","panelId":"datasets"}},"panels":[]})"));
    QuantRuntimeWorkspaceStore store(inner);
    const JsonValue first = store.read(key);
    const JsonValue second = store.read(key);
    // The raw texts differ while the masked ones agree, so the split ids are the only difference:
    // each read migrates the seeded snapshot anew.
    EXPECT_NE(Json::compact(first), Json::compact(second));
    EXPECT_EQ(test::compactMasked(first), test::compactMasked(second));

    // Has no tree and carries an unknown member, yet must arrive whole, because migration belongs
    // to reading.
    const JsonObject snapshot{{QStringLiteral("schemaVersion"), 2}, {QStringLiteral("odd"), JsonArray{1, "x"}}};
    test::runTask(store.write(key, snapshot));
    // Read from the inner store, since a read through the wrapper could alter the value and hide
    // what was written.
    EXPECT_EQ(inner->read(key), JsonValue(snapshot));
}

TEST(QuantRuntimeSidebar, PutsTheRuntimePanelBelowTheSidebar)
{
    EXPECT_EQ(test::describe(quantRuntimeSidebar(nullptr)), "localRuntime");
    // The given sidebar stays first with a ratio of 0.66, and the new split around it has a fresh
    // id, shown as "~".
    EXPECT_EQ(test::describe(quantRuntimeSidebar(test::tree("navigation"))), "~:V0.66(navigation, localRuntime)");
}

TEST(QuantMonitorWorkspaceStore, ReadsThroughTheRuntimeStore)
{
    // The monitor store wraps the runtime store: an old monitor snapshot
    // first gains its runtime sidebar, then its current panels.
    auto inner = std::make_shared<test::MemoryWorkspaceStore>();
    const QString key = QStringLiteral("workbench.tavrin-desk.quant-run-monitor.v3");
    inner->put(key, test::json(R"({"schemaVersion":2,"workspaceId":"tavrin-desk.quant-run-monitor.v3","revision":9,
        "tree":{"type":"split","id":"root","axis":"horizontal","ratio":0.257,
          "first":{"type":"split","id":"top","axis":"vertical","ratio":0.5,"first":{"type":"panel","panelId":"monitorNavigation"},
                   "second":{"type":"panel","panelId":"monitorStrategies"}},
          "second":{"type":"split","id":"er","axis":"horizontal","ratio":0.5,"first":{"type":"panel","panelId":"equity"},
                    "second":{"type":"panel","panelId":"runtime"}}},
        "panels":[{"instanceId":"monitorNavigation","contentTypeId":"quant.monitorNavigation","lifecycle":"docked","configuration":{}},
                  {"instanceId":"monitorStrategies","contentTypeId":"quant.monitorStrategies","lifecycle":"docked","configuration":{}},
                  {"instanceId":"equity","contentTypeId":"quant.equity","lifecycle":"docked","configuration":{}},
                  {"instanceId":"runtime","contentTypeId":"quant.runtime","lifecycle":"docked","configuration":{}}]})"));
    QuantMonitorWorkspaceStore store(std::make_shared<QuantRuntimeWorkspaceStore>(inner));
    const JsonValue read = store.read(key);
    // The stored root ratio of 0.257 has become 0.514, localRuntime stands below the navigation in
    // place of monitorStrategies, and monitorChart stands where runtime was. The split "er" keeps
    // its id and ratio although one child changed; the other two splits have fresh ids.
    EXPECT_EQ(test::describe(DockNode::fromJson(read.asObject().value(u"tree"))),
              "~:H0.514(~:V0.66(monitorNavigation, localRuntime), er:H0.5(equity, monitorChart))");
    QStringList items;
    const JsonValue panels = read.asObject().value(u"panels");
    for (const JsonValue &panel : panels.asArray())
        items.append(panel.asObject().value(u"instanceId").asString());
    // The panel list must agree with the tree: entries for dropped panels are gone, kept ones hold
    // their order, and added ones follow, localRuntime first because its migration runs first.
    EXPECT_EQ(items, (QStringList{QStringLiteral("monitorNavigation"), QStringLiteral("equity"),
                                  QStringLiteral("localRuntime"), QStringLiteral("monitorChart")}));
}

} // namespace
} // namespace tavrin
