/*
 * Cuts the window of bars for a live run out of the main stream's CSV text. The constructor finds
 * the stream whose id equals the input's "main", reads the open time of each data row, then picks
 * the rows between the warm-up start and the run's end and stores each as a map keyed by the
 * header. Instants are compared as integers of any size, so nanosecond values cannot overflow.
 * Whatever does not read leaves the constructor as an exception, so no half-built window exists.
 */
#include "app/quant/ziv/playback/ziv_live_playback.h"

#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/ziv/result_projection.h"
#include "app/utils/errors/exceptions.h"

#include <gmpxx.h>

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// An engine instant: a whole number of nanoseconds of any size.
mpz_class instant(const QString &text)
{
    const QString trimmed = text.trimmed();
    const bool digits = !trimmed.isEmpty() && std::all_of(trimmed.begin() + (trimmed.startsWith(u'-') ? 1 : 0),
                                                          trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // A lone "-" passes the digit test, because the range after its sign is empty, so it is
    // refused here. A leading "+" fails the digit test.
    if (!digits || trimmed == u"-")
        throw FormatException(u"Invalid radix-10 number"_s, 0);
    return mpz_class(trimmed.toStdString(), 10);
}

JsonObject mainStreamOf(const JsonObject &input)
{
    for (const JsonValue &stream : input.value(u"streams").toArray()) {
        if (stream.isObject() && stream.asObject().value(u"id") == input.value(u"main"))
            return stream.asObject();
    }
    throw StateError(u"No element"_s);
}

} // namespace

ZivLivePlayback::ZivLivePlayback(const JsonObject &input)
{
    const JsonObject stream = mainStreamOf(input);
    const QList<QStringList> rows = QuantCsvHistoricalDataProvider::readCsvRows(stream.value(u"csv").toString());
    const QStringList header = rows.isEmpty() ? QStringList() : rows.front();
    const qsizetype openColumn = header.indexOf(u"open_time"_s);
    const mpz_class start = instant(resultText(stream.value(u"start_ns")));
    const mpz_class end = instant(resultText(stream.value(u"end_ns")));
    std::vector<mpz_class> opens;
    opens.reserve(size_t(std::max<qsizetype>(0, rows.size() - 1)));
    // Row 0 is the header, so opens[k] belongs to rows[k + 1].
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        opens.push_back(instant(replayInstantNanosText(openColumn >= 0 && openColumn < row.size() ? row.at(openColumn)
                                                                                                  : QString())));
    }
    const auto first = std::find_if(opens.begin(), opens.end(), [&](const mpz_class &open) { return open >= start; });
    if (first == opens.end())
        throw StateError(u"冻结行情范围为空"_s);
    bool ok = false;
    const QString warmupText = resultText(stream.value(u"warmup_bars")).trimmed();
    const qint64 warmup = warmupText.toLongLong(&ok);
    if (!ok)
        throw FormatException(warmupText, 0);
    const qint64 firstIndex = qint64(first - opens.begin());
    // With the first bar at index 500 and 200 warm-up bars the window starts at 300; with the
    // first bar at 120 it starts at 0.
    firstRow_ = qsizetype(std::clamp<qint64>(firstIndex - warmup, 0, qint64(opens.size())));
    // The end is exclusive: a bar that opens exactly at the end is left out, and the loop stops
    // there.
    for (qsizetype i = firstRow_; i < qsizetype(opens.size()) && opens[size_t(i)] < end; ++i) {
        const QStringList &row = rows.at(i + 1);
        JsonObject bar;
        bar.reserve(header.size());
        // A short row is padded with empty fields, and fields beyond the header are dropped.
        for (qsizetype c = 0; c < header.size(); ++c)
            bar.append(header.at(c), c < row.size() ? row.at(c) : QString());
        bars_.push_back(std::move(bar));
    }
}

} // namespace tavrin
