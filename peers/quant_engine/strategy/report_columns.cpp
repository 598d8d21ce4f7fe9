#include "quant_engine/strategy/report_columns.h"

#include "quant_engine/strategy/engine_threads.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tavrin {

void appendKey(QByteArray &out, QByteArrayView key)
{
    out.append('"');
    out.append(key);
    out.append("\":", 2);
}

namespace {

// Writing straight into a text's storage, without one append per value:
// columnTailRoom makes room for at least `room` more bytes at the end and
// gives where they start; columnTailEnd then cuts the text where the
// writing ended.
char *columnTailRoom(QByteArray &out, qsizetype used, qsizetype room)
{
    if (out.size() - used < room)
        out.resize(used + room);
    return out.data() + used;
}

void columnTailEnd(QByteArray &out, qsizetype used)
{
    out.resize(used);
}

// Count values (from index first) written into out, separated by commas:
// room(index) bounds the bytes of one value, write(at, index) writes it and
// gives its end.
template <typename Room, typename Write>
void appendWrittenValues(QByteArray &out, qsizetype first, qsizetype count, const Room &room, const Write &write)
{
    qsizetype used = out.size();
    for (qsizetype index = first; index < first + count; ++index) {
        // The separator and the value; room for the rest of the column at
        // that size, so that a column of like values grows once.
        const qsizetype need = room(index) + 1;
        char *const begin = columnTailRoom(out, used, need * (first + count - index));
        char *end = begin;
        if (index > first)
            *end++ = ',';
        used += write(end, index) - begin;
    }
    columnTailEnd(out, used);
}

// The same as a JSON list.
template <typename Room, typename Write>
void appendWrittenList(QByteArray &out, qsizetype first, qsizetype count, const Room &room, const Write &write)
{
    out.append('[');
    appendWrittenValues(out, first, count, room, write);
    out.append(']');
}

// Fewer values than this a part do not pay for the part's thread.
constexpr qsizetype kSeriesColumnMinimumPart = 8192;

} // namespace

void appendSeriesColumn(QByteArray &out, const Series &series, qsizetype first, qsizetype count, int parts)
{
    const auto room = [&](qsizetype index) { return series.jsonRoom(index); };
    const auto write = [&](char *at, qsizetype index) { return series.writeJson(at, index); };
    parts = int(std::clamp<qsizetype>(count / kSeriesColumnMinimumPart, 1, std::max(1, parts)));
    if (parts == 1) {
        appendWrittenList(out, first, count, room, write);
        return;
    }
    // Each part's values in a text of its own, the first one in place,
    // then joined in order.
    const qsizetype each = count / parts;
    const auto partFirst = [&](int part) { return first + qsizetype(part) * each; };
    const auto partCount = [&](int part) { return part == parts - 1 ? first + count - partFirst(part) : each; };
    std::vector<QByteArray> texts(size_t(parts - 1));
    out.append('[');
    EngineThreads::instance().eachAtOnce(size_t(parts), [&](std::size_t task) {
        const int part = int(task);
        appendWrittenValues(part == 0 ? out : texts[size_t(part - 1)], partFirst(part), partCount(part), room, write);
    });
    for (const QByteArray &text : texts) {
        out.append(',');
        out.append(text);
    }
    out.append(']');
}

void appendSeriesValues(QByteArray &out, const Series &series, qsizetype first, qsizetype count)
{
    if (count <= 0)
        return;
    if (!out.isEmpty())
        out.append(',');
    appendWrittenValues(
        out, first, count, [&](qsizetype index) { return series.jsonRoom(index); },
        [&](char *at, qsizetype index) { return series.writeJson(at, index); });
}

void appendTimesColumn(QByteArray &out, const TrailingValues<qint64> &times, qsizetype first, qsizetype count)
{
    // Two quotes and at most 20 characters of a 64-bit integer.
    appendWrittenList(
        out, first, count, [](qsizetype) { return qsizetype(22); },
        [&](char *at, qsizetype index) {
            *at++ = '"';
            at = std::to_chars(at, at + 20, times[size_t(index)]).ptr;
            *at++ = '"';
            return at;
        });
}

void appendJsonString(QByteArray &out, QStringView value)
{
    out.append('"');
    const QByteArray bytes = value.toUtf8();
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.append('\\');
            out.append(c);
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            const char escape[6] = {'\\', 'u', '0', '0', hex[u >> 4], hex[u & 15]};
            out.append(escape, 6);
        } else {
            out.append(c);
        }
    }
    out.append('"');
}

void appendDecimalString(QByteArray &out, const mpz_class &value)
{
    out.append('"');
    FixedDecimal::appendText(out, value);
    out.append('"');
}

void ReportColumn::decimal(const mpz_class &value)
{
    Int128 small = 0;
    if (!FixedDecimal::toInt128(value, small)) {
        if (!values_.isEmpty())
            values_.append(',');
        appendDecimalString(values_, value);
        return;
    }
    // The common case written in place: a separator, the quoted text.
    const qsizetype used = values_.size();
    char *const begin = columnTailRoom(values_, used, FixedDecimal::textRoom + 3);
    char *end = begin;
    if (used > 0)
        *end++ = ',';
    *end++ = '"';
    end = FixedDecimal::writeText(end, small);
    *end++ = '"';
    columnTailEnd(values_, used + (end - begin));
}

void ReportColumn::text(QByteArrayView value)
{
    if (!values_.isEmpty())
        values_.append(',');
    values_.append('"');
    values_.append(value);
    values_.append('"');
}

void ReportColumn::null()
{
    if (!values_.isEmpty())
        values_.append(',');
    values_.append("null", 4);
}

void ReportColumn::beginChange(qsizetype row)
{
    changes_ = true;
    hasLast_ = true;
    if (!values_.isEmpty())
        values_.append(',');
    values_.append('[');
    values_.append(QByteArray::number(row));
    values_.append(',');
}

void ReportColumn::changedDecimal(qsizetype row, const mpz_class &value)
{
    if (hasLast_ && lastDecimal_ == value)
        return;
    beginChange(row);
    lastDecimal_ = value;
    appendDecimalString(values_, value);
    values_.append(']');
}

void ReportColumn::changedState(qsizetype row, int state)
{
    if (hasLast_ && lastState_ == state)
        return;
    beginChange(row);
    lastState_ = state;
    values_.append(state == 0 ? QByteArrayView("null") : state == 1 ? QByteArrayView("false") : QByteArrayView("true"));
    values_.append(']');
}

void ReportColumn::appendJson(QByteArray &out) const
{
    out.append(changes_ ? QByteArrayView("{\"changes\":[") : QByteArrayView("["));
    out.append(values_);
    out.append(changes_ ? QByteArrayView("]}") : QByteArrayView("]"));
}

} // namespace tavrin
