/*
 * Builds the reply bar by bar as one JSON text. Each piece asks the local buffer for room, is
 * written at the cursor it gets, and moves that cursor to its new end. Growth and the size limit
 * are handled where room is asked for, so the pieces need no checks of their own.
 */
#include "quant_engine/protocol/reply_writer.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/protocol/engine_limits.h"

#include <cstring>

namespace tavrin {

namespace {

// A growing buffer written through a raw cursor.
class Buffer {
public:
    explicit Buffer(qsizetype estimate)
    {
        bytes_.resize(estimate);
        cursor_ = bytes_.data();
    }

    // Makes room for need more bytes and gives the cursor.
    char *room(qsizetype need)
    {
        // Growing may move the bytes, so the position is kept as an offset; a cursor from an
        // earlier call is stale afterwards.
        const qsizetype used = cursor_ - bytes_.data();
        if (bytes_.size() - used < need) {
            if (used + need > EngineLimits::maxResponseBytes)
                throw EngineFailure(QStringLiteral("response_too_large"), QStringLiteral("studies"));
            bytes_.resize(std::max(bytes_.size() * 2, used + need));
            cursor_ = bytes_.data() + used;
        }
        return cursor_;
    }
    void advance(char *to) { cursor_ = to; }
    void append(const char *text, qsizetype size)
    {
        std::memcpy(room(size), text, size_t(size));
        cursor_ += size;
    }
    void append(const QByteArray &text) { append(text.constData(), text.size()); }

    QByteArray take()
    {
        bytes_.resize(cursor_ - bytes_.data());
        return std::move(bytes_);
    }

private:
    QByteArray bytes_;
    char *cursor_ = nullptr;
};

// A bar time as a JSON string; times are nearly always plain digits.
void appendString(Buffer &out, QStringView text)
{
    char *cursor = out.room(text.size() + 2);
    char *start = cursor;
    *cursor++ = '"';
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // One such character drops the attempt: the JSON writer redoes the whole text over the
        // bytes written so far, quotes included.
        if (u < 0x20 || u >= 0x7f || u == u'"' || u == u'\\') {
            out.advance(start);
            out.append(Json::compact(JsonValue(text.toString())));
            return;
        }
        *cursor++ = char(u);
    }
    *cursor++ = '"';
    out.advance(cursor);
}

} // namespace

QByteArray ReplyWriter::write(const JsonArray &columns, const BarTable &bars, const std::vector<Series> &series)
{
    // A first guess that saves regrowing: 1000 bars of 2 series start at 64 + 1000 x 92 = 92064
    // bytes.
    Buffer out(64 + bars.size() * (40 + qsizetype(series.size()) * 26));
    out.append("{\"columns\":", 11);
    out.append(Json::compact(columns));
    out.append(",\"rows\":[", 9);
    for (qsizetype bar = 0; bar < bars.size(); ++bar) {
        if (bar > 0)
            out.append(",", 1);
        out.append("{\"time\":", 8);
        appendString(out, bars.text(bar, BarTable::Time));
        out.append(",\"values\":[", 11);
        for (size_t column = 0; column < series.size(); ++column) {
            // The extra byte is for the comma.
            char *cursor = out.room(series[column].jsonRoom(bar) + 1);
            if (column > 0)
                *cursor++ = ',';
            out.advance(series[column].writeJson(cursor, bar));
        }
        out.append("]}", 2);
    }
    out.append("]}", 2);
    return out.take();
}

} // namespace tavrin
