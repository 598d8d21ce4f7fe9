/*
 * Builds the JSON input of a run from frozen snapshots and takes it apart again. One function
 * turns a snapshot into a stream, another joins streams and records the main one's id, and the
 * last two tell main from side streams by comparing each id with that record. Stream ids therefore
 * have to differ: a side stream sharing the main id would be left out of the side list.
 */
#include "app/quant/ziv/ziv_frozen_input.h"

#include "app/quant/market/quant_dataset_snapshot.h"

namespace tavrin {

using namespace Qt::StringLiterals;

JsonObject zivFrozenStream(const QuantDatasetSnapshot &snapshot, const QString &id)
{
    QString csv = u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"_s;
    const QList<JsonObject> &bars = snapshot.bars();
    csv.reserve(csv.size() + bars.size() * 96);
    qint64 warmup = 0;
    for (const JsonObject &bar : bars) {
        if (bar.value(u"is_warmup") == JsonValue(true))
            ++warmup;
        // The order of these keys has to follow the header line above, as the fields are written
        // by position.
        for (const char16_t *key : {u"instrument_id", u"timeframe", u"open_time", u"close_time", u"open", u"high",
                                    u"low", u"close"}) {
            csv += bar.value(key).toString();
            csv += u',';
        }
        const JsonValue volume = bar.value(u"volume");
        csv += volume.isString() ? volume.asString() : u"0"_s;
        csv += u",true\n"_s;
    }
    const JsonObject dataset = snapshot.dataset();
    const JsonValue instrument = dataset.value(u"instrument").toObject().value(u"instrument_id");
    const JsonObject spec{{u"dataset_id"_s, snapshot.id()},
                          {u"snapshot_sha256"_s, snapshot.storedSha256()},
                          {u"instrument"_s, JsonObject{{u"id"_s, instrument}}},
                          {u"timeframe"_s, JsonObject{{u"id"_s, dataset.value(u"timeframe")}}}};
    const qsizetype count = snapshot.barCount();
    // Microseconds become nanoseconds by adding three zeros to the text, so no multiplication can
    // overflow: 1700000000000000 gives "1700000000000000000".
    const auto ns = [](qint64 micros) { return QString::number(micros) + u"000"_s; };
    JsonObject stream{{u"id"_s, id}, {u"csv"_s, std::move(csv)}, {u"history_spec"_s, spec}};
    // The warm-up count doubles as the index of the first bar after it, which relies on the
    // warm-up bars standing first: with 3 of 10 bars flagged, bar 3 gives the start. When no bar
    // follows the warm-up, or there are no bars, the start is null.
    stream.insert(u"start_ns"_s, count > warmup ? JsonValue(ns(snapshot.barTimes(warmup).open)) : JsonValue());
    stream.insert(u"end_ns"_s, count > 0 ? JsonValue(ns(snapshot.barTimes(count - 1).close)) : JsonValue());
    stream.insert(u"warmup_bars"_s, warmup);
    return stream;
}

JsonObject zivRunInput(JsonObject mainStream, std::vector<JsonObject> otherStreams)
{
    // Taken before the stream is moved into the list, after which its id could no longer be read.
    const JsonValue id = mainStream.value(u"id");
    JsonArray streams{std::move(mainStream)};
    for (JsonObject &stream : otherStreams)
        streams.append(std::move(stream));
    return JsonObject{{u"streams"_s, std::move(streams)}, {u"main"_s, id}};
}

JsonObject zivMainStream(const JsonObject &input)
{
    const JsonValue streams = input.value(u"streams");
    if (!streams.isArray())
        return input;
    for (const JsonValue &stream : streams.asArray()) {
        // The first stream with the main id wins.
        if (stream.isObject() && stream.asObject().value(u"id") == input.value(u"main"))
            return stream.asObject();
    }
    return {};
}

std::vector<std::pair<QString, QString>> zivSideStreams(const JsonObject &input)
{
    std::vector<std::pair<QString, QString>> out;
    const JsonValue streams = input.value(u"streams");
    if (!streams.isArray())
        return out;
    for (const JsonValue &stream : streams.asArray()) {
        const JsonObject row = stream.toObject();
        if (row.value(u"id") != input.value(u"main"))
            out.emplace_back(row.value(u"id").toString(), row.value(u"csv").toString());
    }
    return out;
}

} // namespace tavrin
