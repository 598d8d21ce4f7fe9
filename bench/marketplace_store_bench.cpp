// The marketplace store on the UI thread. A loopback server on a thread of
// its own serves canned answers; the store runs on this (UI) thread:
//  - a catalogue page of 50 listings, each with a 160 KiB cover and a
//    256 KiB backtest record (an answer of about 23 MB, near the 24 MiB
//    cap), received and applied by refresh(): the UI thread's processor
//    time for the whole refresh (page_ui_cpu), with nothing else running
//    on that thread. The first refreshes run on memory fresh from the
//    system, later ones mostly on reused memory: the worst 1% is the
//    first, cold, refresh;
//  - the same refreshes watched by a 1 ms heartbeat timer on the UI
//    thread: the longest the thread went without serving it (longest_busy,
//    in wall and in processor time): no frame may be stalled over 16 ms.
//    The heartbeat's own ticks cost the thread processor time, which is
//    why the page's processor time is taken in runs of its own;
//  - prepareAcquisition of a release whose project file is just under
//    8 MiB: the wall time from the call to the verified result (grant,
//    package download, hash and decode on a worker) and its UI processor
//    time, then the same under the heartbeat for the longest stall.
// Counters: mean, median and worst 1%, in milliseconds.

#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/quant/persistence/quant_encoding.h"

#include "bench_draft_at_limit.h"
#include "bench_time_windows.h"
#include "qt_benchmark_main.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace tavrin;

// Answers each request with the canned answer of its path, on its own
// thread, so that serving costs the UI thread nothing.
class CannedServer : public QObject {
public:
    using Answers = std::function<QByteArray(const QByteArray &target)>;

    explicit CannedServer(Answers answers) : answers_(std::move(answers))
    {
        moveToThread(&thread_);
        server_.moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(this, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }
    ~CannedServer() override
    {
        QMetaObject::invokeMethod(this, [this] { server_.close(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    quint16 port() const { return port_; }

private:
    void listen()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        port_ = server_.serverPort();
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                socket->setParent(nullptr);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    void serve(QTcpSocket *socket)
    {
        QByteArray &pending = buffers_[socket];
        pending += socket->readAll();
        const qsizetype headEnd = pending.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = pending.left(headEnd);
        qsizetype length = 0;
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (pending.size() < headEnd + 4 + length)
            return;
        const QByteArray target = head.split(' ').value(1);
        pending.remove(0, headEnd + 4 + length);
        const QByteArray body = answers_(target);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n");
        socket->write(body);
    }

    Answers answers_;
    QThread thread_;
    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> buffers_;
    quint16 port_ = 0;
};

QByteArray envelope(const JsonValue &data)
{
    return Json::compact(JsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("data"), data}});
}

// A backtest record of about 256 KiB: 512 equity points, 200 fills and
// the metrics, padded with notes.
JsonObject backtestRecord(int seed)
{
    JsonArray equity, fills;
    for (int i = 0; i < 512; ++i)
        equity.append(JsonObject{{QStringLiteral("t"), qint64(1704067200000) + i * 60000},
                                 {QStringLiteral("equity"), QStringLiteral("%1.25").arg(100000 + i * seed % 977)}});
    for (int i = 0; i < 200; ++i)
        fills.append(JsonObject{{QStringLiteral("side"), i % 2 ? "sell" : "buy"}, {QStringLiteral("price"), QStringLiteral("%1.5").arg(30000 + i)}});
    JsonObject record{{QStringLiteral("schemaVersion"), 1}, {QStringLiteral("equity"), equity}, {QStringLiteral("fills"), fills}};
    record.insert(QStringLiteral("notes"), QString(262144 - 200 - Json::compact(record).size(), QLatin1Char('n')));
    return record;
}

QByteArray cataloguePage()
{
    const QString cover = QString::fromLatin1(QByteArray(160 * 1024, '\x7f').toBase64());
    JsonArray items;
    for (int i = 0; i < 50; ++i) {
        JsonObject fields{{QStringLiteral("title"), QStringLiteral("Listing %1").arg(i)},
                          {QStringLiteral("summary"), QStringLiteral("趋势跟随；第 %1 号").arg(i)},
                          {QStringLiteral("coverBase64"), cover},
                          {QStringLiteral("backtest"), backtestRecord(i + 1)}};
        JsonArray releases{JsonObject{{QStringLiteral("modelId"), QStringLiteral("m%1").arg(i)},
                                      {QStringLiteral("version"), 1},
                                      {QStringLiteral("sha256"), QString(64, QLatin1Char('a'))},
                                      {QStringLiteral("kind"), "VISUAL"},
                                      {QStringLiteral("fields"), fields},
                                      {QStringLiteral("createdAt"), "2024-02-01T08:00:00.000Z"}}};
        items.append(JsonObject{{QStringLiteral("id"), QStringLiteral("m%1").arg(i)},
                                {QStringLiteral("authorId"), QStringLiteral("a%1").arg(i % 7)},
                                {QStringLiteral("authorName"), QStringLiteral("Author %1").arg(i % 7)},
                                {QStringLiteral("status"), "PUBLISHED"},
                                {QStringLiteral("releases"), releases},
                                {QStringLiteral("installs"), i}});
    }
    return envelope(JsonObject{{QStringLiteral("items"), items}, {QStringLiteral("hasMore"), true}});
}

struct Samples {
    std::vector<double> values;
    void report(benchmark::State &state, const std::string &name)
    {
        std::sort(values.begin(), values.end());
        double sum = 0;
        for (double value : values)
            sum += value;
        state.counters[name + "_ms"] = sum / double(values.size());
        state.counters[name + "_median_ms"] = values[values.size() / 2];
        state.counters[name + "_worst1pct_ms"] = values[std::min(values.size() - 1, std::size_t(double(values.size()) * 0.99))];
    }
};

// The longest the UI thread went without serving a 1 ms heartbeat timer:
// the worst stall of its event loop, in wall time and in the thread's
// processor time over that gap (which leaves out time the thread spent
// preempted by others on a loaded machine).
class BusyWatch {
public:
    BusyWatch()
    {
        heartbeat_.setTimerType(Qt::PreciseTimer);
        heartbeat_.setInterval(1);
        QObject::connect(&heartbeat_, &QTimer::timeout, [this] { tick(); });
        lastCpuNs_ = threadCpuNs();
        wall_.start();
        heartbeat_.start();
    }
    void stop()
    {
        tick();
        heartbeat_.stop();
    }
    double longestCpuMs = 0;
    double longestWallMs = 0;

private:
    void tick()
    {
        const qint64 cpu = threadCpuNs();
        longestCpuMs = std::max(longestCpuMs, double(cpu - lastCpuNs_) / 1e6);
        longestWallMs = std::max(longestWallMs, double(wall_.nsecsElapsed()) / 1e6);
        lastCpuNs_ = cpu;
        wall_.restart();
    }

    QTimer heartbeat_;
    qint64 lastCpuNs_ = 0;
    QElapsedTimer wall_;
};

std::unique_ptr<RemoteStrategyMarketplaceStore> storeOn(quint16 port, const MarketplaceSession &session)
{
    auto api = std::make_unique<HttpMarketplaceApi>(QUrl(QStringLiteral("http://127.0.0.1:%1/tavrin-bff-app").arg(port)),
                                                    [session] { return session; });
    auto persist = [](JsonObject) -> QCoro::Task<void> { co_return; };
    return std::make_unique<RemoteStrategyMarketplaceStore>(std::move(api), persist, JsonValue());
}

// Runs the operation once per iteration: its UI processor time (and wall
// time), or, when watched, the longest stalls of the UI thread under the
// heartbeat.
template <typename Operation>
void measure(benchmark::State &state, bool watched, Operation operation, const std::string &name)
{
    Samples wall, ui, busyCpu, busyWall;
    for (auto _ : state) {
        std::optional<BusyWatch> watch;
        if (watched)
            watch.emplace();
        const double before = threadCpuMs();
        QElapsedTimer timer;
        timer.start();
        if (!operation()) {
            state.SkipWithError("the operation gave no result");
            return;
        }
        wall.values.push_back(double(timer.nsecsElapsed()) / 1e6);
        ui.values.push_back(threadCpuMs() - before);
        if (watch) {
            watch->stop();
            busyCpu.values.push_back(watch->longestCpuMs);
            busyWall.values.push_back(watch->longestWallMs);
        }
    }
    if (watched) {
        busyCpu.report(state, "longest_busy_cpu");
        busyWall.report(state, "longest_busy_wall");
    } else {
        ui.report(state, name + "_ui_cpu");
        wall.report(state, name + "_wall");
    }
}

void cataloguePage(benchmark::State &state, bool watched)
{
    const QByteArray page = cataloguePage();
    CannedServer server([&page](const QByteArray &) { return page; });
    const auto store = storeOn(server.port(), {});
    measure(state, watched, [&] {
        QCoro::waitFor(store->refresh());
        return store->catalogueListings().size() == 50;
    }, "page");
    state.counters["answer_bytes"] = double(page.size());
}

void BM_CataloguePageApplied(benchmark::State &state) { cataloguePage(state, false); }
BENCHMARK(BM_CataloguePageApplied)->Unit(benchmark::kMillisecond)->Iterations(40);
void BM_CataloguePageStalls(benchmark::State &state) { cataloguePage(state, true); }
BENCHMARK(BM_CataloguePageStalls)->Unit(benchmark::kMillisecond)->Iterations(40);

void prepareAcquisition(benchmark::State &state, bool watched)
{
    const QByteArray contents = StrategyProjectFile::encode(*draftAtTheLimit());
    const QString sha256 = quantSha256(QByteArrayView(contents));
    const QByteArray receipt = envelope(JsonObject{{QStringLiteral("id"), "r1"}, {QStringLiteral("sha256"), sha256},
                                                   {QStringLiteral("delivery"), "EDITABLE"}});
    const QByteArray package = envelope(JsonObject{
        {QStringLiteral("release"), JsonObject{{QStringLiteral("modelId"), "m1"}, {QStringLiteral("version"), 1}, {QStringLiteral("sha256"), sha256}}},
        {QStringLiteral("contents"), QString::fromUtf8(contents)}});
    CannedServer server([&](const QByteArray &target) { return target.endsWith("/acquire") ? receipt : package; });
    const auto store = storeOn(server.port(), MarketplaceSession{QStringLiteral("u1"), QStringLiteral("Bearer bench")});
    measure(state, watched, [&] {
        const JsonObject prepared = QCoro::waitFor(store->prepareAcquisition(QStringLiteral("m1"), 1));
        return !prepared.isEmpty();
    }, "prepare");
    state.counters["project_bytes"] = double(contents.size());
}

void BM_PrepareAcquisitionOf8MiB(benchmark::State &state) { prepareAcquisition(state, false); }
BENCHMARK(BM_PrepareAcquisitionOf8MiB)->Unit(benchmark::kMillisecond)->Iterations(30);
void BM_PrepareAcquisitionOf8MiBStalls(benchmark::State &state) { prepareAcquisition(state, true); }
BENCHMARK(BM_PrepareAcquisitionOf8MiBStalls)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QCoreApplication>(argc, argv);
}
