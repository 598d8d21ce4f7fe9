/*
 * Checks engine replies against the bars they answer and writes their values into the candles.
 * Untyped replies go through projectInto(), which converts and checks each row first; typed ones
 * are checked in place. Both then hand a row window and a value lookup to writeRows(), the one
 * place that changes candles. publishUnchangedPrefix() uses the untyped path for a reply whose
 * bars have partly changed since the request.
 */
#include "candlegraph/utils/chart_study_projection.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/model/json_text_form.h"
#include "candlegraph/utils/chart_study_bars.h"
#include "candlegraph/utils/study_column_plan.h"
#include "candlegraph/utils/study_number_text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

namespace {

using Row = std::vector<std::optional<double>>;

std::optional<double> valueOf(const JsonValue &value)
{
    // Null stays an absent value and is not turned into zero, so the column plans can tell the two
    // apart.
    if (value.isNull())
        return std::nullopt;
    if (value.isNumber())
        return value.asNumber().toDouble();
    const QString text = jsonTextForm(value);
    const std::optional<double> number = readStudyDouble(text);
    if (!number)
        throw FormatException(QStringLiteral("Invalid double\n") + text);
    return number;
}

Row checkedRow(const JsonObject &row, const QString &expectedTime, qsizetype columnCount)
{
    if (jsonTextForm(row.value(u"time")) != expectedTime)
        throw StateError(QStringLiteral("ZIV indicator time"));
    const JsonValue values = row.value(u"values");
    if (!values.isArray() || values.asArray().size() != columnCount)
        throw StateError(QStringLiteral("ZIV indicator columns"));
    // The whole row is converted before the finite check, so an unreadable value is reported ahead
    // of an infinite one even when it stands later in the row.
    Row converted;
    converted.reserve(std::size_t(columnCount));
    for (const JsonValue &value : values.asArray())
        converted.push_back(valueOf(value));
    for (const auto &value : converted) {
        if (value && !std::isfinite(*value))
            throw StateError(QStringLiteral("ZIV nonfinite indicator"));
    }
    return converted;
}

// The time text row i must carry.
QString expectedTime(const KLineList &candles, const JsonArray *expected, qsizetype i)
{
    // With `expected`, the time is the text of the bar record the request was made from, not that
    // of the candle now at this place. Otherwise it is the candle's time in decimal digits.
    return expected ? jsonTextForm(expected->at(i).asObject().value(u"time")) : QString::number(candles[std::size_t(i)]->time);
}

// Writes rows [first, end) of a checked reply into those candles; valueAt
// gives row j's value in column k.
template <typename ValueAt>
void writeRows(const KLineList &candles, const JsonArray &columns, const JsonArray &studies, qsizetype first,
               qsizetype end, ValueAt valueAt)
{
    // An empty window returns before any column plan is built.
    if (end <= first)
        return;
    // The plans are built once per column and before the first candle is touched, so a column that
    // cannot be planned throws while the candles still hold their old values.
    const qsizetype maCount = StudyColumnPlan::maCount(studies);
    std::vector<StudyColumnPlan> plans;
    plans.reserve(std::size_t(columns.size()));
    for (const JsonValue &column : columns)
        plans.push_back(StudyColumnPlan::of(column.asObject(), studies, maCount));
    const bool byPeriod = StudyColumnPlan::hasRsiByPeriod(studies);

    for (qsizetype j = first; j < end; ++j) {
        KLineEntity &candle = *candles[std::size_t(j)];
        // Each candle starts from fresh holders: one zero per moving average and a label map of
        // its own. Replacing the map instead of clearing it leaves the old one intact for anyone
        // still sharing its pointer.
        candle.maValues.emplace(std::size_t(maCount), 0.0);
        candle.studyLabels = std::make_shared<std::map<QString, QString>>();
        if (byPeriod)
            candle.rsiByPeriod.emplace();
        for (std::size_t k = 0; k < plans.size(); ++k)
            plans[k].write(candle, valueAt(j, qsizetype(k)));
    }
}

void projectInto(const KLineList &candles, const JsonObject &reply, const JsonArray &studies,
                 const JsonArray *expected, std::optional<qsizetype> count, qsizetype writeFrom)
{
    const JsonArray &columns = studyReplyMaps(reply, "columns");
    const JsonArray &rows = studyReplyMaps(reply, "rows");
    // The row count is compared with the bars that were sent when `expected` is given, so candles
    // added or removed since then do not make the reply fail.
    const qsizetype expectedRows = expected ? expected->size() : qsizetype(candles.size());
    if (rows.size() != expectedRows)
        throw StateError(QStringLiteral("ZIV indicator row count"));
    // The window is cut to the requested count and to the candles present. With 100 rows, count
    // 98, 101 candles and writeFrom 95, candles 95 to 97 are written. A writeFrom past the end is
    // clamped to it and writes nothing.
    const qsizetype writeCount = std::min(count.value_or(rows.size()), qsizetype(candles.size()));
    const qsizetype first = std::clamp<qsizetype>(writeFrom, 0, writeCount);

    std::vector<Row> written;
    written.reserve(std::size_t(writeCount - first));
    // The loop covers every row, also those outside the window, so that a bad row anywhere throws
    // before writing begins. Only rows inside the window are kept.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Row row = checkedRow(rows.at(i).asObject(), expectedTime(candles, expected, i), columns.size());
        if (i >= first && i < writeCount)
            written.push_back(std::move(row));
    }
    // `written` starts at row `first`, hence the shift: in the example above, candle 95 takes
    // written[0].
    writeRows(candles, columns, studies, first, writeCount,
              [&](qsizetype j, qsizetype k) { return written[std::size_t(j - first)][k]; });
}

} // namespace

void ChartStudyProjection::project(const KLineList &candles, const JsonObject &reply, const JsonArray &studies,
                                   qsizetype writeFrom)
{
    // Without expected records, the row count and times are taken from the candles themselves.
    projectInto(candles, reply, studies, nullptr, std::nullopt, writeFrom);
}

void ChartStudyProjection::project(const KLineList &candles, const JsonObject &reply, const JsonArray &studies,
                                   const JsonArray &expected, qsizetype count, qsizetype writeFrom)
{
    projectInto(candles, reply, studies, &expected, count, writeFrom);
}

void ChartStudyProjection::project(const KLineList &candles, const ChartStudyColumns &reply, const JsonArray &studies,
                                   const JsonArray *expected, std::optional<qsizetype> count, qsizetype writeFrom)
{
    const qsizetype expectedRows = expected ? expected->size() : qsizetype(candles.size());
    // The rows must reach exactly to the last expected bar: from 98 with 2 rows answers 100 bars.
    // from 100 with no rows passes as well and writes nothing.
    if (reply.from + reply.rowCount() != expectedRows || reply.from > expectedRows)
        throw StateError(QStringLiteral("ZIV indicator row count"));
    // `i` counts bars of the whole list. The times are indexed from reply.from, so the shift is
    // made here, while value() takes the full row number and shifts by itself.
    for (qsizetype i = reply.from; i < expectedRows; ++i) {
        if (reply.times.at(i - reply.from) != expectedTime(candles, expected, i))
            throw StateError(QStringLiteral("ZIV indicator time"));
        for (qsizetype k = 0; k < reply.columns.size(); ++k) {
            const std::optional<double> &value = reply.value(i, k);
            if (value && !std::isfinite(*value))
                throw StateError(QStringLiteral("ZIV nonfinite indicator"));
        }
    }
    // Writing starts at the later of the two limits, since the reply has no values before
    // reply.from and the caller does not want any before writeFrom. With from 98, writeFrom 99 and
    // 100 candles, only candle 99 is written.
    const qsizetype end = std::min(count.value_or(expectedRows), qsizetype(candles.size()));
    writeRows(candles, reply.columns, studies, std::max(reply.from, writeFrom), end,
              [&](qsizetype j, qsizetype k) { return reply.value(j, k); });
}

bool ChartStudyProjection::publishUnchangedPrefix(const KLineList &candles, const JsonArray &takenBars,
                                                  const JsonObject &reply, const JsonArray &studies,
                                                  qsizetype writeFrom)
{
    // Compares the bars the reply was computed for with records built from the candles as they are
    // now.
    const qsizetype unchanged = ChartStudyBars::unchangedPrefix(takenBars, ChartStudyBars::bars(candles));
    // This returns before the reply is looked at, so a malformed reply does not throw when no
    // leading bar matches.
    if (unchanged == 0)
        return false;
    // The reply is still checked against all taken bars, though only the matching ones are
    // written. If the last of 200 bars has changed, 200 rows are checked and up to 199 candles
    // written. The result is true even when writeFrom leaves none of them to write.
    project(candles, reply, studies, takenBars, unchanged, writeFrom);
    return true;
}

} // namespace tavrin
