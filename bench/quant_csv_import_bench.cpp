// The CSV importer on one million 1m bars: a walk of BTC-USDT minutes from
// 2026-01-01T00:00Z, cut into five files of 200,000 bars (one import takes
// at most 200,001 records), each with its own import settings (one session,
// 100 warm-up bars). Rows per second of the five imports, against Python's
// csv module and hashlib computing the same source and content digests of
// the same files in the same run (bench/quant_csv_import_python.py, run
// with python3). The bench fails when a digest differs.
//
// Note (Release, one core of a shared 8-core machine; both sides measured
// in the same run, so the ratio is the figure to read, though a loaded
// machine slows Python's many small allocations more than the importer):
// the importer first ran at 66,600 to 70,900 rows per second against
// Python's 69,300 to 76,400 (0.93 to 0.96 times), then at 97,000 to
// 112,000 against 67,000 to 79,000 (1.24 to 1.67 times) with bar times
// written by hand, price steps in 128 bits and each bar's canonical text
// written once. Under a load of 10 to 14 that importer ran at 46,700 to
// 53,900 against Python's 23,000 to 34,200 in the same runs (1.5 to 2.0
// times), and the present one, run just after it, at 711,000 to 957,000
// against 26,600 to 31,700 (23 to 36 times; against the 67,000 to 92,000
// an idler machine gave Python before, 7.7 to 14 times): records are
// views into the text, the expected bars one sorted list with a slot per
// bar, bars in the usual written forms checked without building a map (the
// schema validator decides the others), each bar's canonical text written straight into the stored
// document's buffer with the source's base64 in place, the digests taken
// from those bytes, and the bar maps read back from the document only
// when a caller asks for them. What is left is mostly SHA-256 over the
// source, the bars and the document (about 150 MB a file), the UTF-8
// decoding, the reader and fresh pages for the buffers. Python computes
// only the two digests and checks nothing.

#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <limits>

static void initQuantContractResourcesForBench()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin {
namespace {

constexpr int kFiles = 5;
constexpr qint64 kBarsPerFile = 200000;
constexpr qint64 kWarmupBars = 100;
constexpr qint64 kMinuteMs = 60 * 1000;

struct ImportFile {
    QString name;
    QByteArray bytes;
    JsonValue specification;
};

struct Digests {
    QString source;
    QString content;
    friend bool operator==(const Digests &, const Digests &) = default;
};

quint64 splitmix(quint64 &state)
{
    state += 0x9E3779B97F4A7C15ull;
    quint64 z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

QByteArray cents(qint64 value)
{
    return QByteArray::number(value / 100) + '.' + QByteArray::number(value % 100).rightJustified(2, '0');
}

QString timeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODate);
}

// The five files of the walk, in order.
QList<ImportFile> walkFiles()
{
    const qint64 firstOpen = QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    quint64 state = 20260101;
    qint64 price = 4300000; // cents
    QList<ImportFile> files;
    for (int part = 0; part < kFiles; ++part) {
        const qint64 fileOpen = firstOpen + part * kBarsPerFile * kMinuteMs;
        QByteArray csv = "instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n";
        csv.reserve(kBarsPerFile * 110);
        for (qint64 i = 0; i < kBarsPerFile; ++i) {
            const qint64 open = price;
            const qint64 close = std::max<qint64>(100, open + qint64(splitmix(state) % 1001) - 500);
            const qint64 high = std::max(open, close) + qint64(splitmix(state) % 300);
            const qint64 low = std::max<qint64>(1, std::min(open, close) - qint64(splitmix(state) % 300));
            const qint64 volumeMilli = 1 + qint64(splitmix(state) % 50000000);
            const qint64 openMs = fileOpen + i * kMinuteMs;
            csv += "BTC-USDT,1m," + timeText(openMs).toLatin1() + ',' + timeText(openMs + kMinuteMs).toLatin1() + ','
                   + cents(open) + ',' + cents(high) + ',' + cents(low) + ',' + cents(close) + ','
                   + QByteArray::number(volumeMilli / 1000) + '.'
                   + QByteArray::number(volumeMilli % 1000).rightJustified(3, '0') + ",true\n";
            price = close;
        }
        const qint64 fileClose = fileOpen + kBarsPerFile * kMinuteMs;
        const JsonObject instrument{
            {QStringLiteral("instrument_id"), QStringLiteral("BTC-USDT")},
            {QStringLiteral("quote_currency"), QStringLiteral("USDT")},
            {QStringLiteral("price_step"), QStringLiteral("0.01")},
            {QStringLiteral("quantity_step"), QStringLiteral("0.001")},
            {QStringLiteral("minimum_quantity"), QStringLiteral("0.001")},
            {QStringLiteral("minimum_notional"), QStringLiteral("1")},
            {QStringLiteral("money_step"), QStringLiteral("0.01")},
            {QStringLiteral("timezone"), QStringLiteral("UTC")},
            {QStringLiteral("calendar_id"), QStringLiteral("csv-utc-sessions-v1")},
        };
        const JsonObject spec{
            {QStringLiteral("instrument"), instrument},
            {QStringLiteral("timeframe"), QStringLiteral("1m")},
            {QStringLiteral("source"), QStringLiteral("bench walk part %1").arg(part + 1)},
            {QStringLiteral("adjustment"), QStringLiteral("raw-no-actions")},
            {QStringLiteral("volume_unit"), QStringLiteral("base_quantity")},
            {QStringLiteral("acquired_at"), timeText(fileClose)},
            {QStringLiteral("performance_start"), timeText(fileOpen + kWarmupBars * kMinuteMs)},
            {QStringLiteral("sessions"), JsonArray{JsonObject{{QStringLiteral("open"), timeText(fileOpen)},
                                                              {QStringLiteral("close"), timeText(fileClose)}}}},
            {QStringLiteral("calendar_version"), 1},
        };
        files.append(ImportFile{QStringLiteral("walk-%1").arg(part + 1), std::move(csv), spec});
    }
    return files;
}

const QuantCsvHistoricalDataProvider &importer()
{
    static const QuantCsvHistoricalDataProvider provider = [] {
        initQuantContractResourcesForBench();
        QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("quant host schema missing");
        const JsonObject document = decodeQuantJson(QString::fromUtf8(file.readAll())).asObject();
        return QuantCsvHistoricalDataProvider(
            QuantSchemaValidator(QuantCsvHistoricalDataProvider::historicalSchema(document)));
    }();
    return provider;
}

const QList<ImportFile> &files()
{
    static const QList<ImportFile> made = walkFiles();
    return made;
}

Digests digestsOf(const QuantDatasetSnapshot &snapshot)
{
    return Digests{snapshot.toJson().value(u"source_sha256").toString(),
                   snapshot.dataset().value(u"content_sha256").toString()};
}

double bestCppSeconds = std::numeric_limits<double>::infinity();

void QuantCsvImportMillionMinutes(benchmark::State &state)
{
    const QuantCsvHistoricalDataProvider &provider = importer();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const ImportFile &file : files())
            benchmark::DoNotOptimize(provider.importCsv(file.bytes, file.specification));
        bestCppSeconds = std::min(bestCppSeconds, double(timer.nsecsElapsed()) / 1e9);
    }
    state.SetItemsProcessed(state.iterations() * kFiles * kBarsPerFile);
}
BENCHMARK(QuantCsvImportMillionMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

// Writes the files, has Python digest them and checks its digests against
// the importer's; gives Python's rows per second, or a negative number.
double pythonRowsPerSecond()
{
    QTemporaryDir folder;
    QStringList arguments{QStringLiteral(TAVRIN_BENCH_PYTHON_SCRIPT), folder.path()};
    QList<Digests> ours;
    for (const ImportFile &file : files()) {
        for (const auto &[suffix, bytes] : {std::pair{QStringLiteral(".csv"), file.bytes},
                                            std::pair{QStringLiteral(".json"), Json::compact(file.specification)}}) {
            QFile out(folder.filePath(file.name + suffix));
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                return -1;
        }
        arguments << file.name;
        ours.append(digestsOf(importer().importCsv(file.bytes, file.specification)));
    }
    QProcess python;
    python.start(QStringLiteral("python3"), arguments);
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        std::fprintf(stderr, "python3 failed: %s\n", python.readAllStandardError().constData());
        return -1;
    }
    const JsonObject answer = Json::parse(python.readAllStandardOutput()).toObject();
    const JsonArray theirs = answer.value(u"files").toArray();
    bool agree = theirs.size() == ours.size();
    for (qsizetype i = 0; agree && i < theirs.size(); ++i) {
        const JsonObject digests = theirs.at(i).toObject();
        const Digests python{digests.value(u"source_sha256").toString(), digests.value(u"content_sha256").toString()};
        agree = python == ours.at(i);
        std::printf("%s: source %s content %s: %s\n", qPrintable(files().at(i).name), qPrintable(ours.at(i).source),
                    qPrintable(ours.at(i).content), agree ? "digests agree" : "DIGESTS DIFFER");
    }
    if (!agree)
        return -1;
    return Json::compact(answer.value(u"rows_per_second")).toDouble();
}

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const double python = tavrin::pythonRowsPerSecond();
    if (python <= 0) {
        std::fprintf(stderr, "the Python digests do not agree with the importer's\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Python csv + hashlib: %.0f rows/s\n", python);
    if (std::isfinite(tavrin::bestCppSeconds)) {
        const double cpp = double(tavrin::kFiles * tavrin::kBarsPerFile) / tavrin::bestCppSeconds;
        std::printf("importer (best pass): %.0f rows/s, %.2f times Python's\n", cpp, cpp / python);
    }
    return 0;
}
