// The composition editor at the composition's size limit: 200 nodes (20
// bar sources, 60 EMAs, 60 crossings, 60 condition groups of 7) and 600
// wires, shown at 1920 x 1080. Three gestures of 300 display frames each
// (5 s at 60 moves a second): dragging one card by its header, panning
// the canvas and zooming it with the wheel. A frame is one move event and
// the event loop's turn that follows it, which paints; its figure is the
// UI thread's processor time. Then edits from press to updated views: a
// node removed, undone and redone on the canvas, and a keystroke in a
// parameter field, undone and redone. The run fails when a frame paints
// the canvas more than once.
// Counters: <gesture>_mean_ms, <gesture>_p99_ms (worst 1 %), <gesture>_max_ms,
// <gesture>_paints_per_frame; edit_*_ms, keystroke_*_ms.

#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_view.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"

#include "bench_time_windows.h"
#include "composition_bench_support.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace tavrin;

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Figures {
    std::vector<qint64> frames;
    int mostPaints = 0;
};



void mouse(QWidget *target, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void report(BenchFigures &figures, const std::string &name, const std::vector<qint64> &ns, int paints)
{
    const FrameSpread spread = FrameSpread::of(ns, ns.size());
    figures.worst(name + "_mean_ms", spread.meanMs);
    figures.worst(name + "_p99_ms", spread.p99Ms);
    figures.worst(name + "_max_ms", spread.maxMs);
    figures.worst(name + "_paints_per_frame", paints);
}

void BM_CompositionCanvas(benchmark::State &state)
{
    BenchFigures figures{state};
    bool onePaint = true;
    for (auto _ : state) {
        VisualStrategyDocument draft;
        draft.createComposition(false);
        buildBenchGraph(*draft.composition());
        auto editor = openBenchEditor(draft, QStringLiteral("可视化"));
        CompositionCanvasView *canvas = editor->visualSection()->canvasView();
        editor->canvas().setTransform(QTransform());
        benchTurn();
        PaintCounter counter;
        canvas->installEventFilter(&counter);

        const auto gesture = [&](const std::string &name, const std::function<void(int)> &step) {
            std::vector<qint64> ns;
            int most = 0;
            for (int i = 0; i < 300; ++i) {
                counter.paints = 0;
                ns.push_back(benchFrame([&] { step(i); }));
                most = std::max(most, counter.paints);
            }
            onePaint = onePaint && most <= 1;
            report(figures, name, ns, most);
        };

        // The card of the first node, dragged by its header.
        const CompositionNode &first = draft.composition()->nodes().first();
        const QPointF header = editor->canvas().viewPoint(QPointF(first.position.x + 60, first.position.y + 18));
        mouse(canvas, QEvent::MouseButtonPress, header, Qt::LeftButton);
        gesture("drag", [&](int i) {
            mouse(canvas, QEvent::MouseMove, header + QPointF(4 + i * 2, 4 + (i % 40)), Qt::LeftButton);
        });
        mouse(canvas, QEvent::MouseButtonRelease, header + QPointF(600, 40), Qt::NoButton);
        benchTurn();

        // Panning from an empty spot below the graph.
        QPointF empty(canvas->width() - 20, canvas->height() - 20);
        mouse(canvas, QEvent::MouseButtonPress, empty, Qt::LeftButton);
        gesture("pan", [&](int i) {
            mouse(canvas, QEvent::MouseMove, empty - QPointF(4 + i * 3, 4 + (i % 30) * 2), Qt::LeftButton);
        });
        mouse(canvas, QEvent::MouseButtonRelease, empty, Qt::NoButton);
        benchTurn();

        gesture("zoom", [&](int i) {
            const QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
            QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, (i / 20) % 2 == 0 ? 40 : -40),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(canvas, &wheel);
        });

        // Edits from press to updated views.
        std::vector<qint64> edits;
        StrategyComposition &composition = *draft.composition();
        for (int i = 0; i < 20; ++i) {
            CompositionNodeEditing::select(composition, CompositionNodeId(composition.nodes().at(i).id));
            benchTurn();
            // At the limit a duplicate is refused, so the edit removes the node.
            const QString id = composition.nodes().at(i).id;
            edits.push_back(benchFrame([&] {
                editor->controller().act([&] { CompositionNodeEditing::remove(composition, CompositionNodeId(id)); });
            }));
            edits.push_back(benchFrame([&] { editor->controller().undo(); }));
            edits.push_back(benchFrame([&] { editor->controller().redo(); }));
            edits.push_back(benchFrame([&] { editor->controller().undo(); }));
        }
        if (composition.nodes().size() != 200 || composition.parameters().size() != 1)
            state.SkipWithError("an edit was refused or undone too far");
        report(figures, "edit", edits, 0);
        editor.reset();

        auto parameters = openBenchEditor(draft, QStringLiteral("指标设置"));
        auto *field = parameters->findChild<QLineEdit *>(QStringLiteral("composition-field-parameter_1-default"));
        std::vector<qint64> keys;
        if (field) {
            field->setFocus();
            for (int i = 0; i < 20; ++i) {
                keys.push_back(benchFrame([&] {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
                    QApplication::sendEvent(field, &press);
                }));
                keys.push_back(benchFrame([&] { parameters->controller().undo(); }));
                keys.push_back(benchFrame([&] { parameters->controller().redo(); }));
            }
        }
        if (keys.empty())
            state.SkipWithError("no parameter field");
        report(figures, "keystroke", keys, 0);
    }
    if (!onePaint)
        state.SkipWithError("a frame painted the canvas more than once");
}

BENCHMARK(BM_CompositionCanvas)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
