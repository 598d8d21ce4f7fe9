// The all-positions section of the real terminal (the program's root
// window at 1920 x 1080, signed in as the demo user) over a book of 1,000
// open usdt positions served by the local back end. Profit frames, 1,000 a
// second paced on the wall clock, go the way received WebSocket messages
// go - the dispatch table, the order handler, the event bus - each the
// floating profit of the next position in turn, to every listener the
// product has (the hidden destinations' too). The UI thread's time is
// summed per 16 ms display frame of the wall clock; the position table's
// repaints are counted per display frame of the product's clock, the
// frames its views paint in (at most one is allowed). The notices the
// demo account is greeted with are closed first, as the trader closes
// them: their barrier covers the window, and a table under it draws no
// cell. Then a
// search typed into the section, one key at a time, over the 1,000 rows:
// each key is timed from its press to the table painted once (also in the
// UI thread's processor time), and, as the figure was first taken, with a
// paint forced after every key.

#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/wsHandle/order_handle.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_chrome.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_dashboard_state.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_dashboard.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_panels.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_table.h"
#include "app/modules/home/views/full_desktop_assets_positions/full_desktop_assets_positions_workspace.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/alerts/alert_dialog_frame.h"
#include "backend/server/backend_server.h"

#include "bench_demo_terminal.h"
#include "bench_quote_feed.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace tavrin;

constexpr int positionCount = 1000;
// The demo account holds two usdt positions of its own.
constexpr qint64 addedPositions = positionCount - 2;
constexpr int framesPerSecond = 1000;
constexpr qint64 runMs = 3000;

QString profitFrame(int i, const QString &orderId)
{
    return QStringLiteral(R"({"action":4,"msgType":4,"msgId":"p%1","content":{"orderId":"%2","floatProfit":"%3.%4"}})")
        .arg(i)
        .arg(orderId)
        .arg((i * 37) % 400 - 200)
        .arg(i % 100, 2, 10, QLatin1Char('0'));
}

// Counts the table viewport's paints by the display frame of the
// product's clock they fall in (the frames every view paints in).
class PaintFrames : public QObject {
public:
    std::vector<qint64> frames;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            frames.push_back(qint64(Clock::current().displayFrame()));
        return false;
    }

    // The most paints in one display frame.
    qint64 mostInOneFrame() const
    {
        qint64 most = 0;
        for (std::size_t i = 0, run = 0; i < frames.size(); ++i) {
            run = i > 0 && frames[i] == frames[i - 1] ? run + 1 : 1;
            most = std::max(most, qint64(run));
        }
        return most;
    }
};

double meanOf(const std::vector<double> &values)
{
    double sum = 0;
    for (const double value : values)
        sum += value;
    return values.empty() ? 0 : sum / double(values.size());
}

void BM_AllPositionsUnderProfitFrames(benchmark::State &state)
{
    QTemporaryDir dir;
    BackendSettings settings = BackendSettings::inProcess();
    settings.demoOpenPositions = addedPositions;
    BackendServer backend(settings);
    if (backend.listenOnLoopback() == 0) {
        state.SkipWithError("the back end did not start");
        return;
    }
    std::unique_ptr<TavrinDeskApp> window =
        bench::openSignedInTerminal(backend.origin(), backend.settings(), dir, "assets_positions_feed_bench");
    if (!window) {
        state.SkipWithError("the terminal did not open");
        return;
    }
    window->resize(1920, 1080);
    window->show();
    DependencyContainer::instance().find<AppNavigation>()->replaceAll(QStringLiteral("/home"));
    if (!bench::runFor(15000, [&] { return window->findChild<FullDesktopHomeView *>() != nullptr; })) {
        state.SkipWithError("the home page did not open");
        return;
    }
    window->findChild<FullDesktopHomeView *>()->selectDestination(QStringLiteral("assets"));
    FullDesktopAssetsDashboard *dashboard = nullptr;
    bench::runFor(15000, [&] { return (dashboard = window->findChild<FullDesktopAssetsDashboard *>()) != nullptr; });
    auto *tab = dashboard ? dashboard->sectionBar()->findChild<QAbstractButton *>(
                                FullDesktopAssetsDashboardState::positionsSection)
                          : nullptr;
    if (!tab) {
        state.SkipWithError("the assets destination has no all-positions section");
        return;
    }
    tab->click();
    FullDesktopAssetsPositionsWorkspace *section = nullptr;
    const auto loaded = [&] {
        section = window->findChild<FullDesktopAssetsPositionsWorkspace *>();
        return section && section->listPanel() && section->listPanel()->showsTable()
               && section->listPanel()->table()->rows().rowCount() == positionCount;
    };
    if (!bench::runFor(60000, loaded)) {
        state.SkipWithError("the section did not show the 1,000 positions");
        return;
    }
    // Closed one by one: a queue shows its next notice when one goes. Each
    // is closed from inside the event loop, as a click closes it, so that
    // its barrier is deleted (and the window repainted under it) then, not
    // at the first turn of the feed.
    const auto openNotice = [&]() -> AlertDialogFrame * {
        for (AlertDialogFrame *notice : window->findChildren<AlertDialogFrame *>()) {
            if (notice->isVisible())
                return notice;
        }
        return nullptr;
    };
    bench::runFor(1500);
    for (AlertDialogFrame *notice = openNotice(); notice; notice = openNotice()) {
        QTimer::singleShot(0, notice, &AlertDialogFrame::reject);
        bench::runFor(500);
    }
    AssetsPositionsTable *table = section->listPanel()->table();
    if (table->viewport()->visibleRegion().isEmpty()) {
        state.SkipWithError("the position table is covered");
        return;
    }

    QStringList ids;
    for (const OrderItemDTO &position : section->state().positions())
        ids << (position.orderId ? position.orderId->text() : QString());
    QList<QString> frames;
    for (int i = 0; i < framesPerSecond * runMs / 1000; ++i)
        frames.append(profitFrame(i, ids.at(i % ids.size())));
    const WsDispatchTable dispatch({{4, &orderHandle}});

    BenchFigures figures{state, {}};
    bool withinFrames = true;
    bool reached = true;
    for (auto _ : state) {
        PaintFrames paints;
        table->viewport()->installEventFilter(&paints);
        const PacedFeed feed{.framesPerSecond = framesPerSecond, .readEveryUs = 1000, .settleMs = 400};
        const PacedFeed::Result fed = feed.run(frames, dispatch);
        table->viewport()->removeEventFilter(&paints);
        const FrameSpread onWall = addUiFrameFigures(figures, fed).onWall;
        const qint64 mostPaints = paints.mostInOneFrame();
        figures.add("table_paints", double(paints.frames.size()));
        figures.worst("table_most_paints_per_display_frame", double(mostPaints));
        figures.add("feed_ms", double(fed.feedMs));
        withinFrames = withinFrames && mostPaints <= 1;
        // Also printed when the run fails, where the counters are not.
        std::fprintf(stderr,
                     "feed %lld ms, UI ms per 16 ms frame mean %.3f p99 %.3f max %.3f; table paints %zu, most %lld "
                     "in one display frame\n",
                     qint64(fed.feedMs), onWall.meanMs, onWall.p99Ms, onWall.maxMs, paints.frames.size(), mostPaints);
        // The last frame of each position is what its row shows.
        const QString lastId = ids.at((frames.size() - 1) % ids.size());
        reached = reached && section->state().liveProfit().contains(lastId);
    }

    // The search, typed key by key and then taken back. A key is timed to
    // its table painted once: the paint the key's own events bring, or, when
    // they bring none yet (the table waits for the next display frame), one
    // forced. The first form of this figure forced a paint after every key,
    // so a key whose events had painted the table paid for a second paint
    // the product never makes; it is still given, from the same keys.
    QLineEdit *search = section->listPanel()->search();
    std::vector<double> keys;
    std::vector<double> keysWithForcedPaint;
    // The same keys in the UI thread's own processor time: under load a
    // key's wall time also holds the time the thread waited for a core.
    std::vector<double> keysOnProcessor;
    PaintFrames keyPaints;
    table->viewport()->installEventFilter(&keyPaints);
    const auto timedKey = [&](int key, const QString &text) {
        const size_t paintedBefore = keyPaints.frames.size();
        const qint64 startCpuNs = threadCpuNs();
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(search, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(search, &release);
        QCoreApplication::processEvents();
        const bool painted = keyPaints.frames.size() != paintedBefore;
        if (!painted)
            table->viewport()->repaint();
        keys.push_back(double(timer.nsecsElapsed()) / 1e6);
        keysOnProcessor.push_back(double(threadCpuNs() - startCpuNs) / 1e6);
        if (painted)
            table->viewport()->repaint();
        keysWithForcedPaint.push_back(double(timer.nsecsElapsed()) / 1e6);
    };
    for (int round = 0; round < 20; ++round) {
        for (const QChar letter : QStringLiteral("ethusdt"))
            timedKey(Qt::Key_A + (letter.toUpper().unicode() - 'A'), QString(letter));
        for (int i = 0; i < 7; ++i)
            timedKey(Qt::Key_Backspace, QString());
    }
    table->viewport()->removeEventFilter(&keyPaints);
    if (!search->text().isEmpty() || table->rows().rowCount() != positionCount)
        reached = false;
    // Typed once, after the feed's iterations: not averaged over them.
    const auto report = [&](std::vector<double> times, const char *name, const char *label) {
        std::sort(times.begin(), times.end());
        const size_t worstFrom = times.size() - std::max<size_t>(1, times.size() / 100);
        const double worst = meanOf(std::vector<double>(times.begin() + qsizetype(worstFrom), times.end()));
        state.counters[std::string(name) + "_mean_ms"] = meanOf(times);
        state.counters[std::string(name) + "_worst1pct_ms"] = worst;
        state.counters[std::string(name) + "_max_ms"] = times.back();
        std::fprintf(stderr, "%s %zu: mean %.3f ms, worst 1 %% %.3f ms, max %.3f ms\n", label, times.size(),
                     meanOf(times), worst, times.back());
    };
    report(keys, "keystroke_painted_once", "search keys, painted once");
    report(keysOnProcessor, "keystroke_painted_once_cpu", "search keys, painted once, UI thread processor time");
    report(keysWithForcedPaint, "keystroke", "search keys, a paint forced after each (first form)");

    if (!reached)
        state.SkipWithError("a frame or the search did not reach the section");
    else if (!withinFrames)
        state.SkipWithError("the table painted more than once in a display frame");
    figures.finish();
}

BENCHMARK(BM_AllPositionsUnderProfitFrames)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
