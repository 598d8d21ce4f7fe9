// The data-management panel while a broker download of 200,000 one-minute
// bars runs under it: the real terminal signed in as the demo user, the
// local back end served from a child process as a remote server would be,
// the download paged 1,000 candles a request through the product's broker
// reader, its CSV imported by the store's job on its worker, all started as
// the panel's own import dialog starts it. Timed: every turn of the UI
// thread's event loop from the start of the download to the frame that
// shows the new row.
// Counters: longest_turn_ms and longest_turn_cpu_ms (the worst of the
// iterations), turns_over_16ms, work_turn_mean_ms and work_turn_p99_ms (over
// the turns that did work, at least 0.1 ms), seconds (the whole download and
// import), rows (datasets shown after it), bars (of the stored dataset), and
// first_longest_turn_ms (the session's first download, untimed by the
// iterations: it loads the fonts of the panel's job texts).
// The goal: no UI frame over 16 ms during a broker download.
//
// Note (Release, quiet machine): the longest turn was 517 ms (the 200,000
// CSV rows written on the UI thread), then 36 ms (each candle's time
// converted to local time through the C library, which reads the zone file
// each time), then 31 to 39 ms (the candle table's two million small
// blocks, freed on the worker, merged by the UI thread's allocator at its
// next large allocation). Now 20 to 23 ms, once in three downloads (a
// clock timer's callback); the session's first download 10 to 12 ms.
//
// Later (a shared machine under a load of 24 to 33; TAVRIN_EVENT_CENSUS=8
// prints every UI event over 8 ms of the thread's processor time): no
// clock timer or frame callback of the download took over 8 ms; the
// events over it were the answers of the candle pages (queued calls to
// the network reply: the page's JSON decoded, its thousand candles read
// into models, then checked and written as CSV lines into the table),
// 8 to 34 ms each, some twenty a download. The table's part (about half
// of the UI thread's work in a sampling profile) now runs on a worker:
// page answers over 8 ms fell to a few a download; the mean working turn
// from 1.6-2.2 ms to 1.3-1.5 ms, its 99th percentile from 9.2-12.3 ms to
// 8.9-10.1 ms. The longest turn stays above 16 ms on the loaded machine
// (processor taken by other processes); the JSON decoding and the models
// of a page, 3 to 10 ms, stay on the UI thread in the API client.
//
// Later (the census marks each download's start and end; loads 13 to 29):
// three sessions of three downloads at a load of 13 to 14: longest turn
// 28.5, 145 and 28.2 ms of wall time, 15.4, 13.3 and 102.9 ms of the
// thread's processor time (the last above its session's longest wall
// time, so a fault of this machine's thread clock: no census run showed
// such a turn); 3, 10 and 6 turns over 16 ms; the mean working turn 1.0
// to 1.3 ms, its 99th percentile 8.3 to 9.3 ms. With the census at a load
// of 26 to 29: 99.9 ms of wall time, 20.9 of processor time; the mean 1.9
// ms, the 99th percentile 16.4 ms.
// Within the timed downloads no clock timer's callback took over 12 ms of
// processor time; the events over it were page answers (13 to 24 ms). The
// clock timer's callback over 16 ms (60 to 100 ms) is the session's first
// download's last frame beat: the panel's refresh shows the table page
// for the first time (its first layout and text shaping, and the desktop
// texts' template tables built on their first use), reported as
// first_longest_turn_ms; a sampling profile of it shows nothing of the
// download itself.
//
// Later (loads 7 to 11): a call-graph profile named that turn: the
// terminal's start page leaving for the home page 3.3 s after it opens
// (55 to 83 ms), followed by a home page answer of 23 to 34 ms. It fell in
// whichever download ran then, a timed one when the first was quick. The
// bench now starts its downloads once the home page has settled, and
// prepares the desktop texts at its start as the terminal's process does.
// The page answers (their JSON and the thousand candle models, about half
// of the UI thread's work of a download) are now decoded on a worker
// before the HTTP client's interceptors see them. Three interleaved runs
// against the old code under the same bench: the mean working turn 0.16 to
// 0.17 ms (old 0.64 to 0.68), its 99th percentile 0.39 to 0.84 ms (old 1.9
// to 2.2), the longest turn 6.1 to 9.4 ms (old 4.9 to 9.1), no turn over
// 16 ms in either. Three more at loads 13 to 16: the mean 0.16 to 0.21 ms
// (old 0.62 to 0.71), the 99th percentile 0.37 to 2.1 ms (old 2.0 to 4.3),
// the longest turn 8.1 to 11.0 ms (old 3.9 to 6.7), the first download's
// 7.1 to 14.5 ms (old 7.4 to 14.4), none over 16 ms. The longest turns are
// no longer the download's: the census over 3 ms shows only the panel's
// own layout and paint when a job starts or ends (3 to 9 ms), the same in
// the old code.

#include "bench_demo_terminal.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/adapters/broker/quant_broker_market_data.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_dataset_store_service.h"
#include "app/quant/presentation/quant_dataset_panel.h"
#include "app/quant/presentation/quant_dataset_table.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/network/direct_desktop_http_overrides.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace tavrin;

constexpr int kBars = 200000;
constexpr qint64 kMinuteMs = 60 * 1000;
// A turn of the event loop at least this long did some work.
constexpr double kWorkTurnMs = 0.1;
// From the home page's arrival to the first download.
constexpr int kHomeSettlesMs = 3000;

// BTCUSDT one-minute bars: the last kBars whole minutes before now.
QuantBrokerImportRequest lastBars()
{
    const qint64 end = QDateTime::currentMSecsSinceEpoch() / kMinuteMs * kMinuteMs - kMinuteMs;
    return QuantBrokerImportRequest{
        .market = {2, QStringLiteral("crypto"), QStringLiteral("电子货币")},
        .instrumentId = QStringLiteral("BTCUSDT"),
        .timeframe = QStringLiteral("1m"),
        .quoteCurrency = QStringLiteral("USDT"),
        .simulatedPriceStep = QStringLiteral("0.5"),
        .simulatedQuantityStep = QStringLiteral("0.001"),
        .start = QDateTime::fromMSecsSinceEpoch(end - kBars * kMinuteMs, QTimeZone::utc()),
        .end = QDateTime::fromMSecsSinceEpoch(end, QTimeZone::utc()),
    };
}

// What the panel's import dialog hands the store for a broker choice.
QuantDatasetRepository::BrokerFetch fetchOf(std::shared_ptr<const QuantBrokerMarketData> reader,
                                            QuantBrokerImportRequest request)
{
    return [reader, request](std::function<bool()> stop) -> QCoro::Task<QuantDatasetJobInput> {
        return [](std::shared_ptr<const QuantBrokerMarketData> from, QuantBrokerImportRequest wanted,
                  std::function<bool()> stopped) -> QCoro::Task<QuantDatasetJobInput> {
            const QuantBrokerDownload download = co_await from->download(wanted, stopped);
            co_return QuantDatasetJobInput{JsonObject{{QStringLiteral("spec"), download.spec}}, download.bytes};
        }(reader, request, std::move(stop));
    };
}

// One download into a fresh store under a fresh panel, timed turn by turn.
struct DownloadTurns {
    bool failed = false;
    double longestMs = 0;
    double longestCpuMs = 0;
    double seconds = 0;
    std::vector<double> turnsMs;
    qint64 rows = 0;
    qint64 bars = 0;
};

DownloadTurns downloadOnce(const std::shared_ptr<QuantBrokerMarketData> &reader)
{
    QTemporaryDir store;
    auto service = std::make_shared<QuantDatasetStoreService>(store.filePath(QStringLiteral("datasets")));
    QuantDatasetPanel panel({.service = service, .broker = reader});
    panel.resize(1280, 720);
    panel.show();
    bench::runFor(60000, [&] { return service->datasets().loaded() && !service->datasets().busy(); });

    DownloadTurns out;
    bool ended = false;
    // The census names the events of each download apart from those of
    // the sign-in and the panel's set-up.
    const bool census = qEnvironmentVariableIsSet("TAVRIN_EVENT_CENSUS");
    if (census)
        fprintf(stderr, "download starts\n");
    QCoro::Task<void> running = [](std::shared_ptr<QuantDatasetStoreService> owner,
                                   QuantDatasetRepository::BrokerFetch fetch, bool *done,
                                   bool *broke) -> QCoro::Task<void> {
        try {
            co_await owner->datasets().importFromBroker(std::move(fetch));
        } catch (...) {
            *broke = true;
        }
        *done = true;
    }(service, fetchOf(reader, lastBars()), &ended, &out.failed);
    QElapsedTimer whole;
    whole.start();
    QElapsedTimer turn;
    // Until the panel has shown the download's end: the notice of the new
    // listing is drawn at the next frame, which counts as well.
    while (!ended || panel.refreshPending()) {
        const double cpuBefore = threadCpuMs();
        turn.restart();
        QCoreApplication::processEvents();
        const double ms = double(turn.nsecsElapsed()) / 1e6;
        // The loop spins between answers; only turns that did work count.
        if (ms >= kWorkTurnMs)
            out.turnsMs.push_back(ms);
        out.longestMs = std::max(out.longestMs, ms);
        out.longestCpuMs = std::max(out.longestCpuMs, threadCpuMs() - cpuBefore);
    }
    out.seconds = double(whole.nsecsElapsed()) / 1e9;
    if (census)
        fprintf(stderr, "download ends\n");
    QuantDatasetListModel &rows = panel.table()->rows();
    out.rows = rows.rowCount();
    out.bars = rows.rowCount() == 0 ? 0 : rows.rowAt(0).barCount;
    return out;
}

void BM_BrokerDownloadFrames(benchmark::State &state)
{
    const bench::BackendProcess backend(2);
    if (!backend.listening()) {
        state.SkipWithError("the back end did not start");
        return;
    }
    QTemporaryDir dir;
    std::unique_ptr<TavrinDeskApp> terminal =
        bench::openSignedInTerminal(backend.origin(), backend.settings(), dir, "quant_broker_download_bench");
    if (!terminal) {
        state.SkipWithError("the terminal did not sign in");
        return;
    }
    // The terminal leaves its start page for the home page a few seconds
    // after it opens, and builds the home page and its first answers in a
    // few long turns. A trader downloads from the home page, after that:
    // the downloads start once the home page has had the time a trader
    // takes to open the data workspace.
    const auto navigation = DependencyContainer::instance().find<AppNavigation>();
    if (!bench::runFor(60000, [&] { return navigation->currentRouteName() == QStringLiteral("/home"); })) {
        state.SkipWithError("the terminal did not reach its home page");
        return;
    }
    bench::runFor(kHomeSettlesMs);
    const auto reader = std::make_shared<QuantBrokerMarketData>(DependencyContainer::instance().find<ApiProvider>());
    // The session's first download loads the fonts of the panel's job texts
    // and warms the allocator: reported on its own, as a trader meets it
    // once a session.
    const DownloadTurns first = downloadOnce(reader);
    if (first.failed) {
        state.SkipWithError("the download failed");
        return;
    }
    state.counters["first_longest_turn_ms"] = first.longestMs;
    BenchFigures figures{state};
    std::vector<double> turns;
    for (auto _ : state) {
        const DownloadTurns run = downloadOnce(reader);
        if (run.failed) {
            state.SkipWithError("the download failed");
            return;
        }
        figures.worst("longest_turn_ms", run.longestMs);
        figures.worst("longest_turn_cpu_ms", run.longestCpuMs);
        figures.add("seconds", run.seconds);
        turns.insert(turns.end(), run.turnsMs.begin(), run.turnsMs.end());
        state.counters["rows"] = double(run.rows);
        state.counters["bars"] = double(run.bars);
    }
    std::sort(turns.begin(), turns.end());
    double sum = 0;
    for (double ms : turns)
        sum += ms;
    state.counters["work_turns"] = double(turns.size());
    state.counters["turns_over_16ms"] = double(turns.end() - std::upper_bound(turns.begin(), turns.end(), 16.0));
    state.counters["work_turn_mean_ms"] = turns.empty() ? 0 : sum / double(turns.size());
    state.counters["work_turn_p99_ms"] = turns.empty() ? 0 : turns[std::min(turns.size() - 1, turns.size() * 99 / 100)];
    figures.finish();
    terminal.reset();
    DependencyContainer::instance().reset();
}
BENCHMARK(BM_BrokerDownloadFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Every event the UI thread handles, timed by the thread's CPU, when
// TAVRIN_EVENT_CENSUS names a threshold in milliseconds: each delivery
// over it is printed with its receiver and the event's type.
class CensusApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        static const double threshold = qEnvironmentVariable("TAVRIN_EVENT_CENSUS").toDouble();
        if (threshold <= 0 || depth_ > 0)
            return QApplication::notify(receiver, event);
        ++depth_;
        const double before = tavrin::threadCpuMs();
        const int type = int(event->type());
        const QByteArray name(receiver->metaObject()->className());
        const QByteArray parent(receiver->parent() ? receiver->parent()->metaObject()->className() : "");
        const QString objectName = receiver->objectName();
        const bool handled = QApplication::notify(receiver, event);
        const double ms = tavrin::threadCpuMs() - before;
        --depth_;
        if (ms > threshold)
            fprintf(stderr, "event %.1f ms cpu: type %d to %s '%s' (in %s)\n", ms, type, name.constData(),
                    qPrintable(objectName), parent.constData());
        return handled;
    }

private:
    int depth_ = 0;
};

int main(int argc, char **argv)
{
    if (const std::optional<int> served = bench::BackendProcess::serveIfAsked(argc, argv))
        return *served;
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-trader-download-bench"));
    DirectDesktopHttpOverrides::install();
    // As the terminal's process start does, before its first window.
    tavrin::prepareDesktopTextInBackground();
    return tavrin::runQtBenchmarks<CensusApplication>(argc, argv);
}
