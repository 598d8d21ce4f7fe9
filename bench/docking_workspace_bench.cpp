// The docking workspace on screen, in the trade workspace's shape (eight demo
// panels, splits as the built-in trade layout, software raster): one step of
// a panel drag over the workspace (zone, preview, repaint) and one step of a
// splitter drag (ratio commit, relayout, repaint). Goals: under 4 ms per drag
// step, under 8 ms per splitter step. Also the full-desktop home switching
// from the trade to the market workspace (page change, toolbar handed to the
// top bar, repaint), both destinations docking workspaces in their default
// layouts: goal under 16 ms per switch.

#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/widgets/workspace/dock_drag_strip.h"
#include "app/modules/home/widgets/workspace/docking_destination_body.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/modules/home/widgets/workspace/dock_splitter.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/utils/storage/key_value_store.h"

#include "qt_benchmark_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>

#include <memory>

namespace {

using namespace tavrin;

std::unique_ptr<FullDesktopDockingWorkspace> tradeWorkspace()
{
    const QStringList ids{QStringLiteral("market"), QStringLiteral("chart"),     QStringLiteral("book"),
                          QStringLiteral("trades"), QStringLiteral("order"),     QStringLiteral("positions"),
                          QStringLiteral("risk"),   QStringLiteral("news")};
    ContentRegistry registry;
    QList<PanelInstanceDefinition> instances;
    for (const QString &id : ids) {
        PanelContentDescriptor descriptor;
        descriptor.typeId = QStringLiteral("bench.") + id;
        descriptor.title = id;
        descriptor.minimumSize = {220, 160};
        descriptor.builder = [id](PanelBuildContext &, const PanelInstanceState &) -> QObject * {
            return new FullDesktopPanelContent({.title = id, .body = new QLabel(QStringLiteral("demo ") + id)});
        };
        instances.append({id, descriptor.typeId, JsonObject()});
        registry.registerDescriptor(std::move(descriptor));
    }
    FullDesktopDockingWorkspaceOptions options{
        {WorkspaceDefinition::desktop(QStringLiteral("tavrin-desk.trade"), instances,
                                      [] { return std::make_shared<PanelDockNode>(QStringLiteral("market")); }),
         std::move(registry), {}, std::make_shared<test::MemoryWorkspaceStore>()}};
    auto view = std::make_unique<FullDesktopDockingWorkspace>(std::move(options));
    view->resize(1200, 760);
    view->show();
    QCoreApplication::processEvents();
    return view;
}

void send(QWidget *target, QEvent::Type type, const QPoint &viewPoint, QWidget *view, Qt::MouseButtons buttons)
{
    const QPoint global = view->mapToGlobal(viewPoint);
    QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void BM_DragOverStep(benchmark::State &state)
{
    auto view = tradeWorkspace();
    QWidget *handle = view->frameOf(QStringLiteral("news"))->dragHandle();
    const QPoint start = handle->mapTo(view.get(), handle->rect().center());
    send(handle, QEvent::MouseButtonPress, start, view.get(), Qt::LeftButton);
    send(handle, QEvent::MouseMove, start - QPoint(30, 30), view.get(), Qt::LeftButton);
    // Between two panels, so every step moves the preview.
    const QPoint points[] = {QPoint(150, 200), QPoint(600, 250)};
    int step = 0;
    for (auto _ : state) {
        send(handle, QEvent::MouseMove, points[step++ % 2], view.get(), Qt::LeftButton);
        view->repaint();
    }
    send(handle, QEvent::MouseButtonRelease, start, view.get(), Qt::NoButton);
}
BENCHMARK(BM_DragOverStep)->Unit(benchmark::kMillisecond);

void BM_SplitterStep(benchmark::State &state)
{
    auto view = tradeWorkspace();
    auto *splitter = view->findChild<DockSplitter *>(QStringLiteral("dock-splitter-default-trade-2"));
    if (!splitter) {
        state.SkipWithError("no splitter");
        return;
    }
    const QPoint start = splitter->mapTo(view.get(), splitter->rect().center());
    send(splitter, QEvent::MouseButtonPress, start, view.get(), Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        send(splitter, QEvent::MouseMove, start + QPoint(step++ % 2 == 0 ? 3 : 0, 0), view.get(), Qt::LeftButton);
        view->repaint();
    }
    send(splitter, QEvent::MouseButtonRelease, start, view.get(), Qt::NoButton);
}
BENCHMARK(BM_SplitterStep)->Unit(benchmark::kMillisecond);

void BM_HomeSwitchTradeToMarket(benchmark::State &state)
{
    // The home reads the desktop text scale from the process's store.
    KeyTranslator::install();
    if (!KeyValueStore::hasDefaultContainer())
        QCoro::waitFor(KeyValueStore::openDefaultContainer(
            QDir::temp().filePath(QStringLiteral("docking-workspace-bench-store.json"))));
    FullDesktopHomeView home(DockingDestinationBody::withWorkspaces({}, std::make_shared<test::MemoryWorkspaceStore>()),
                             {});
    home.resize(1280, 800);
    home.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        home.selectDestination(QStringLiteral("trade"));
        QCoreApplication::processEvents();
        home.repaint();
        state.ResumeTiming();
        home.selectDestination(QStringLiteral("market"));
        // The toolbar follows after the frame.
        QCoreApplication::processEvents();
        home.repaint();
    }
}
BENCHMARK(BM_HomeSwitchTradeToMarket)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
