// The dataset store at its sizes, through its jobs as the repository runs
// them:
// - the peak memory of importing one CSV of about 60 MB (200,000 bars with
//   long instrument ids and prices written with many decimals), against
//   the size of the file: the process's peak resident memory (VmHWM,
//   started afresh just before the job) less what it held before;
// - three stored datasets of about 48 MB each listed twice ("load"): the
//   first listing after the imports reads and digests each file, the
//   second knows each by its file's identity and reads none.
// The import and the second listing are run --rounds times (3 by
// default): the best and the worst are printed.
//
//   quant_dataset_store_bench [--rounds N]
//
// Note (Release, load average about 50 on the shared 8-core machine; the
// memory figures do not depend on the load): the import of a 60.8 MiB CSV
// peaked 309 to 316 MiB above the start, 5.1 times the file. It had
// needed about 1.2 GB (a debug build's dataset-import-child under
// /usr/bin/time -v, 62 MB file) before the listing item stopped decoding
// the whole stored document and the import stopped holding its source and
// snapshot while it listed. Then the CSV's text in UTF-16 (twice the file)
// went: the records are read over the file's bytes, checked as UTF-8
// once. Measured in one run against the build before that (load 10 to
// 21): 309.6 MiB (worst 315.9) before, 238.3 MiB (worst 241.6), 3.9 times
// the file, after. What is left at the peak, by heaptrack: the stored
// document's buffer (the bars' canonical text, about 94 MiB here, and the
// source's base64, 81 MiB), the file's bytes (60.8 MiB) beside it, and
// while the bars are gathered the table of field slices (16 MiB).
// The listing of the three stored datasets after the first took 0.4 to
// 0.5 ms; the first listing here is no cold figure (the imports, slowed by
// the load, left the files' identities settled and known).

#include "app/quant/adapters/quant_dataset_job.h"
#include "app/utils/json/json_value.h"
#include "app/utils/json/json_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstring>

static void initQuantContractResourcesForBench()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin {
namespace {

constexpr qint64 kBars = 200000;
constexpr qint64 kMinuteMs = 60 * 1000;

// A field of /proc/self/status in kB, or -1.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QString timeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODate);
}

quint64 splitmix(quint64 &state)
{
    state += 0x9E3779B97F4A7C15ull;
    quint64 z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Writes a CSV of kBars minutes of the instrument, its decimals padded
// with zeros (at most 34 digits in all, the decimal domain), and answers its import settings.
QString writeCsv(const QString &path, const QString &instrument, int padding, quint64 seed)
{
    const qint64 firstOpen = QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    const QByteArray id = instrument.toLatin1();
    const QByteArray pad(padding, '0');
    const auto cents = [&](qint64 value) {
        return QByteArray::number(value / 100) + '.' + QByteArray::number(value % 100).rightJustified(2, '0') + pad;
    };
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n");
    qint64 price = 4300000;
    for (qint64 i = 0; i < kBars; ++i) {
        const qint64 open = price;
        const qint64 close = std::max<qint64>(100, open + qint64(splitmix(seed) % 1001) - 500);
        const qint64 high = std::max(open, close) + qint64(splitmix(seed) % 300);
        const qint64 low = std::max<qint64>(1, std::min(open, close) - qint64(splitmix(seed) % 300));
        const qint64 openMs = firstOpen + i * kMinuteMs;
        file.write(id + ",1m," + timeText(openMs).toLatin1() + ',' + timeText(openMs + kMinuteMs).toLatin1() + ','
                   + cents(open) + ',' + cents(high) + ',' + cents(low) + ',' + cents(close) + ','
                   + QByteArray::number(qint64(splitmix(seed) % 50000)) + ".5" + pad + ",true\n");
        price = close;
    }
    const JsonObject spec{
        {QStringLiteral("instrument"),
         JsonObject{{QStringLiteral("instrument_id"), instrument},
                    {QStringLiteral("quote_currency"), QStringLiteral("USDT")},
                    {QStringLiteral("price_step"), QStringLiteral("0.01")},
                    {QStringLiteral("quantity_step"), QStringLiteral("0.001")},
                    {QStringLiteral("minimum_quantity"), QStringLiteral("0.001")},
                    {QStringLiteral("minimum_notional"), QStringLiteral("1")},
                    {QStringLiteral("money_step"), QStringLiteral("0.01")},
                    {QStringLiteral("timezone"), QStringLiteral("UTC")},
                    {QStringLiteral("calendar_id"), QStringLiteral("csv-utc-sessions-v1")}}},
        {QStringLiteral("timeframe"), QStringLiteral("1m")},
        {QStringLiteral("source"), QStringLiteral("store bench ") + instrument},
        {QStringLiteral("adjustment"), QStringLiteral("raw-no-actions")},
        {QStringLiteral("volume_unit"), QStringLiteral("base_quantity")},
        {QStringLiteral("acquired_at"), timeText(firstOpen + kBars * kMinuteMs)},
        {QStringLiteral("performance_start"), timeText(firstOpen + 100 * kMinuteMs)},
        {QStringLiteral("sessions"), JsonArray{JsonObject{{QStringLiteral("open"), timeText(firstOpen)},
                                                          {QStringLiteral("close"), timeText(firstOpen + kBars * kMinuteMs)}}}},
        {QStringLiteral("calendar_version"), 1},
    };
    return QString::fromUtf8(Json::compact(spec));
}

QString schemaJson()
{
    initQuantContractResourcesForBench();
    QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("quant host schema missing");
    return QString::fromUtf8(file.readAll());
}

void import(const QString &root, const QString &schema, const QString &csv, const QString &spec)
{
    QuantDatasetJobInput input;
    input.values.insert(QStringLiteral("path"), csv);
    input.values.insert(QStringLiteral("spec"), spec);
    quantDatasetJob(root, schema, QStringLiteral("import"), input);
}

double secondsOf(const QString &root, const QString &schema)
{
    QElapsedTimer timer;
    timer.start();
    const QuantDatasetJobResult listed = quantDatasetJob(root, schema, QStringLiteral("load"), {});
    if (!listed.items || listed.items->size() != 3)
        qFatal("the store does not list the three datasets");
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    using namespace tavrin;
    QCoreApplication application(argc, argv);
    int rounds = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    const QString schema = schemaJson();
    QTemporaryDir folder;

    const QString big = folder.filePath(QStringLiteral("big.csv"));
    const QString bigSpec =
        writeCsv(big, QStringLiteral("BTC-USDT-PERPETUAL-SWAP-CONTRACT-WITH-A-VERY-LONG-NAME-FOR-SIZE-CHECKS-OF-THE-DATASET-STORE-XY"),
                 24, 60);
    const double fileMb = double(QFile(big).size()) / (1024.0 * 1024.0);
    double bestPeak = 1e300;
    double worstPeak = 0;
    for (int round = 0; round < rounds; ++round) {
        const QString root = folder.filePath(QStringLiteral("import-%1").arg(round));
        resetPeak();
        const qint64 before = statusKb("VmRSS");
        import(root, schema, big, bigSpec);
        const double peakMb = double(statusKb("VmHWM") - before) / 1024.0;
        bestPeak = std::min(bestPeak, peakMb);
        worstPeak = std::max(worstPeak, peakMb);
    }
    std::printf("import of a %.1f MiB CSV: peak memory %.1f MiB above the start (worst %.1f MiB), %.2f times the file\n",
                fileMb, bestPeak, worstPeak, bestPeak / fileMb);

    const QString root = folder.filePath(QStringLiteral("three"));
    for (int k = 1; k <= 3; ++k) {
        const QString csv = folder.filePath(QStringLiteral("large-%1.csv").arg(k));
        import(root, schema, csv, writeCsv(csv, QStringLiteral("ETH-USDT-PERPETUAL-LONG-NAME-%1").arg(k), 20, quint64(k)));
    }
    // A file's identity counts once it has been left alone for two seconds.
    QThread::sleep(3);
    // The first listing of the process's life reads and digests each file
    // (the imports' own verdicts are known by digest); every later one
    // only looks at the files' identities.
    const double first = secondsOf(root, schema);
    double bestSecond = 1e300;
    double worstSecond = 0;
    for (int round = 0; round < rounds; ++round) {
        const double second = secondsOf(root, schema);
        bestSecond = std::min(bestSecond, second);
        worstSecond = std::max(worstSecond, second);
    }
    std::printf("three stored datasets of about 48 MB: first listing %.3f s, next %.4f s (worst %.4f s)\n", first,
                bestSecond, worstSecond);
    return 0;
}
