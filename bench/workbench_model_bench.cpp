// The dock model under every desktop screen: decoding a stored snapshot of
// 200 panels (read, repair, merge and validate, with and without parsing
// its text), and controller operations, each one validated and committed.
// Goal on the development machine: under 1 ms per decode, under 10 us per
// operation.

#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"
#include "app/modules/home/workbench/persistence/workspace_snapshot_codec.h"
#include "app/modules/home/workbench/workspace/workspace_controller.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

using namespace tavrin;

// Pads the index to three digits, so 7 gives "panel-007". Definitions, snapshots and operations
// all take their ids from here, which keeps them matching.
QString panelId(int index)
{
    return QStringLiteral("panel-%1").arg(index, 3, 10, QLatin1Char('0'));
}

// A balanced tree over the panels [from, to): splits alternate their axis,
// and every run of three panels at the bottom is a tab group.
DockNodePtr balancedTree(int from, int to, int depth, int &splitCount)
{
    // The range must hold at least one panel: an empty one meets neither leaf case below and would
    // recurse without end.
    const int count = to - from;
    if (count == 1)
        return std::make_shared<PanelDockNode>(panelId(from));
    // Three panels form a tab group only at an odd depth, with the middle one as the last
    // argument. At an even depth they are split further, into one and two.
    if (count == 3 && depth % 2 == 1) {
        return std::make_shared<TabDockNode>(QStringLiteral("tabs-%1").arg(from),
                                             QStringList{panelId(from), panelId(from + 1), panelId(from + 2)},
                                             panelId(from + 1));
    }
    // Integer division gives the odd panel to the second half: 25 panels become 12 and 13.
    const int middle = from + count / 2;
    // The counter is shared by reference through the whole recursion, so ids stay unique, and a
    // split takes its number before its children take theirs.
    const QString id = QStringLiteral("split-%1").arg(splitCount++);
    const DockAxis axis = depth % 2 == 0 ? DockAxis::horizontal : DockAxis::vertical;
    // Building the halves in separate statements fixes their order. As arguments of one call they
    // could be evaluated either way round, and the split numbers would vary.
    DockNodePtr first = balancedTree(from, middle, depth + 1, splitCount);
    DockNodePtr second = balancedTree(middle, to, depth + 1, splitCount);
    // The fraction runs from 0.37 to 0.41 and repeats every five levels.
    return std::make_shared<SplitDockNode>(id, axis, 0.37 + 0.01 * (depth % 5), std::move(first), std::move(second));
}

WorkspaceDefinition largeDefinition(int panels)
{
    QList<PanelInstanceDefinition> instances;
    for (int i = 0; i < panels; ++i)
        instances.append({panelId(i), QStringLiteral("bench.type-%1").arg(i % 12), JsonObject()});
    // The count is captured by value because the lambda may run after this function has returned.
    // Numbering restarts at zero on each call, so every tree built has the same ids.
    return WorkspaceDefinition::desktop(QStringLiteral("bench.workspace"), instances, [panels] {
        int splits = 0;
        return balancedTree(0, panels, 0, splits);
    });
}

// Must cover the twelve type names that largeDefinition hands out with its modulo; change both
// together.
QSet<QString> registeredTypes()
{
    QSet<QString> types;
    for (int i = 0; i < 12; ++i)
        types.insert(QStringLiteral("bench.type-%1").arg(i));
    return types;
}

// A saved snapshot of a workspace that a user has worked in: 180 docked
// panels, 10 floating ones with restore points, 10 closed ones with restore
// points and configuration, and two named layouts.
JsonObject savedSnapshot(const WorkspaceDefinition &definition)
{
    WorkspaceController controller(definition);
    for (int i = 0; i < 10; ++i) {
        // The undocked indices run 3, 20, ... 156 and the closed ones 5, 24, ... 176. The two
        // series share no index, so twenty different panels leave the dock, and the definition
        // needs at least 177 panels.
        controller.undockPanel(panelId(i * 17 + 3), {0.1 + 0.01 * i, 0.1, 0.3, 0.25});
        controller.closePanel(panelId(i * 19 + 5));
        controller.updatePanelConfiguration(panelId(i * 19 + 5),
                                            {{QStringLiteral("workbench.sharedDockedWidth"), 180 + i},
                                             {QStringLiteral("symbol"), "BTC-USDT"}});
    }
    controller.saveNamedLayout(QStringLiteral("morning"));
    controller.saveNamedLayout(QStringLiteral("evening"));
    return controller.state().toJson();
}

void BM_DecodeSnapshot200Panels(benchmark::State &state)
{
    const WorkspaceDefinition definition = largeDefinition(200);
    const JsonValue stored = savedSnapshot(definition);
    const QSet<QString> types = registeredTypes();
    for (auto _ : state) {
        WorkspaceState decoded = WorkspaceSnapshotCodec::decode(stored, definition, types);
        benchmark::DoNotOptimize(decoded);
        // The saved state comes from many changes, so revision zero is taken as a fallback, which
        // would time a different path.
        if (decoded.revision() == 0)
            state.SkipWithError("the snapshot fell back to the default state");
    }
}
BENCHMARK(BM_DecodeSnapshot200Panels)->Unit(benchmark::kMicrosecond);

void BM_ParseAndDecodeSnapshot200Panels(benchmark::State &state)
{
    const WorkspaceDefinition definition = largeDefinition(200);
    const QByteArray text = Json::compact(savedSnapshot(definition));
    const QSet<QString> types = registeredTypes();
    for (auto _ : state) {
        // Parsing sits inside the timed loop, while the text was written once before it.
        WorkspaceState decoded = WorkspaceSnapshotCodec::decode(Json::parse(text), definition, types);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["snapshot_bytes"] = double(text.size());
}
BENCHMARK(BM_ParseAndDecodeSnapshot200Panels)->Unit(benchmark::kMicrosecond);

void BM_WriteSnapshot200Panels(benchmark::State &state)
{
    const WorkspaceDefinition definition = largeDefinition(200);
    // The state written is one that has been through the decoder, not the controller's own.
    const WorkspaceState decoded =
        WorkspaceSnapshotCodec::decode(savedSnapshot(definition), definition, registeredTypes());
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::compact(decoded.toJson()));
}
BENCHMARK(BM_WriteSnapshot200Panels)->Unit(benchmark::kMicrosecond);

// One round of the user's panel actions; every step commits.
std::vector<std::function<bool(WorkspaceController &)>> actionRound(const QString &closed, const QString &floated,
                                                                   const QString &configured)
{
    const FloatingDockWindow moved{floated, 0.2, 0.15, 0.35, 0.3, false, std::nullopt};
    const FloatingDockWindow maximized{floated, 0.2, 0.15, 0.35, 0.3, true, DockBounds{0.2, 0.15, 0.35, 0.3}};
    // The order matters: the closed panel is reopened and the floated one docked again before the
    // round ends, so the next round can start with the same steps. The lambdas hold copies of the
    // ids and windows and outlive this call.
    return {
        [=](WorkspaceController &c) { return c.closePanel(closed).ok; },
        [=](WorkspaceController &c) { return c.reopenPanel(closed).ok; },
        [=](WorkspaceController &c) { return c.undockPanel(floated, {0.1, 0.1, 0.3, 0.3}).ok; },
        [=](WorkspaceController &c) { return c.updateFloatingWindow(floated, moved).ok; },
        [=](WorkspaceController &c) { return c.updateFloatingWindow(floated, maximized).ok; },
        [=](WorkspaceController &c) { return c.dockPanel(floated).ok; },
        [=](WorkspaceController &c) {
            return c.updatePanelConfiguration(configured, {{QStringLiteral("workbench.sharedDockedWidth"), 212}}).ok;
        },
        [](WorkspaceController &c) { return c.applyLayout(c.state().tree()).ok; },
    };
}

void runOperations(benchmark::State &state, const WorkspaceDefinition &definition, const QString &closed,
                   const QString &floated, const QString &configured)
{
    const auto round = actionRound(closed, floated, configured);
    constexpr int operations = 10000;
    for (auto _ : state) {
        // Each iteration starts from a fresh controller, built off the clock, so no state carries
        // over from the one before.
        state.PauseTiming();
        auto controller = std::make_unique<WorkspaceController>(definition);
        state.ResumeTiming();
        for (int i = 0; i < operations; ++i) {
            // The index wraps around the eight actions, so 10,000 operations make 1,250 full
            // rounds.
            if (!round[std::size_t(i) % round.size()](*controller)) {
                state.SkipWithError("an operation was refused");
                break;
            }
        }
        benchmark::DoNotOptimize(controller->state().revision());
    }
    // Counts single operations, while the reported time covers a whole iteration: 10 us per
    // operation equals 100 ms here.
    state.SetItemsProcessed(state.iterations() * operations);
}

void BM_ControllerOperationsTrade(benchmark::State &state)
{
    QList<PanelInstanceDefinition> panels;
    for (const char *id : {"market", "chart", "book", "trades", "order", "positions", "risk", "news"})
        panels.append({QString::fromUtf8(id), QStringLiteral("trade.") + QString::fromUtf8(id), JsonObject()});
    // The tree builder returns null, so this definition supplies no tree of its own, unlike
    // largeDefinition.
    const WorkspaceDefinition trade =
        WorkspaceDefinition::desktop(QStringLiteral("tavrin-desk.trade"), panels, [] { return nullptr; });
    runOperations(state, trade, QStringLiteral("risk"), QStringLiteral("book"), QStringLiteral("market"));
}
BENCHMARK(BM_ControllerOperationsTrade)->Unit(benchmark::kMillisecond);

void BM_ControllerOperations200Panels(benchmark::State &state)
{
    // The three indices must stay below the panel count of 200.
    runOperations(state, largeDefinition(200), panelId(42), panelId(137), panelId(7));
}
BENCHMARK(BM_ControllerOperations200Panels)->Unit(benchmark::kMillisecond);

} // namespace

// Stands outside the unnamed namespace because it defines main, which needs external linkage.
BENCHMARK_MAIN();
