/*
 * Writes a bar's JSON object straight into the output buffer. append first does the checks that
 * can refuse the bar, on the texts and then on the two times, and only then grows the buffer once
 * to an upper bound, fills it through Cursor and cuts off the slack. Cursor checks no bounds, so
 * the size computed in append must cover each byte written.
 */
#include "app/quant/market/quant_bar_canonical.h"

#include "app/quant/market/quant_market_time.h"

#include <cstring>

namespace tavrin {

namespace {

// Accepts printable ASCII except the quote and the backslash. Each UTF-16 unit is then exactly one
// output byte, which both the size sum in append and the narrowing in Cursor::text rely on.
bool isPlain(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e || u == u'"' || u == u'\\')
            return false;
    }
    return true;
}

class Cursor {
public:
    explicit Cursor(char *at) : at_(at) {}

    template <qsizetype N>
    void raw(const char (&text)[N])
    {
        // N counts the literal's terminating zero, so N - 1 keeps it out of the JSON.
        std::memcpy(at_, text, N - 1);
        at_ += N - 1;
    }
    void text(QStringView value)
    {
        *at_++ = '"';
        const char16_t *units = value.utf16();
        for (qsizetype i = 0; i < value.size(); ++i)
            at_[i] = char(units[i]);
        at_ += value.size();
        *at_++ = '"';
    }
    void time(const char *written, qsizetype size)
    {
        *at_++ = '"';
        std::memcpy(at_, written, size_t(size));
        at_ += size;
        *at_++ = '"';
    }
    char *end() const { return at_; }

private:
    char *at_;
};

} // namespace

bool QuantBarCanonical::append(QByteArray &out, const QuantBarTexts &bar)
{
    const QStringView texts[] = {bar.instrumentId, bar.timeframe, bar.open, bar.high, bar.low, bar.close, bar.volume};
    qsizetype textSize = 0;
    for (const QStringView text : texts) {
        if (!isPlain(text))
            return false;
        textSize += text.size();
    }
    char openTime[QuantMarketTime::kMaxWrittenSize];
    char closeTime[QuantMarketTime::kMaxWrittenSize];
    const qsizetype openSize = QuantMarketTime::write(bar.openTime, openTime);
    const qsizetype closeSize = QuantMarketTime::write(bar.closeTime, closeTime);
    if (openSize == 0 || closeSize == 0)
        return false;

    // Keys in code point order, as canonical JSON sorts them.
    static constexpr qsizetype kFixed = sizeof(R"({"close":,"close_time":,"high":,"instrument_id":,"is_closed":true,)"
                                               R"("is_warmup":false,"low":,"open":,"open_time":,"timeframe":,"volume":})")
                                        - 1 + 2 * 9;
    const qsizetype start = out.size();
    // kFixed covers the keys, the longer warm-up word and 18 quotes around nine values, seven
    // texts and two times. A key or value added below must be added to kFixed too, or the cursor
    // runs past the end.
    out.resize(start + kFixed + textSize + openSize + closeSize);
    Cursor cursor(out.data() + start);
    cursor.raw(R"({"close":)");
    cursor.text(bar.close);
    cursor.raw(R"(,"close_time":)");
    cursor.time(closeTime, closeSize);
    cursor.raw(R"(,"high":)");
    cursor.text(bar.high);
    cursor.raw(R"(,"instrument_id":)");
    cursor.text(bar.instrumentId);
    cursor.raw(R"(,"is_closed":true,"is_warmup":)");
    if (bar.warmup)
        cursor.raw("true");
    else
        cursor.raw("false");
    cursor.raw(R"(,"low":)");
    cursor.text(bar.low);
    cursor.raw(R"(,"open":)");
    cursor.text(bar.open);
    cursor.raw(R"(,"open_time":)");
    cursor.time(openTime, openSize);
    cursor.raw(R"(,"timeframe":)");
    cursor.text(bar.timeframe);
    cursor.raw(R"(,"volume":)");
    cursor.text(bar.volume);
    cursor.raw("}");
    // "true" is one character shorter than "false".
    out.truncate(cursor.end() - out.constData());
    return true;
}

} // namespace tavrin
