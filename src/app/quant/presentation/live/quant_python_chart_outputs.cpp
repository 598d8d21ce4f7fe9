/*
 * Keeps the plot values and markers a Python strategy reports and merges them into chart replies.
 * commit files each value under a normalised UTC time, and decorate looks up the bar's time in the
 * same text form, so the two meet on one key. The accumulated data stays, while a separate record
 * of changed keys is emptied each time delta reports it.
 */
#include "app/quant/presentation/live/quant_python_chart_outputs.h"

#include "app/quant/contracts/quant_timestamp.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

const QString kPlotPrefix = u"python.plot."_s;

// A missing field and a field of another kind give the same error, which names the key.
QString requiredText(const JsonObject &payload, QStringView key)
{
    const JsonValue *value = payload.find(key);
    if (!value || !value->isString())
        throw StateError(u"Python 图表请求字段不是文本："_s + key.toString());
    return value->asString();
}

// Extended ISO 8601 in UTC with milliseconds, and microseconds when there
// are any: 2024-05-06T07:08:09.000Z, 2024-05-06T07:08:09.000250Z.
QString utcText(qint64 micros)
{
    char16_t seconds[19];
    if (!QuantTimestamp::writeUtcSeconds(micros, seconds))
        throw FormatException(u"Invalid date format: "_s + QString::number(micros));
    // The remainder keeps the sign of micros in C++, so times before 1970 need the shift: -1
    // becomes 999999.
    const qint64 fraction = ((micros % 1'000'000) + 1'000'000) % 1'000'000;
    // For a fraction of 1250 this writes 001 for the milliseconds, and the next step appends 250,
    // giving .001250Z.
    QString text = QString::fromUtf16(seconds, 19) + u'.' + QString::number(fraction / 1000).rightJustified(3, u'0');
    if (fraction % 1000 != 0)
        text += QString::number(fraction % 1000).rightJustified(3, u'0');
    return text + u'Z';
}

// Different spellings of one instant end up as the same text and therefore share a row.
QString normalisedTime(const QString &text)
{
    const std::optional<qint64> micros = replayInstantMicros(text);
    if (!micros)
        throw FormatException(u"Invalid date format: "_s + text);
    return utcText(*micros);
}

// The list keeps the order of first change and the set answers the membership test; both must be
// filled and cleared together.
void addOnce(QStringList &order, QSet<QString> &held, const QString &key)
{
    if (!held.contains(key)) {
        held.insert(key);
        order.append(key);
    }
}

JsonObject plotColumn(const QString &series)
{
    return JsonObject{{u"node"_s, kPlotPrefix + series},
                      {u"kind"_s, u"python.plot"_s},
                      {u"port"_s, u"value"_s},
                      {u"settings"_s, JsonObject()},
                      {u"inputs"_s, JsonObject()}};
}

// A present member of a shape; absent gives the empty value.
template <typename Shape>
Shape member(const JsonObject &object, QStringView key, bool (JsonValue::*is)() const noexcept,
             const Shape &(JsonValue::*as)() const &)
{
    const JsonValue *value = object.find(key);
    if (!value)
        return Shape();
    // Only a missing key counts as absent. A member that is present but null fails this test and
    // throws.
    if (!(value->*is)())
        throw StateError(u"Python 图表回复字段格式无效："_s + key.toString());
    return (value->*as)();
}

} // namespace

// Handles two methods and ignores others without an error. A marker sent again under the same id
// replaces the stored one and is reported again.
void QuantPythonChartOutputs::commit(const QString &method, const JsonObject &payload)
{
    if (method == u"context.plot") {
        const QString series = requiredText(payload, u"series_id");
        // The order of first use fixes the column order in every later reply.
        if (!seriesIds_.contains(series))
            seriesIds_.append(series);
        const QString time = normalisedTime(requiredText(payload, u"timestamp"));
        JsonObject &row = rows_[time];
        row.insert(series, requiredText(payload, u"value"));
        addOnce(changedRows_, changedRowSet_, time);
    } else if (method == u"context.marker") {
        const QString id = requiredText(payload, u"marker_id");
        markers_.insert(id, payload);
        addOnce(changedMarkers_, changedMarkerSet_, id);
    }
}

void QuantPythonChartOutputs::decorate(JsonObject &reply, qint64 barTimeMicros)
{
    JsonArray columns = member(reply, u"chart_columns", &JsonValue::isArray, &JsonValue::asArray);
    JsonObject sample = member(reply, u"chart_sample", &JsonValue::isObject, &JsonValue::asObject);
    JsonArray values = member(sample, u"values", &JsonValue::isArray, &JsonValue::asArray);
    const auto row = rows_.constFind(utcText(barTimeMicros));
    // Columns and values grow in the same loop, so they stay aligned. With series a and b and only
    // b plotted at this bar, two columns are added and the values are null and b's text.
    for (const QString &series : seriesIds_) {
        columns.append(plotColumn(series));
        const JsonValue *value = row == rows_.cend() ? nullptr : row->find(series);
        values.append(value ? *value : JsonValue());
    }
    reply.insert(u"chart_columns"_s, columns);
    sample.insert(u"values"_s, values);
    reply.insert(u"chart_sample"_s, sample);
    // Replaced by the single extended sample, but only if the reply already had such an array.
    if (const JsonValue *samples = reply.find(u"chart_samples"); samples && samples->isArray())
        reply.insert(u"chart_samples"_s, JsonArray{sample});
    // Comes last because delta empties the change record; if a malformed member throws earlier,
    // the pending changes remain for the next reply.
    reply.insert(u"python_chart"_s, delta());
}

// Sends every series id each time, but only the rows and markers changed since the last call. A
// changed row is sent whole, with the values of all its series.
JsonObject QuantPythonChartOutputs::delta()
{
    JsonArray series;
    for (const QString &id : seriesIds_)
        series.append(id);
    JsonArray rows;
    for (const QString &time : changedRows_)
        rows.append(JsonObject{{u"timestamp"_s, time}, {u"values"_s, rows_.value(time)}});
    JsonArray markers;
    for (const QString &id : changedMarkers_)
        markers.append(markers_.value(id));
    changedRows_.clear();
    // If the set kept its keys, addOnce would skip a later change to the same row and it would
    // never be reported.
    changedRowSet_.clear();
    changedMarkers_.clear();
    changedMarkerSet_.clear();
    return JsonObject{{u"series"_s, series}, {u"rows"_s, rows}, {u"markers"_s, markers}};
}

} // namespace tavrin
