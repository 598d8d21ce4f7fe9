// The visual strategy editor on a legacy draft at the project file's
// limits: 200 nodes spread over the scene and 1,000 wires, shown at
// 1920 x 1080. Two gestures of 300 display frames each: dragging one card
// (with its wires) and zooming with the wheel about the pointer. A frame is
// one event and the event loop's turn that follows it, which updates the
// views and paints; its figure is the UI thread's processor time.
// Counters: <gesture>_mean_ms, <gesture>_p99_ms (worst 1 %), <gesture>_max_ms,
// <gesture>_layer_paints (how often ground, grid and wires were painted
// again during the gesture), zoom_settle_ms (the frame after the wheel
// stops, which paints the cards and wires again at the new scale).

#include "app/modules/home/widgets/quant/visual_strategy/quant_visual_strategy_editor.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_canvas.h"

#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace tavrin;

// 200 nodes of every kind in a 20 by 10 grid over the scene and 1,000
// wires between them (the stored form checks their shape, not the kinds).
JsonObject draftAtTheLimits()
{
    JsonArray nodes;
    for (int i = 0; i < 200; ++i) {
        const auto kind = VisualNodeKind(i % 10);
        nodes.append(JsonObject{{QStringLiteral("id"), QStringLiteral("n-%1").arg(i)},
                                {QStringLiteral("kind"), visualNodeKindName(kind)},
                                {QStringLiteral("x"), JsonNumber::fromDouble(10 + (i % 20) * 61.5)},
                                {QStringLiteral("y"), JsonNumber::fromDouble(10 + (i / 20) * 71.0)},
                                {QStringLiteral("parameters"), VisualStrategyNode::defaults(kind)}});
    }
    JsonArray edges;
    for (int i = 0; i < 1000; ++i)
        edges.append(JsonObject{{QStringLiteral("from"), QStringLiteral("n-%1").arg(i % 200)},
                                {QStringLiteral("to"), QStringLiteral("n-%1").arg((i * 37 + 11) % 200)}});
    return JsonObject{{QStringLiteral("schemaVersion"), 1},
                      {QStringLiteral("name"), QStringLiteral("限额草稿")},
                      {QStringLiteral("selectedId"), QStringLiteral("n-0")},
                      {QStringLiteral("nodes"), nodes},
                      {QStringLiteral("edges"), edges}};
}

void turn()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

qint64 frame(const std::function<void()> &event)
{
    const qint64 start = threadCpuNs();
    event();
    turn();
    return threadCpuNs() - start;
}

void mouse(QWidget *target, QEvent::Type type, QPointF global, Qt::MouseButtons buttons)
{
    const QPointF at = target->mapFromGlobal(global);
    QMouseEvent event(type, at, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void report(BenchFigures &figures, const std::string &name, const std::vector<qint64> &ns, int layerPaints)
{
    const FrameSpread spread = FrameSpread::of(ns, ns.size());
    figures.worst(name + "_mean_ms", spread.meanMs);
    figures.worst(name + "_p99_ms", spread.p99Ms);
    figures.worst(name + "_max_ms", spread.maxMs);
    figures.worst(name + "_layer_paints", layerPaints);
}

void BM_VisualStrategyEditor(benchmark::State &state)
{
    BenchFigures figures{state};
    for (auto _ : state) {
        VisualStrategyDocument draft{JsonValue(draftAtTheLimits())};
        if (draft.nodes().size() != 200 || draft.edges().size() != 1000) {
            state.SkipWithError("the draft did not load");
            return;
        }
        QuantVisualStrategyEditor editor(draft, [](JsonObject) -> QCoro::Task<void> { co_return; });
        editor.resize(1920, 1080);
        editor.show();
        // The first fit paints the cards again at its scale, a few a turn:
        // the gestures start once they all have.
        for (int i = 0; i < 40; ++i)
            turn();
        VisualStrategyCanvas *canvas = editor.canvas();

        // A card in the middle of the graph, dragged by its body.
        const QString id = QStringLiteral("n-105");
        QWidget *card = canvas->card(id);
        if (!card) {
            state.SkipWithError("no card");
            return;
        }
        const QPointF grab = card->mapToGlobal(QPointF(card->width() / 2.0, card->height() * 0.7));
        mouse(card, QEvent::MouseButtonPress, grab, Qt::LeftButton);
        std::vector<qint64> drag;
        const int before = canvas->layerPaints();
        for (int i = 0; i < 300; ++i) {
            const QPointF to = grab + QPointF(4 + (i % 100) * 2, 4 + (i % 40));
            drag.push_back(frame([&] { mouse(card, QEvent::MouseMove, to, Qt::LeftButton); }));
        }
        const int dragLayers = canvas->layerPaints() - before;
        mouse(card, QEvent::MouseButtonRelease, grab, Qt::NoButton);
        turn();
        report(figures, "drag", drag, dragLayers);

        std::vector<qint64> zoom;
        const int beforeZoom = canvas->layerPaints();
        for (int i = 0; i < 300; ++i) {
            const QPointF at(canvas->width() * 0.4, canvas->height() * 0.6);
            zoom.push_back(frame([&] {
                QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, (i / 20) % 2 == 0 ? 120 : -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(canvas, &wheel);
            }));
        }
        report(figures, "zoom", zoom, canvas->layerPaints() - beforeZoom);
        // The frame after the wheel stops, which paints everything at the new scale.
        const double settle = double(frame([&] { canvas->settleZoom(); })) / 1e6;
        figures.worst("zoom_settle_ms", settle);
    }
}

BENCHMARK(BM_VisualStrategyEditor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
