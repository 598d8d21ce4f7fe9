// Stored workspace snapshots are outside input: whatever the bytes, the
// codec must not crash, and whenever it returns a state its tree must pass
// the layout rules, the state must be writable, and what it writes must
// decode to the same state again. The quant migrations read the same
// bytes first, as they do for their workspaces.

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"
#include "app/modules/home/workbench/persistence/quant_monitor_workspace_store.h"
#include "app/modules/home/workbench/persistence/quant_replay_workspace_store.h"
#include "app/modules/home/workbench/persistence/quant_runtime_workspace_store.h"
#include "app/modules/home/workbench/persistence/workspace_snapshot_codec.h"
#include "app/utils/errors/exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavrin;

// Aborts so that the fuzzer keeps the input. The value printed is the one given to check, so for a
// migrated workspace it is the store's answer and not the fuzzer's own bytes.
[[noreturn]] void fault(const char *what, const JsonValue &stored)
{
    std::fprintf(stderr, "%s\nstored: %s\n", what, Json::compact(stored).constData());
    std::abort();
}

// Hands the fuzzed value to the migrating stores under every key.
class FixedStore final : public WorkspaceStore {
public:
    explicit FixedStore(const JsonValue &value) : value_(value) {}
    JsonValue read(const QString &) const override { return value_; }
    // Writes are dropped, so whatever a store saves while it reads, the next read still gets the
    // same fuzzed value.
    QCoro::Task<void> write(QString, JsonObject) override { co_return; }

private:
    // Held by reference: the value must outlive this store and the stores wrapped round it. In the
    // fuzz entry it is declared before them, so it is destroyed after them.
    const JsonValue &value_;
};

// One decoding case: the definition and the panel types handed to the codec, and the key under
// which a store is asked for its snapshot.
struct Workspace {
    WorkspaceDefinition definition;
    QSet<QString> types;
    QString key;
};

// Derives types and key from the ids: "w" with panel "a" gives the type "type.a" and the key
// "workbench.w".
Workspace workspace(const char *id, std::initializer_list<const char *> panels, DockNodePtr tree)
{
    QList<PanelInstanceDefinition> instances;
    QSet<QString> types;
    for (const char *panel : panels) {
        const QString instanceId = QString::fromUtf8(panel);
        instances.append({instanceId, QStringLiteral("type.") + instanceId, JsonObject()});
        types.insert(QStringLiteral("type.") + instanceId);
    }
    // A known type that no panel of the definition has, so a snapshot can name it without matching
    // a default panel.
    types.insert(QStringLiteral("type.extra"));
    const QString workspaceId = QString::fromUtf8(id);
    // Each call of the lambda returns the same shared nodes, not a fresh copy of the tree.
    return {WorkspaceDefinition::desktop(workspaceId, instances, [tree] { return tree; }), types,
            QStringLiteral("workbench.") + workspaceId};
}

DockNodePtr leaf(const char *id)
{
    return std::make_shared<PanelDockNode>(QString::fromUtf8(id));
}

// Short panel ids, so that the fuzzer finds them: a built-in tree, a small
// workspace with a tab group whose default layout places an introduced
// panel, and the quant workspaces behind the migrations.
const std::vector<Workspace> &workspaces()
{
    // Built once and kept between inputs. The order matters: the fuzz entry takes the replay
    // workspace by index 2 and the monitor by index 3, so a new entry belongs at the end.
    static const std::vector<Workspace> all = [] {
        std::vector<Workspace> list;
        list.push_back(workspace("tavrin-desk.trade", {"market", "chart", "book", "trades", "order", "positions", "risk", "news"},
                                 nullptr));
        list.push_back(workspace(
            "w", {"a", "b", "c", "n"},
            std::make_shared<SplitDockNode>(
                QStringLiteral("r"), DockAxis::horizontal, 0.6,
                std::make_shared<SplitDockNode>(QStringLiteral("s"), DockAxis::vertical, 0.5, leaf("a"), leaf("b")),
                std::make_shared<TabDockNode>(QStringLiteral("g"), QStringList{QStringLiteral("c"), QStringLiteral("n")},
                                              QStringLiteral("n")))));
        list.push_back(workspace("tavrin-desk.quant-replay.v1",
                                 {"navigation", "localRuntime", "replayControls", "replayTimeline", "replayPositions",
                                  "replayChart", "replayParameters", "replayTrades", "replayEvents"},
                                 nullptr));
        list.push_back(workspace("tavrin-desk.quant-run-monitor.v3",
                                 {"monitorNavigation", "localRuntime", "monitorHeader", "monitorKpis", "monitorChart",
                                  "execution", "equity", "risk", "positions", "monitorLogs"},
                                 nullptr));
        return list;
    }();
    return all;
}

// Decoding stands outside any try: an exception from it leaves the fuzz entry and ends the
// process, which counts as a finding.
void check(const Workspace &workspace, const JsonValue &stored)
{
    const WorkspaceState state = WorkspaceSnapshotCodec::decode(stored, workspace.definition, workspace.types);
    const QStringList keys = state.panels().keys();
    // The allowed panels are the state's own, so the tree is held against the panels decoded with
    // it, not against the definition's defaults.
    const DockValidation validation = DockLayoutEngine::validate(state.tree(), QSet<QString>(keys.begin(), keys.end()));
    if (!validation.valid)
        fault(validation.message.value_or(QString()).toUtf8().constData(), stored);

    JsonObject written;
    try {
        written = state.toJson();
    } catch (const TavrinException &error) {
        fault(error.what(), stored);
    }
    const WorkspaceState again = WorkspaceSnapshotCodec::decode(written, workspace.definition, workspace.types);
    // Compared with what was written, not with the input, which may differ: a bare 5 must also
    // decode to a state, and that state writes an object.
    if (Json::compact(again.toJson()) != Json::compact(written))
        fault("a written snapshot does not decode to itself", stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    JsonValue stored;
    try {
        stored = Json::parse(input);
    } catch (const FormatException &) {
        return 0;
    }

    const std::vector<Workspace> &all = workspaces();
    // The raw value goes to the quant workspaces too, so their definitions meet it without a
    // migration first.
    for (const Workspace &workspace : all)
        check(workspace, stored);

    auto inner = std::make_shared<FixedStore>(stored);
    // The monitor store reads through the runtime store, while the replay store sits directly on
    // the fixed one.
    auto runtime = std::make_shared<QuantRuntimeWorkspaceStore>(inner);
    const QuantMonitorWorkspaceStore monitor(runtime);
    const QuantReplayWorkspaceStore replay(inner);
    check(all[2], replay.read(all[2].key));
    check(all[3], monitor.read(all[3].key));
    // Asks the runtime store directly, under a key none of the workspaces has; its answer is
    // decoded with the monitor's definition.
    check(all[3], runtime->read(QStringLiteral("workbench.tavrin-desk.quant-workbench.v3")));
    return 0;
}
