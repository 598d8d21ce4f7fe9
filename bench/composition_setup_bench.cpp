// The composition editor's setup views at the composition's size limit
// (200 nodes, 600 wires) at 1920 x 1080: selecting nodes of each kind and
// typing into the selected node's name field, each from the event to the
// updated property panel (the UI thread's processor time of the event and
// the loop's turn that follows); then the condition rules of three action
// cards that each reach the 160-slot limit, built from nothing: over the
// editor's corner (the first form, rules_*) and in the canvas's place, where
// the editor shows them (rules_in_place_*). A process's first build of the
// rules is its slowest: to time either form's first build the same way, run
// it after the property panel alone (--benchmark_filter).
// Counters: select_frame_*_ms and keystroke_frame_*_ms (the whole frame,
// the canvas's repaint included), select_panel_*_ms and
// keystroke_panel_*_ms (the property panel's rows, controls and layout),
// rules_*_ms and rules_in_place_*_ms (mean, p99 = worst 1 %, max).

#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_view.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_property_panel.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_condition_builder.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"

#include "bench_time_windows.h"
#include "composition_bench_support.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace tavrin;



void report(BenchFigures &figures, const std::string &name, const std::vector<qint64> &ns)
{
    const FrameSpread spread = FrameSpread::of(ns, ns.size());
    figures.worst(name + "_mean_ms", spread.meanMs);
    figures.worst(name + "_p99_ms", spread.p99Ms);
    figures.worst(name + "_max_ms", spread.maxMs);
}

void BM_CompositionPropertyPanel(benchmark::State &state)
{
    BenchFigures figures{state};
    for (auto _ : state) {
        VisualStrategyDocument draft;
        draft.createComposition(false);
        StrategyComposition &composition = *draft.composition();
        buildBenchGraph(composition);
        auto editor = openBenchEditor(draft, QStringLiteral("可视化"));
        // Every fifth node: bar sources, EMAs, crossings and groups in turn,
        // each selection moving from one kind to another.
        // The whole frame (the canvas repaints the selection's wires too),
        // and the property panel's own part: its rows and controls.
        CompositionPropertyPanel *panel = editor->visualSection()->properties();
        std::vector<qint64> selections;
        std::vector<qint64> panelOnly;
        for (int round = 0; round < 3; ++round) {
            for (int i = round; i < 200; i += 5) {
                selections.push_back(
                    benchFrame([&] { CompositionNodeEditing::select(composition, CompositionNodeId(composition.nodes().at(i).id)); }));
                CompositionNodeEditing::select(composition, CompositionNodeId(QString()));
                benchTurn();
                const qint64 start = threadCpuNs();
                CompositionNodeEditing::select(composition, CompositionNodeId(composition.nodes().at(i).id));
                panel->refresh();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                panelOnly.push_back(threadCpuNs() - start);
                benchTurn();
            }
        }
        report(figures, "select_frame", selections);
        report(figures, "select_panel", panelOnly);

        std::vector<qint64> keys;
        std::vector<qint64> keysPanel;
        for (const int index : {25, 90, 150}) {
            const QString id = composition.nodes().at(index).id;
            CompositionNodeEditing::select(composition, CompositionNodeId(id));
            benchTurn();
            auto *field = editor->findChild<QLineEdit *>(QStringLiteral("composition-field-") + id + QStringLiteral("-label"));
            if (!field) {
                state.SkipWithError("no name field for the selected node");
                break;
            }
            field->setFocus();
            field->end(false);
            for (int i = 0; i < 30; ++i) {
                keys.push_back(benchFrame([&] {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                    QApplication::sendEvent(field, &press);
                }));
                const qint64 start = threadCpuNs();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
                QApplication::sendEvent(field, &press);
                panel->refresh();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                keysPanel.push_back(threadCpuNs() - start);
                benchTurn();
            }
        }
        report(figures, "keystroke_frame", keys);
        report(figures, "keystroke_panel", keysPanel);
    }
}

// Three action cards of 160 slots each, built from nothing ten times under
// a parent at a place; the builds' times in `builds`.
void buildConditionRules(benchmark::State &state, const std::function<std::pair<QWidget *, QRect>(QWidget &)> &placeIn,
                         std::vector<qint64> &builds)
{
    for (auto _ : state) {
        VisualStrategyDocument draft;
        draft.createComposition(false);
        StrategyComposition &composition = *draft.composition();
        // One group of 32 conditions holding six groups of 32 each feeds
        // three actions: 1 + 32 + 6 x 32 slots a card, past the limit.
        const QString top = CompositionNodeEditing::add(composition, QStringLiteral("and")).text();
        for (int i = 2; i < 32; ++i)
            CompositionGroupEditing::addGroupInput(composition, CompositionNodeId(top));
        for (int g = 0; g < 6; ++g) {
            const QString child =
                CompositionGroupEditing::addGroupChild(composition, CompositionNodeId(top), QStringLiteral("or")).text();
            for (int i = 2; i < 32; ++i)
                CompositionGroupEditing::addGroupInput(composition, CompositionNodeId(child));
        }
        for (const QString &kind : {QStringLiteral("entry"), QStringLiteral("exit"), QStringLiteral("entry")})
            CompositionWireEditing::connect(composition, CompositionNodeId(top),
                                            CompositionPortId(QStringLiteral("result")),
                                            CompositionNodeEditing::add(composition, kind),
                                            CompositionPortId(QStringLiteral("condition")));
        auto editor = openBenchEditor(draft, QStringLiteral("可视化"));
        const auto [parent, place] = placeIn(*editor);
        for (int i = 0; i < 10; ++i) {
            // Each build starts from nothing: the one before is deleted
            // outside the timed frame (a deferred delete would never run
            // here, outside an event loop, and every earlier view would stay
            // shown underneath).
            std::unique_ptr<QuantStrategyConditionBuilder> rules;
            builds.push_back(benchFrame([&] {
                rules = std::make_unique<QuantStrategyConditionBuilder>(editor->controller(), nullptr, parent);
                rules->setGeometry(place);
                rules->refresh();
                rules->show();
                benchTurn();
            }));
            rules.reset();
            benchTurn();
        }
    }
}

// The first form: over the editor's corner, where the library panel's
// buttons lie beneath the view and repaint with each build.
void BM_CompositionConditionRules(benchmark::State &state)
{
    BenchFigures figures{state};
    std::vector<qint64> builds;
    buildConditionRules(state, [](QWidget &editor) { return std::pair<QWidget *, QRect>(&editor, QRect(0, 0, 1300, 900)); },
                        builds);
    report(figures, "rules", builds);
}

// Where the editor shows its rules: in the canvas's place, the canvas
// hidden as the rules tab hides it.
void BM_CompositionConditionRulesInPlace(benchmark::State &state)
{
    BenchFigures figures{state};
    std::vector<qint64> builds;
    buildConditionRules(state, [](QWidget &editor) {
        auto *canvas = editor.findChild<CompositionCanvasView *>();
        canvas->hide();
        benchTurn();
        return std::pair<QWidget *, QRect>(canvas->parentWidget(), canvas->geometry());
    }, builds);
    report(figures, "rules_in_place", builds);
}

BENCHMARK(BM_CompositionPropertyPanel)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompositionConditionRules)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompositionConditionRulesInPlace)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
