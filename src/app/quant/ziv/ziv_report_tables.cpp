#include "app/quant/ziv/ziv_report_tables.h"

#include <QFuture>
#include <QString>
#include <QtConcurrent>

#include <limits>
#include <optional>
#include <vector>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// Bounds of what a table may claim: a report holds at most 128 MiB, so more
// rows than that could not each have held a value (and a table's rows must
// each hold one in some column, below).
constexpr qint64 kMaxRows = 134217728;

std::optional<qint64> integerOf(const JsonValue &value)
{
    return value.isNumber() ? value.asNumber().toInt64() : std::nullopt;
}

// One column, able to give its value at each row in order.
class Column {
public:
    // False for a column that is none of the forms or does not fit rows.
    bool read(const JsonValue &column, qint64 rows)
    {
        if (column.isArray()) {
            values_ = column.asArray();
            kind_ = Kind::Values;
            return values_.size() == rows;
        }
        if (!column.isObject())
            return false;
        const JsonObject &form = column.asObject();
        if (form.size() != 1)
            return false;
        if (const JsonValue *from = form.find(u"from")) {
            const std::optional<qint64> start = integerOf(*from);
            if (!start || *start < std::numeric_limits<qint64>::min() / 2 || *start > std::numeric_limits<qint64>::max() / 2)
                return false;
            kind_ = Kind::From;
            from_ = *start;
            return true;
        }
        if (const JsonValue *changes = form.find(u"changes")) {
            if (!changes->isArray())
                return false;
            qint64 last = -1;
            for (const JsonValue &change : changes->asArray()) {
                const JsonArray pair = change.toArray();
                const std::optional<qint64> row = pair.size() == 2 ? integerOf(pair.at(0)) : std::nullopt;
                if (!row || *row <= last || *row >= rows)
                    return false;
                last = *row;
            }
            values_ = changes->asArray();
            kind_ = Kind::Changes;
            return true;
        }
        if (const JsonValue *lists = form.find(u"lists")) {
            if (!lists->isArray())
                return false;
            for (const JsonValue &inner : lists->asArray()) {
                inner_.emplace_back();
                if (!inner_.back().read(inner, rows))
                    return false;
            }
            kind_ = Kind::Lists;
            return true;
        }
        return false;
    }

    // Whether the column holds a value per row (so the text itself bounds
    // the rows it claims).
    bool full() const noexcept { return kind_ == Kind::Values; }

    // The value at row, rows asked for in increasing order.
    JsonValue next(qint64 row)
    {
        switch (kind_) {
        case Kind::Values:
            return values_.at(row);
        case Kind::From:
            return from_ + row;
        case Kind::Changes:
            while (cursor_ < values_.size() && *integerOf(values_.at(cursor_).asArray().at(0)) <= row)
                current_ = values_.at(cursor_++).asArray().at(1);
            return current_;
        case Kind::Lists: {
            JsonArray list;
            list.reserve(qsizetype(inner_.size()));
            for (Column &inner : inner_)
                list.append(inner.next(row));
            return list;
        }
        }
        return {};
    }

private:
    enum class Kind { Values, From, Changes, Lists };
    Kind kind_ = Kind::Values;
    JsonArray values_;
    qint64 from_ = 0;
    qsizetype cursor_ = 0;
    JsonValue current_;
    std::vector<Column> inner_;
};

bool isColumnTable(const JsonValue &table)
{
    return table.isObject() && table.asObject().value(u"form") == JsonValue(u"columns"_s);
}

// One frame per equity point: the account of the last change frame at or
// before the point's bar.
JsonArray framesPerPoint(const JsonArray &changes, const JsonArray &points)
{
    JsonArray out;
    out.reserve(points.size());
    qsizetype cursor = 0;
    JsonValue account;
    bool hasAccount = false;
    for (const JsonValue &value : points) {
        const JsonObject point = value.toObject();
        const std::optional<qint64> bar = integerOf(point.value(u"bar_index"));
        if (!bar)
            continue;
        while (cursor < changes.size()) {
            const JsonObject frame = changes.at(cursor).toObject();
            const std::optional<qint64> at = integerOf(frame.value(u"bar_index"));
            if (!at || *at > *bar)
                break;
            account = frame.value(u"account");
            hasAccount = true;
            ++cursor;
        }
        if (!hasAccount)
            continue;
        out.append(JsonObject{{u"source_sequence"_s, point.value(u"source_sequence")},
                              {u"bar_index"_s, *bar},
                              {u"timestamp_ns"_s, point.value(u"timestamp_ns")},
                              {u"phase"_s, u"decision_close"_s},
                              {u"account"_s, account}});
    }
    return out;
}

} // namespace

JsonArray zivTableRows(const JsonValue &table)
{
    if (table.isArray())
        return table.asArray();
    if (!isColumnTable(table))
        return {};
    const JsonObject &form = table.asObject();
    const std::optional<qint64> rows = integerOf(form.value(u"rows"));
    const JsonValue columnsValue = form.value(u"columns");
    if (!rows || *rows < 0 || *rows > kMaxRows || !columnsValue.isObject())
        return {};
    std::vector<QString> keys;
    std::vector<Column> columns;
    bool full = false;
    for (const JsonMember &member : columnsValue.asObject()) {
        keys.push_back(member.key);
        columns.emplace_back();
        if (!columns.back().read(member.value, *rows))
            return {};
        full = full || columns.back().full();
    }
    // A table with rows has at least one column of a value per row: a
    // damaged record cannot claim millions of rows in a few bytes.
    if (*rows > 0 && !full)
        return {};
    JsonArray out;
    out.reserve(qsizetype(*rows));
    for (qint64 row = 0; row < *rows; ++row) {
        JsonObject object;
        object.reserve(qsizetype(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i)
            object.append(keys[i], columns[i].next(row));
        out.append(std::move(object));
    }
    return out;
}

JsonObject zivReadableReport(const JsonObject &report)
{
    JsonObject out = report;
    const JsonValue trace = report.value(u"chart_trace");
    const bool traceColumns = trace.isObject() && isColumnTable(trace.asObject().value(u"rows"));
    // The trace's rows are expanded on a worker of their own while this
    // thread expands the equity curve: the two tables read shared values
    // they never change and make their own.
    QFuture<JsonArray> traceRows;
    if (traceColumns)
        traceRows = QtConcurrent::run([rows = trace.asObject().value(u"rows")] { return zivTableRows(rows); });
    const JsonValue curve = report.value(u"equity_curve");
    if (isColumnTable(curve)) {
        const JsonArray points = zivTableRows(curve);
        out.insert(u"equity_curve"_s, points);
        out.insert(u"frames"_s, framesPerPoint(report.value(u"frames").toArray(), points));
    }
    if (traceColumns) {
        JsonObject expanded = trace.asObject();
        expanded.insert(u"rows"_s, traceRows.result());
        out.insert(u"chart_trace"_s, expanded);
    }
    const JsonValue optimization = report.value(u"optimization");
    if (optimization.isObject() && optimization.asObject().value(u"validation").isObject()) {
        JsonObject nested = optimization.asObject();
        nested.insert(u"validation"_s, zivReadableReport(nested.value(u"validation").asObject()));
        out.insert(u"optimization"_s, nested);
    }
    return out;
}

} // namespace tavrin
