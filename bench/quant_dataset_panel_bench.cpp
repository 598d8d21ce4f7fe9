// The data-management panel on a full store: a rebuild of the shown panel
// over 1,000 datasets (the store's maximum), timed on the UI thread from
// the change notice to the refreshed table, beside the peer that fills a
// QStandardItemModel under a QTableView with the same nine columns and
// rows; and the rebuild over a new listing of the same store (the rows
// made afresh). Then the UI thread's longest event-loop turn while a
// 200,000-bar CSV is imported under the shown panel, up to the frame that
// shows the new row: the job runs on its worker and the repository's
// notices coalesce into one refresh per frame.
// Counters: rebuild_ms (mean), rebuild_worst1pct_ms; relist_ms,
// relist_worst_ms; peer_ms, peer_worst1pct_ms; longest_turn_ms (worst of
// the iterations), the import's notices and the rows shown after it.
// Beside each wall-clock figure, the same span in the UI thread's own CPU
// time (*_cpu_ms), which other processes on a loaded machine do not
// inflate as much (on the shared machine's virtual CPUs that clock moves in
// steps of a few milliseconds, so a single turn's CPU figure is coarse).
//
// Note (Release, load average 13 to 18 on the shared 8-core machine): a
// rebuild over the 1,000 datasets first took 13.1 ms (CPU 12.8 ms), worst
// 1% 26 ms: each rebuild copied the listing through canonical JSON and
// made every row afresh. Now a rebuild whose listing, runs and selection
// are unchanged (a tick, a job's notice) reuses its rows and leaves an
// unchanged model alone: 0.23 to 0.27 ms, worst 1% 1.1 to 2.6 ms; one over
// a new listing makes the rows in 2.3 ms (worst 3.6 to 4.5 ms); the peer
// took 5.6 to 8.7 ms. The import's longest turn, the worst of three, was
// 20.7 to 122 ms of wall time and 7.7 to 13.2 ms of CPU: the wall figure
// is the load's (the longest turns show no hot spot of the program's own,
// and the thread's time then goes to the hypervisor's interrupt handling
// while the worker maps and frees its buffers). The rows counter used to read 0: it was read when
// the import's call returned, before the frame its notice waits for.
// The store was once filled by 1,000 import jobs, which did not end in 15
// minutes in a debug build: each job lists the store twice and re-reads
// every file written in the last two seconds.

#include "app/quant/adapters/quant_dataset_files.h"
#include "app/quant/adapters/quant_dataset_layout.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/presentation/controllers/csv_import_specification.h"
#include "app/quant/presentation/controllers/quant_dataset_store_service.h"
#include "app/quant/presentation/controllers/quant_market_dataset.h"
#include "app/quant/presentation/controllers/quant_dataset_texts.h"
#include "app/quant/presentation/quant_dataset_panel.h"
#include "app/quant/presentation/quant_dataset_table.h"
#include "app/utils/clock/clock.h"
#include "app/utils/clock/virtual_clock.h"

#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

using namespace tavrin;

QByteArray barsCsv(const QString &instrument, int count, int priceCents)
{
    QByteArray text = "instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n";
    text.reserve(qsizetype(count) * 96);
    const QDateTime first(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QByteArray price = QByteArray::number(priceCents / 100) + '.' +
                             QByteArray::number(priceCents % 100).rightJustified(2, '0');
    const QByteArray name = instrument.toUtf8();
    for (int n = 0; n < count; ++n) {
        const QDateTime open = first.addSecs(60LL * n);
        text += name + ",1m," + open.toString(Qt::ISODate).toLatin1() + ',' +
                open.addSecs(60).toString(Qt::ISODate).toLatin1() + ',' + price + ',' + price + ',' + price + ',' +
                price + ",1.5,true\n";
    }
    return text;
}

QString specificationFor(const QString &instrument, int count)
{
    const QDateTime first(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
    const JsonObject preview{{QStringLiteral("instrument_id"), instrument},
                             {QStringLiteral("timeframe"), "1m"},
                             {QStringLiteral("first_open"), first.toString(Qt::ISODate)},
                             {QStringLiteral("last_close"), first.addSecs(60LL * count).toString(Qt::ISODate)}};
    CsvImportFields fields;
    fields.quoteCurrency = QStringLiteral("USDT");
    fields.priceStep = QStringLiteral("0.01");
    fields.source = QStringLiteral("bench.csv");
    // Acquired when the last bar closed: an acquisition before the data
    // fails the import.
    return CsvImportSpecification::simple(preview, fields, first.addSecs(60LL * count));
}

// A store of 1,000 datasets, made once on this thread: each CSV checked
// by the import and its stored document written where the store keeps
// it, as an import job does. Not 1,000 import jobs: each of those lists
// the whole store twice, and a file counts as known by its identity only
// once it has been left alone for two seconds, so a store filled in one
// go re-reads every file it already has (about a million reads for the
// thousand). The panel's own first load then lists and verifies them all.
const QTemporaryDir &fullStore()
{
    static QTemporaryDir folder;
    static bool made = false;
    if (!made) {
        made = true;
        const QuantDatasetLayout layout(folder.filePath(QStringLiteral("datasets")));
        QuantDatasetFiles::ensureDirectory(layout.root());
        QuantDatasetFiles::ensureDirectory(layout.snapshots());
        const QuantCsvHistoricalDataProvider provider(QuantSchemaValidator(
            QuantCsvHistoricalDataProvider::historicalSchema(decodeQuantJson(quantHostSchemaJson()).asObject())));
        const JsonValue spec = decodeQuantJson(specificationFor(QStringLiteral("BENCH"), 3));
        for (int i = 0; i < 1000; ++i) {
            const QuantDatasetSnapshot snapshot = provider.importCsv(barsCsv(QStringLiteral("BENCH"), 3, 10000 + i), spec);
            QuantDatasetFiles::atomicWrite(layout.datasetFile(snapshot.id()), snapshot.storedUtf8());
        }
    }
    return folder;
}

bool pumpUntil(const std::function<bool()> &done, int limitMs = 600000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

double mean(const std::vector<double> &samples)
{
    double sum = 0;
    for (double value : samples)
        sum += value;
    return samples.empty() ? 0 : sum / double(samples.size());
}

double worstPercent(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const std::size_t at = std::min(samples.size() - 1, std::size_t(std::floor(double(samples.size()) * 0.99)));
    return samples[at];
}

void BM_DatasetPanelRebuild(benchmark::State &state)
{
    auto service = std::make_shared<QuantDatasetStoreService>(fullStore().filePath(QStringLiteral("datasets")));
    QuantDatasetPanel panel({.service = service});
    panel.resize(1280, 720);
    panel.show();
    if (!pumpUntil([&] { return service->datasets().loaded() && !service->datasets().busy(); })) {
        state.SkipWithError("the store did not load");
        return;
    }
    panel.refreshNow();
    if (panel.table()->rows().rowCount() != 1000) {
        state.SkipWithError("the table does not show the 1,000 datasets");
        return;
    }
    std::vector<double> rebuilds;
    std::vector<double> rebuildsCpu;
    std::vector<double> peers;
    const QString first = panel.table()->rows().rowAt(0).datasetId;
    QStandardItemModel model;
    QTableView peerView;
    peerView.setModel(&model);
    peerView.resize(1280, 720);
    peerView.show();
    bool ticked = false;
    for (auto _ : state) {
        ticked = !ticked;
        QElapsedTimer timer;
        const double cpuBefore = threadCpuMs();
        timer.start();
        panel.state().setTicked(first, ticked);
        panel.refreshNow();
        rebuilds.push_back(double(timer.nsecsElapsed()) / 1e6);
        rebuildsCpu.push_back(threadCpuMs() - cpuBefore);

        timer.restart();
        model.clear();
        model.setColumnCount(9);
        const std::vector<QuantMarketDataset> rows = panel.state().rows();
        for (const QuantMarketDataset &row : rows) {
            QList<QStandardItem *> cells;
            cells << new QStandardItem(ticked ? QStringLiteral("☑") : QStringLiteral("☐"))
                  << new QStandardItem(row.instrumentId) << new QStandardItem(row.source)
                  << new QStandardItem(row.timeframe) << new QStandardItem(row.firstDate + QStringLiteral(" 至 ") + row.lastDate)
                  << new QStandardItem(QuantDatasetTexts::formatBarCount(row.barCount)) << new QStandardItem(QStringLiteral("—"))
                  << new QStandardItem(row.statusText()) << new QStandardItem(QStringLiteral("查看 删除"));
            model.appendRow(cells);
        }
        peers.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }

    // A rebuild over a new listing of the same store: the rows are made
    // afresh from the items the load handed over. The frames wait on a
    // clock of their own, so the rebuild that the load's notice asked for
    // is the one timed here, not run inside the event loop.
    std::vector<double> relists;
    std::vector<double> relistsCpu;
    {
        VirtualClock frames;
        const Clock::Override held(frames);
        for (int round = 0; round < 20; ++round) {
            bool done = false;
            QCoro::Task<void> reload = [](QuantDatasetRepository &datasets, bool *ended) -> QCoro::Task<void> {
                co_await datasets.reload();
                *ended = true;
            }(service->datasets(), &done);
            if (!pumpUntil([&] { return done; })) {
                state.SkipWithError("the store did not list again");
                return;
            }
            QElapsedTimer timer;
            const double cpuBefore = threadCpuMs();
            timer.start();
            panel.refreshNow();
            relists.push_back(double(timer.nsecsElapsed()) / 1e6);
            relistsCpu.push_back(threadCpuMs() - cpuBefore);
        }
    }
    BenchFigures figures{state};
    state.counters["relist_ms"] = mean(relists);
    state.counters["relist_worst_ms"] = *std::max_element(relists.begin(), relists.end());
    state.counters["relist_cpu_ms"] = mean(relistsCpu);
    state.counters["rebuild_ms"] = mean(rebuilds);
    state.counters["rebuild_worst1pct_ms"] = worstPercent(rebuilds);
    state.counters["rebuild_cpu_ms"] = mean(rebuildsCpu);
    state.counters["rebuild_cpu_worst1pct_ms"] = worstPercent(rebuildsCpu);
    state.counters["peer_ms"] = mean(peers);
    state.counters["peer_worst1pct_ms"] = worstPercent(peers);
}
BENCHMARK(BM_DatasetPanelRebuild)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_DatasetImportFrames(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString csvPath = folder.filePath(QStringLiteral("big.csv"));
    {
        QFile file(csvPath);
        file.open(QIODevice::WriteOnly);
        file.write(barsCsv(QStringLiteral("BIG"), 200000, 10000));
    }
    const QString spec = specificationFor(QStringLiteral("BIG"), 200000);
    BenchFigures figures{state};
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir store;
        auto service = std::make_shared<QuantDatasetStoreService>(store.filePath(QStringLiteral("datasets")));
        QuantDatasetPanel panel({.service = service});
        panel.resize(1280, 720);
        panel.show();
        pumpUntil([&] { return service->datasets().loaded() && !service->datasets().busy(); });
        int refreshes = 0;
        QObject::connect(&service->datasets(), &QuantDatasetRepository::changed, &panel, [&] { ++refreshes; });
        state.ResumeTiming();

        bool ended = false;
        auto import = [](std::shared_ptr<QuantDatasetStoreService> owner, QString path, QString settings,
                         bool *done) -> QCoro::Task<void> {
            try {
                co_await owner->datasets().importFile(path, settings);
            } catch (...) {
            }
            *done = true;
        }(service, csvPath, spec, &ended);
        QCoro::Task<void> running = std::move(import);
        double longest = 0;
        double longestCpu = 0;
        QElapsedTimer turn;
        // Until the panel has shown the import's end: the notice of the
        // new listing is drawn at the next frame, which counts as well.
        while (!ended || panel.refreshPending()) {
            const double cpuBefore = threadCpuMs();
            turn.restart();
            QCoreApplication::processEvents();
            longest = std::max(longest, double(turn.nsecsElapsed()) / 1e6);
            longestCpu = std::max(longestCpu, threadCpuMs() - cpuBefore);
        }
        // The worst over the iterations, not the last one's.
        figures.worst("longest_turn_ms", longest);
        figures.worst("longest_turn_cpu_ms", longestCpu);
        state.counters["notices"] = refreshes;
        state.counters["rows"] = double(panel.table()->rows().rowCount());
    }
}
BENCHMARK(BM_DatasetImportFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
