#include "app/quant/ziv/ziv_playback_data.h"

#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/ziv/native_replay_logs.h"
#include "app/quant/ziv/native_replay_pnl.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_result_report.h"
#include "app/utils/errors/exceptions.h"

#include <QHash>
#include <QStringView>
#include <QSet>

#include <algorithm>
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

// The sources that the report's fills and Python log rows name.
QSet<QString> askedSources(const JsonObject &report, const JsonValue &pythonLogs)
{
    QSet<QString> asked;
    for (const JsonValue &fill : resultRows(report.value(u"fills")))
        asked.insert(fillSource(fill.asObject()));
    for (const JsonValue &row : resultRows(pythonLogs))
        asked.insert(resultText(row.asObject().value(u"source_sequence")));
    return asked;
}

// A deep copy of a JSON value, written out and read back.
JsonObject deepCopy(const JsonValue &value)
{
    return zivJson(QString::fromUtf8(Json::compact(value.isObject() ? value : JsonValue(JsonObject()))));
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
    // Every record of the main stream, each read once: the kept bars are
    // those the curve has a point for, and the join marks with them all.
    // Their texts share blocks, not one allocation a field.
    std::vector<ReplayBar> records;
    // About a record for each point of the curve.
    records.reserve(size_t(report.value(u"equity_curve").toArray().size()));
    JsonTextBlock texts;
    bool header = false;
    QuantCsvHistoricalDataProvider::readCsvEach(csv.asString(), [&](std::span<const QStringView> fields) {
        if (!header) {
            const QStringList &names = ReplayBar::columnNames();
            if (fields.size() != size_t(names.size()) || !std::equal(fields.begin(), fields.end(), names.begin()))
                throw StateError(u"冻结主行情格式不支持回放"_s);
            header = true;
            return;
        }
        if (fields.size() != size_t(ReplayBar::columnCount))
            throw StateError(u"冻结行情列数错误"_s);
        ReplayBar bar = ReplayBar::fromTexts(fields, texts);
        if (!bar.closeMicros)
            throw FormatException(u"Invalid date format: "_s + fields[ReplayBar::closeTime].toString());
        records.push_back(std::move(bar));
    });
    if (!header)
        throw StateError(u"冻结主行情格式不支持回放"_s);

    // Each time's position in the curve: the later of two equal times wins.
    // A bar's close is keyed in its exact nanosecond text, so only a point
    // stamped in that form can match it: those are held by the instant,
    // sorted, and looked up from where the bar before was found (bars and
    // points both run in time order).
    std::vector<std::pair<qint64, qsizetype>> pointsByTime;
    // Read in place; a row that is not an object reads as an empty one.
    const JsonArray curve = report.value(u"equity_curve").toArray();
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
    if (!std::is_sorted(pointsByTime.begin(), pointsByTime.end(), earlier)) {
        std::stable_sort(pointsByTime.begin(), pointsByTime.end(), earlier);
    }
    // Of equal instants the last (standing last) is kept: unique from the
    // back keeps it and gathers what is kept at the end.
    const auto kept = std::unique(pointsByTime.rbegin(), pointsByTime.rend(),
                                  [](const auto &a, const auto &b) { return a.first == b.first; });
    pointsByTime.erase(pointsByTime.begin(), kept.base());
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
    const QSet<QString> asked = askedSources(report, result.pythonLogs());
    QHash<QString, int> barOfSource;
    // Each record's bar number, 0 for a record the curve has no point for.
    std::vector<int> numbers(records.size(), 0);
    points.points.reserve(records.size());
    for (size_t r = 0; r < records.size(); ++r) {
        const std::optional<qsizetype> point = pointAt(*records[r].closeMicros);
        if (!point)
            continue;
        const int number = int(points.points.size()) + 1;
        numbers[r] = number;
        // The curve's own point, shared: what the replay adds is kept beside it.
        QuantReplayPoint kept{resultMap(curve.at(*point)), number, {}, -1, -1, std::nullopt};
        if (QString source = resultText(kept.record.value(u"source_sequence")); asked.contains(source))
            barOfSource.insert(std::move(source), number);
        points.points.push_back(std::move(kept));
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
    const JsonValue initialEquity = resultMap(report.value(u"metrics")).value(u"initial_equity");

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
        if (!initialEquity.isString())
            return;
        NativeReplayStamps snapshots;
        // About one close frame per bar: grown once, not rehashed on the way.
        snapshots.reserve(size_t(result.replay().frames().size()));
        JsonObject lastAccount;
        JsonObject lastCopy;
        bool copied = false;
        for (const JsonValue &frameValue : result.replay().frames()) {
            if (!frameValue.isObject())
                continue;
            const JsonObject &frame = frameValue.asObject();
            const JsonValue *phase = frame.find(u"phase");
            if (!phase || !phase->isString() || (phase->asString() != u"close" && phase->asString() != u"decision_close"))
                continue;
            // The readable report shares one account object between the
            // frames it holds for; one copy serves them all.
            const JsonValue account = frame.value(u"account");
            if (!copied || !account.isObject() || !account.asObject().isSharedWith(lastAccount)) {
                lastAccount = account.toObject();
                lastCopy = deepCopy(account);
                copied = true;
            }
            snapshots.insert(&resultMember(frame, u"source_sequence"), resultMember(frame, u"timestamp_ns"), lastCopy);
        }
        joinNativeReplayPnl(report, points, snapshots, initialEquity.asString());
    });
    // The join reads the main stream first: its records are these.
    joinNativeReplayPositions(report, input, points, mainBars);
    pnlRead.get();
    if (initialEquity.isString()) {
        const JsonValue currency = resultMap(spec.value(u"instrument")).value(u"currency");
        data.performance_ = QuantReplayPerformance::native(currency.isString() ? currency.asString() : QString(),
                                                           data.fills_, initialEquity.asString(), std::move(points));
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
