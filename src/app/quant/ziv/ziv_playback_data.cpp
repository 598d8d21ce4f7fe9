#include "app/quant/ziv/ziv_playback_data.h"

#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/market/quant_csv_reader.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/ziv/native_replay_logs.h"
#include "app/quant/ziv/native_replay_pnl.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_result_report.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/memory/huge_page_advice.h"

#include <QHash>
#include <QStringView>
#include <QSet>

#include <algorithm>
#include <functional>
#include <future>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

JsonObject chosenInput(const ZivResultReport &report)
{
    if (report.report().value(u"optimization").isObject() && report.input().value(u"training").isObject())
        return report.input().value(u"training").asObject();
    return report.input();
}

std::optional<JsonObject> mainStream(const JsonObject &input)
{
    const JsonValue streams = input.value(u"streams");
    if (!streams.isArray())
        return input;
    for (const JsonValue &stream : resultRows(streams)) {
        if (stream.asObject().value(u"id") == input.value(u"main"))
            return stream.asObject();
    }
    return std::nullopt;
}

// The source a fill is placed by, as text.
QString fillSource(const JsonObject &fill)
{
    return resultText(fill.contains(u"source_sequence") ? fill.value(u"source_sequence") : fill.value(u"source_bar"));
}

// The sources that the report's fills and Python log rows name, matched
// as their texts match. A bar's source is mostly an integer: that is
// matched as one, without writing its text.
class AskedSources {
public:
    AskedSources(const JsonObject &report, const JsonValue &pythonLogs)
    {
        for (const JsonValue &fill : resultRows(report.value(u"fills")))
            add(fillSource(fill.asObject()));
        for (const JsonValue &row : resultRows(pythonLogs))
            add(resultText(row.asObject().value(u"source_sequence")));
    }

    // The source's text when it is asked for.
    std::optional<QString> find(const JsonValue &source) const
    {
        // An integer's text is its own decimal form, save for "-0".
        if (source.isInteger()) {
            const std::optional<qint64> value = source.asNumber().toInt64();
            if (value && *value != 0)
                return integers_.contains(*value) ? std::optional<QString>(source.asNumber().text()) : std::nullopt;
        }
        QString text = resultText(source);
        return texts_.contains(text) ? std::optional<QString>(std::move(text)) : std::nullopt;
    }

private:
    void add(const QString &text)
    {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok && QString::number(value) == text)
            integers_.insert(value);
        texts_.insert(text);
    }

    QSet<QString> texts_;
    QSet<qint64> integers_;
};

// How many pieces a long stream's text is read in, side by side.
constexpr int kStreamPieces = 4;

// Reads one piece of a frozen stream's text into bars, the first piece
// with its header, handing each bar to read as it is read. Each bar is
// read into the place that next gives. Their texts share blocks, not one
// allocation a field. StateError or FormatException for a record that does
// not read; the reader's own failure for the text. A piece of a text whose
// bounds were checked whole skips the reader's check of its bytes.
template <typename NextBar>
void readPiece(QStringView piece, bool withHeader, bool boundsChecked, NextBar &&next, JsonTextBlock &texts,
               const std::function<void(const ReplayBar &)> &read)
{
    bool header = !withHeader;
    const auto record = [&](std::span<const QStringView> fields) {
        if (!header) {
            const QStringList &names = ReplayBar::columnNames();
            if (fields.size() != size_t(names.size()) || !std::equal(fields.begin(), fields.end(), names.begin()))
                throw StateError(u"冻结主行情格式不支持回放"_s);
            header = true;
            return;
        }
        if (fields.size() != size_t(ReplayBar::columnCount))
            throw StateError(u"冻结行情列数错误"_s);
        ReplayBar &bar = next();
        bar.readTexts(fields, texts);
        if (!bar.closeMicros)
            throw FormatException(u"Invalid date format: "_s + fields[ReplayBar::closeTime].toString());
        if (read)
            read(bar);
    };
    if (boundsChecked)
        QuantCsvReader::readEach(piece, record);
    else
        QuantCsvHistoricalDataProvider::readCsvEach(piece, record);
    if (!header)
        throw StateError(u"冻结主行情格式不支持回放"_s);
}

// Reads a piece's bars into exactly the places given, else throws.
void readPieceInto(QStringView piece, bool withHeader, std::span<ReplayBar> places, JsonTextBlock &texts,
                   const std::function<void(const ReplayBar &)> &read)
{
    size_t taken = 0;
    readPiece(piece, withHeader, true, [&]() -> ReplayBar & {
        if (taken == places.size())
            throw StateError(u"冻结行情列数错误"_s);
        return places[taken++];
    }, texts, read);
    if (taken != places.size())
        throw StateError(u"冻结行情列数错误"_s);
}

// A piece of a stream's text and the number of its records.
struct StreamPiece {
    QStringView text;
    size_t records = 0;
};

// Where a stream's text can be cut into pieces that read, each alone, as
// its records do: after line ends, in a text without quotes (so no field
// spans a line end and each line end ends one record), within the
// reader's bounds, no piece after the first starting as a byte order mark
// would. None when it cannot be cut.
std::vector<StreamPiece> streamPieces(QStringView text)
{
    // A unit is at most three bytes of UTF-8: such a text is within the
    // reader's byte bound, whole and in pieces.
    if (text.size() >= qsizetype(QuantCsvTable::kOwned)
        || text.size() > QuantCsvHistoricalDataProvider::kMaxCsvBytes / 3 || text.contains(u'"'))
        return {};
    std::vector<StreamPiece> pieces;
    qsizetype start = 0;
    for (int p = 1; p < kStreamPieces; ++p) {
        const qsizetype end = text.indexOf(u'\n', std::max(start, text.size() * p / kStreamPieces));
        if (end < 0 || end + 1 >= text.size() || text[end + 1] == QChar(0xFEFF))
            return {};
        pieces.push_back({text.sliced(start, end + 1 - start)});
        start = end + 1;
    }
    pieces.push_back({text.sliced(start)});
    for (StreamPiece &piece : pieces)
        piece.records = size_t(std::count(piece.text.utf16(), piece.text.utf16() + piece.text.size(), u'\n'));
    // A last line without its line end is a record too.
    if (!pieces.back().text.endsWith(u'\n'))
        ++pieces.back().records;
    return pieces;
}

// The accounts of the close frames, keyed by source sequence and time: the
// profit join reads them and never changes them, so they are shared with
// the report, not copied.
NativeReplayStamps closeSnapshots(const ZivResultReport &result)
{
    NativeReplayStamps snapshots;
    // About one close frame per bar: grown once.
    snapshots.reserve(size_t(result.replay().frames().size()));
    for (const JsonValue &frameValue : result.replay().frames()) {
        if (!frameValue.isObject())
            continue;
        const JsonObject &frame = frameValue.asObject();
        const JsonValue *phase = frame.find(u"phase");
        if (!phase || !phase->isString() || (phase->asString() != u"close" && phase->asString() != u"decision_close"))
            continue;
        snapshots.insert(&resultMember(frame, u"source_sequence"), resultMember(frame, u"timestamp_ns"),
                         frame.value(u"account").toObject());
    }
    return snapshots;
}

// Each instant of the curve with its point's position, sorted by instant;
// of equal instants the one standing last is kept. A bar's close is keyed
// in its exact nanosecond text, so only a point stamped in that form is
// held.
std::vector<std::pair<qint64, qsizetype>> curveInstants(const JsonArray &curve)
{
    std::vector<std::pair<qint64, qsizetype>> pointsByTime;
    pointsByTime.reserve(size_t(curve.size()));
    for (qsizetype i = 0; i < curve.size(); ++i) {
        const JsonValue &stamp = resultMember(curve.at(i), u"timestamp_ns");
        if (const std::optional<qint64> micros =
                replayMicrosOfNanosText(stamp.isString() ? stamp.asString() : resultText(stamp)))
            pointsByTime.emplace_back(*micros, i);
    }
    const auto earlier = [](const std::pair<qint64, qsizetype> &a, const std::pair<qint64, qsizetype> &b) {
        return a.first < b.first;
    };
    if (!std::is_sorted(pointsByTime.begin(), pointsByTime.end(), earlier))
        std::stable_sort(pointsByTime.begin(), pointsByTime.end(), earlier);
    // Unique from the back keeps the last of equal instants and gathers
    // what is kept at the end.
    const auto kept = std::unique(pointsByTime.rbegin(), pointsByTime.rend(),
                                  [](const auto &a, const auto &b) { return a.first == b.first; });
    pointsByTime.erase(pointsByTime.begin(), kept.base());
    return pointsByTime;
}

} // namespace

ZivPlaybackData ZivPlaybackData::fromReport(const ZivResultReport &result)
{
    const JsonObject &report = result.report();
    const JsonObject input = chosenInput(result);
    const std::optional<JsonObject> stream = mainStream(input);
    const JsonValue csv = stream ? stream->value(u"csv") : JsonValue();
    if (!csv.isString())
        throw StateError(u"此运行没有冻结主行情，无法回放 K 线"_s);
    // What reads the report alone is indexed while the bars are read.
    // Neither index throws; should the bars fail, the futures wait for
    // their work to end before the report it reads can go.
    const JsonValue initialEquity = resultMap(report.value(u"metrics")).value(u"initial_equity");
    std::future<NativeReplayStamps> snapshotsRead = std::async(std::launch::async, [&] {
        return initialEquity.isString() ? closeSnapshots(result) : NativeReplayStamps();
    });
    std::future<NativeReplayStamps> framesRead =
        std::async(std::launch::async, [&] { return nativeReplayDecisionFrames(report); });
    // Read in place; a row that is not an object reads as an empty one.
    const JsonArray curve = report.value(u"equity_curve").toArray();
    std::future<std::vector<std::pair<qint64, qsizetype>>> curveRead =
        std::async(std::launch::async, [&] { return curveInstants(curve); });
    // Each time's position in the curve, looked up from where the bar
    // before was found (bars and points both run in time order). The
    // index is taken at the first record: the reader has scanned the whole
    // text by then.
    std::vector<std::pair<qint64, qsizetype>> pointsByTime;
    const auto earlier = [](const std::pair<qint64, qsizetype> &a, const std::pair<qint64, qsizetype> &b) {
        return a.first < b.first;
    };
    size_t nextPoint = 0;
    const auto pointAt = [&](qint64 micros) -> std::optional<qsizetype> {
        size_t at = nextPoint;
        if (at >= pointsByTime.size() || pointsByTime[at].first != micros) {
            at = size_t(std::lower_bound(pointsByTime.begin(), pointsByTime.end(), std::pair<qint64, qsizetype>(micros, 0),
                                         earlier)
                        - pointsByTime.begin());
        }
        if (at >= pointsByTime.size() || pointsByTime[at].first != micros)
            return std::nullopt;
        nextPoint = at + 1;
        return pointsByTime[at].second;
    };

    ZivPlaybackData data;
    QuantReplayPoints points;
    // Only the sources that fills and Python log rows name are looked up:
    // the bars of those alone are recorded, not every bar's.
    const AskedSources asked(report, result.pythonLogs());
    QHash<QString, int> barOfSource;
    // Every record of the main stream, each read once and given its point
    // while it is at hand: the kept bars are those the curve has a point
    // for, and the join marks with them all.
    std::vector<ReplayBar> records;
    // Each record's bar number, 0 for a record the curve has no point for.
    std::vector<int> numbers;
    // About a record for each point of the curve.
    numbers.reserve(size_t(curve.size()));
    points.points.reserve(size_t(curve.size()));
    adviseHugePages(points.points.data(), points.points.capacity() * sizeof(QuantReplayPoint));
    JsonTextBlock texts;
    bool curveTaken = false;
    const auto match = [&](const ReplayBar &bar) {
        if (!curveTaken) {
            pointsByTime = curveRead.get();
            curveTaken = true;
        }
        const std::optional<qsizetype> point = pointAt(*bar.closeMicros);
        if (!point) {
            numbers.push_back(0);
            return;
        }
        const int number = int(points.points.size()) + 1;
        numbers.push_back(number);
        // The curve's own point, shared: what the replay adds is kept beside it.
        QuantReplayPoint kept{resultMap(curve.at(*point)), number, {}, -1, -1, std::nullopt};
        if (std::optional<QString> source = asked.find(resultMember(kept.record, u"source_sequence")))
            barOfSource.insert(std::move(*source), number);
        points.points.push_back(std::move(kept));
    };
    // A long text is read in pieces side by side, each into its own
    // places. Should any fail, or the pieces hold more records than the
    // reader takes, the text is read again as one, so that the failure is
    // the one reading in order meets.
    const QStringView text = csv.asString();
    const std::vector<StreamPiece> pieces = streamPieces(text);
    size_t recordCount = 0;
    for (const StreamPiece &piece : pieces)
        recordCount += piece.records;
    bool whole = pieces.empty() || qsizetype(recordCount) > QuantCsvReader::kMaxRecords || pieces.front().records == 0;
    if (!whole) {
        const size_t barCount = recordCount - 1; // the first piece holds the header
        records = ReplayBar::emptyBars(barCount);
        std::vector<JsonTextBlock> laterTexts(pieces.size() - 1);
        try {
            std::vector<std::future<void>> laterReads;
            std::vector<std::span<ReplayBar>> places;
            size_t at = pieces.front().records - 1;
            for (size_t p = 1; p < pieces.size(); ++p) {
                const std::span<ReplayBar> own = std::span<ReplayBar>(records).subspan(at, pieces[p].records);
                at += pieces[p].records;
                places.push_back(own);
                laterReads.push_back(std::async(std::launch::async, [&, p, own] {
                    readPieceInto(pieces[p].text, false, own, laterTexts[p - 1], {});
                }));
            }
            readPieceInto(pieces.front().text, true, std::span<ReplayBar>(records).first(pieces.front().records - 1),
                          texts, match);
            // The later bars are matched in order, each piece once it is read.
            for (size_t p = 0; p < laterReads.size(); ++p) {
                laterReads[p].get();
                for (const ReplayBar &bar : places[p])
                    match(bar);
            }
        } catch (...) {
            whole = true;
            records.clear();
            numbers.clear();
            points.points.clear();
            barOfSource.clear();
            nextPoint = 0;
        }
    }
    if (whole) {
        records.reserve(size_t(curve.size()));
        readPiece(text, true, false, [&]() -> ReplayBar & { return records.emplace_back(); }, texts, match);
    }
    if (points.points.empty())
        throw StateError(u"此次运行没有已处理主行情可供回放"_s);
    // Mostly every record is a bar: the records then are the bars.
    const bool everyRecord = points.points.size() == records.size();
    if (everyRecord) {
        data.bars_ = ReplayBarList(std::move(records));
    } else {
        std::vector<ReplayBar> bars;
        bars.reserve(points.points.size());
        for (size_t r = 0; r < numbers.size(); ++r) {
            if (numbers[r] > 0)
                bars.push_back(records[r]);
        }
        data.bars_ = ReplayBarList(std::move(bars));
    }
    const std::span<const ReplayBar> mainBars = everyRecord ? data.bars_.span() : std::span<const ReplayBar>(records);

    const QString instrument = data.bars_.front()[ReplayBar::instrumentId].asString();
    for (const JsonValue &fillValue : resultRows(report.value(u"fills"))) {
        const JsonObject &fill = fillValue.asObject();
        if (fill.contains(u"symbol") && resultText(fill.value(u"symbol")) != instrument)
            continue;
        const auto bar = barOfSource.constFind(fillSource(fill));
        if (bar == barOfSource.constEnd())
            continue;
        JsonObject copy = fill;
        copy.insert(u"bar_index"_s, *bar);
        data.fills_.push_back(std::move(copy));
    }

    const JsonValue specValue = stream->value(u"history_spec");
    const JsonObject spec = specValue.isString() ? zivJson(specValue.asString()) : resultMap(specValue);

    // The log, the position join and the profit join read the run and
    // write apart (each join its own fields of the points): they run side
    // by side. A failure is the one the reading in order would meet first;
    // whatever still runs is waited for before the data it reads goes.
    JsonArray fills;
    for (const JsonObject &fill : data.fills_)
        fills.append(fill);
    std::future<NativeReplayLogEntries> logRead =
        std::async(std::launch::async, [&] { return nativeReplayLogEntries(report, data.bars_, fills); });
    std::future<void> pnlRead = std::async(std::launch::async, [&] {
        if (initialEquity.isString())
            joinNativeReplayPnl(report, points, snapshotsRead.get(), initialEquity.asString());
    });
    // The series' figures read the points' records and bars, which the
    // joins never write.
    std::future<std::optional<QuantReplayPerformance::NativeFigures>> figuresRead =
        std::async(std::launch::async, [&]() -> std::optional<QuantReplayPerformance::NativeFigures> {
            if (!initialEquity.isString())
                return std::nullopt;
            const JsonValue currency = resultMap(spec.value(u"instrument")).value(u"currency");
            return QuantReplayPerformance::nativeFigures(currency.isString() ? currency.asString() : QString(),
                                                         data.fills_, initialEquity.asString(), points.points);
        });
    // The join reads the main stream first: its records are these.
    joinNativeReplayPositions(input, points, mainBars, framesRead.get());
    pnlRead.get();
    if (std::optional<QuantReplayPerformance::NativeFigures> figures = figuresRead.get()) {
        data.performance_ = QuantReplayPerformance::native(std::move(*figures), std::move(points));
    }

    NativeReplayLogEntries log = logRead.get();
    for (const JsonValue &rowValue : resultRows(result.pythonLogs())) {
        const JsonObject &row = rowValue.asObject();
        const QString source = resultText(row.value(u"source_sequence"));
        int bar = 0;
        if (source != u"0") {
            const auto found = barOfSource.constFind(source);
            if (found == barOfSource.constEnd())
                continue;
            bar = *found;
        }
        QuantReplayLog entry;
        entry.sequence = log.count();
        entry.id = u"python:"_s + QString::number(entry.sequence);
        entry.barIndex = bar;
        entry.category = QuantReplayLogCategory::runtime;
        entry.time = resultTime(row.value(u"timestamp_ns"));
        entry.title = u"Python"_s;
        entry.message = resultText(row.value(u"message"));
        entry.error = row.value(u"level") == JsonValue(u"error"_s);
        log.formed.push_back(std::move(entry));
    }
    data.logs_ = std::move(log).list();
    return data;
}

} // namespace tavrin
