/*
 * Turns the engine's JSON answers into ChartStudyColumns, a flat table of optional doubles stored
 * row by row. A full reply arrives as row objects and is appended in order, while a session answer
 * arrives as one list per column and is transposed into the same layout. Both paths read each
 * value through read() and reject lists whose length would leave the table uneven, because value()
 * finds a cell by arithmetic alone.
 */
#include "candlegraph/utils/chart_study_columns.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/model/json_text_form.h"
#include "candlegraph/utils/study_number_text.h"

#include <charconv>

namespace tavrin {

namespace {

// A plain decimal ("-12.5", "3"): read correctly rounded, as the general
// reader would; other texts take the general reader.
std::optional<double> plainDecimal(QByteArrayView bytes)
{
    // Accepts an optional minus, at least one digit and, after a point, at least one more digit.
    // Texts such as "+3", ".5", "5." or "1e5" give nothing here, and so does an empty text.
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    const char *c = p;
    if (c != end && *c == '-')
        ++c;
    const char *digits = c;
    while (c != end && *c >= '0' && *c <= '9')
        ++c;
    if (c == digits)
        return std::nullopt;
    if (c != end && *c == '.') {
        const char *fraction = ++c;
        while (c != end && *c >= '0' && *c <= '9')
            ++c;
        if (c == fraction)
            return std::nullopt;
    }
    double value = 0;
    // The scan must have reached the end, since from_chars would otherwise stop quietly at the
    // first character it cannot use: "12abc" would read as 12. An out-of-range result also gives
    // nothing and is left to the general reader.
    if (c != end || std::from_chars(p, end, value).ec != std::errc())
        return std::nullopt;
    return value;
}

[[noreturn]] void badSession()
{
    throw StateError(QStringLiteral("ZIV indicator session"));
}

} // namespace

const JsonArray &studyReplyMaps(const JsonObject &reply, const char *key)
{
    // The result refers to the array inside `reply`, so the reply has to outlive it. A missing key
    // fails in the same way as a value that is not a list; an empty list passes.
    const JsonValue *list = reply.find(QString::fromLatin1(key));
    const auto fail = [key] { return StateError(QStringLiteral("ZIV indicator reply ") + QString::fromLatin1(key)); };
    if (!list || !list->isArray())
        throw fail();
    for (const JsonValue &entry : list->asArray()) {
        if (!entry.isObject())
            throw fail();
    }
    return list->asArray();
}

std::optional<double> ChartStudyColumns::read(const JsonValue &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isNumber())
        return value.asNumber().toDouble();
    // A text that is not a plain decimal is no error yet: it falls through to the slower reader
    // below, and only a failure there throws.
    if (const std::optional<QByteArrayView> bytes = value.textBytes()) {
        if (const std::optional<double> number = plainDecimal(*bytes))
            return number;
    }
    const QString text = jsonTextForm(value);
    const std::optional<double> number = readStudyDouble(text);
    if (!number)
        throw FormatException(QStringLiteral("Invalid double\n") + text);
    return number;
}

ChartStudyColumns ChartStudyColumns::fromRows(const JsonObject &reply)
{
    ChartStudyColumns typed;
    typed.columns = studyReplyMaps(reply, "columns");
    const JsonArray &rows = studyReplyMaps(reply, "rows");
    // `from` keeps its default 0, so row numbers and table rows coincide in this form.
    const qsizetype columnCount = typed.columns.size();
    typed.times.reserve(rows.size());
    typed.values.reserve(std::size_t(rows.size() * columnCount));
    for (const JsonValue &entry : rows) {
        const JsonObject &row = entry.asObject();
        typed.times.append(jsonTextForm(row.value(u"time")));
        // Each row must bring exactly one value per column. With 3 columns, row 2, column 1 is
        // looked up at 2 * 3 + 1 = 7; one short row would shift every value after it.
        const JsonValue *values = row.find(u"values");
        if (!values || !values->isArray() || values->asArray().size() != columnCount)
            throw StateError(QStringLiteral("ZIV indicator columns"));
        for (const JsonValue &value : values->asArray())
            typed.values.push_back(read(value));
    }
    return typed;
}

ChartStudyColumns ChartStudyColumns::fromSession(const JsonObject &answer, JsonArray columns)
{
    ChartStudyColumns typed;
    typed.columns = std::move(columns);
    const JsonValue *from = answer.find(u"from");
    const JsonValue *times = answer.find(u"times");
    const JsonValue *values = answer.find(u"values");
    if (!from || !from->isInteger() || !times || !times->isArray() || !values || !values->isArray())
        badSession();
    // `from` becomes the number of the first row in the answer and is subtracted in value(), so a
    // negative one is refused here.
    const std::optional<qint64> first = from->asNumber().toInt64();
    if (!first || *first < 0)
        badSession();
    typed.from = qsizetype(*first);
    const qsizetype columnCount = typed.columns.size();
    const JsonArray &byColumn = values->asArray();
    if (byColumn.size() != columnCount)
        throw StateError(QStringLiteral("ZIV indicator columns"));
    // The number of times fixes the row count that every column list must match. No times with
    // empty lists is a valid answer of zero rows.
    const qsizetype rows = times->asArray().size();
    typed.times.reserve(rows);
    for (const JsonValue &time : times->asArray())
        typed.times.append(jsonTextForm(time));
    // Sized before filling, because the values come column by column but are stored row by row.
    // With 2 columns and 3 rows, the list of column 1 fills places 1, 3 and 5.
    typed.values.resize(std::size_t(rows * columnCount));
    for (qsizetype column = 0; column < columnCount; ++column) {
        const JsonValue &list = byColumn.at(column);
        if (!list.isArray() || list.asArray().size() != rows)
            throw StateError(QStringLiteral("ZIV indicator columns"));
        qsizetype row = 0;
        for (const JsonValue &value : list.asArray())
            typed.values[std::size_t(row++ * columnCount + column)] = read(value);
    }
    return typed;
}

} // namespace tavrin
