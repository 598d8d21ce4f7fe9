/*
 * Turns the JSON text of a bar list into columns of scaled integers in two stages. The constructor
 * runs a scanner over the whole text once, checks its shape and keeps a view of each field;
 * numbers are parsed later, when a column, an average or the times are first asked for, and then
 * cached. Shape errors therefore surface at construction and value errors at first use. Tables
 * built from ready columns skip the scanner and answer from what they were given. Returned
 * references point into the table or to the caller's own series.
 */
#include "quant_engine/arithmetic/bar_table.h"

#include "quant_engine/engine_failure.h"

#include <QRegularExpression>
#include <QStringList>

namespace tavrin {

namespace {

const QString kBars = QStringLiteral("bars");
// Times further than 100,000,000 days from the epoch are no bar times
// (and could not be shifted by a time zone safely).
constexpr qint64 kMaxTimeMs = 8640000000000000;

// Being noreturn, it can end a function that must give a value, as in escaped(), without a return
// after it.
[[noreturn]] void invalidBars()
{
    throw EngineFailure(QStringLiteral("invalid_bars"), kBars);
}

// Bars count from 0, so the third bar is reported as "bars.2".
QString barPath(qsizetype bar)
{
    return kBars + u'.' + QString::number(bar);
}

// A strict reader of the one shape the bar list has: an array of objects of
// texts. It walks the UTF-16 text in place; only texts with escapes are
// copied.
class BarScanner {
public:
    // The deque belongs to the table, not to the scanner, because the views string() gives out may
    // point into it long after the scanner is gone.
    BarScanner(QStringView text, std::deque<QString> &decoded)
        : p_(text.utf16())
        , end_(text.utf16() + text.size())
        , decoded_(decoded)
    {
    }

    void skipSpace()
    {
        while (p_ < end_ && (*p_ == u' ' || *p_ == u'\n' || *p_ == u'\r' || *p_ == u'\t'))
            ++p_;
    }
    bool atEnd() const { return p_ >= end_; }
    // The zero given at the end matches no token the callers look for, so a text cut short fails
    // through their ordinary checks.
    char16_t peek() const { return atEnd() ? u'\0' : *p_; }
    bool take(char16_t c)
    {
        if (p_ >= end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }
    void expect(char16_t c)
    {
        if (!take(c))
            invalidBars();
    }

    // A JSON string at the current position.
    QStringView string()
    {
        expect(u'"');
        const char16_t *start = p_;
        const char16_t *p = p_;
        const char16_t *const end = end_;
        // Stops at the closing quote, at an escape or at a raw control character, which JSON
        // forbids inside a string; the last of these and the end of the text are both rejected
        // below.
        while (p < end && *p != u'"' && *p != u'\\' && *p >= 0x20)
            ++p;
        p_ = p;
        if (p_ == end_ || *p_ < 0x20)
            invalidBars();
        // The position stays on the backslash, so escaped() can copy what lies before it unchanged
        // and decode from there.
        if (*p_ == u'\\')
            return escaped(start);
        // The old position ends the view, so the quote is left out, while the scanner moves on
        // behind it.
        return QStringView(start, p_++);
    }

    // Skips any JSON value that is not a string (to report its type);
    // nesting is bounded so that no text can exhaust the stack.
    void skipValue(int depth = 0)
    {
        // The outermost value has depth 0, so values down to depth 64 are read and one at depth 65
        // is refused.
        if (depth > kMaxDepth)
            invalidBars();
        const char16_t c = peek();
        if (c == u'"') {
            string();
        } else if (c == u'{' || c == u'[') {
            const char16_t close = c == u'{' ? u'}' : u']';
            ++p_;
            skipSpace();
            // Empty containers leave here, because the loop below demands an element after each
            // comma: "[1,]" fails when the bracket is read as a value.
            if (take(close))
                return;
            do {
                skipSpace();
                if (close == u'}') {
                    string();
                    skipSpace();
                    expect(u':');
                    skipSpace();
                }
                skipValue(depth + 1);
                skipSpace();
            } while (take(u','));
            expect(close);
        } else {
            const char16_t *start = p_;
            // Gathers a wider run than JSON allows and then judges the word whole: "-1.5e3"
            // passes, while "01", "5x" and an empty run match neither a literal nor the number
            // pattern.
            while (p_ < end_ && ((*p_ >= u'0' && *p_ <= u'9') || (*p_ >= u'a' && *p_ <= u'z') || *p_ == u'-'
                                 || *p_ == u'+' || *p_ == u'.' || *p_ == u'E'))
                ++p_;
            const QStringView word(start, p_);
            if (word != u"true" && word != u"false" && word != u"null" && !isNumber(word))
                invalidBars();
        }
    }

private:
    static constexpr int kMaxDepth = 64;

    static bool isNumber(QStringView word)
    {
        static const QRegularExpression pattern(
            QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
        return pattern.match(word).hasMatch();
    }

    int hex4()
    {
        // Checked before the loop, which then reads its four characters without looking at the end
        // again.
        if (end_ - p_ < 4)
            invalidBars();
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const char16_t c = *p_++;
            // Each hex digit moves the earlier ones up four bits: "0041" gives 0, 0, 4 and then
            // 65, the letter A.
            value <<= 4;
            if (c >= u'0' && c <= u'9')
                value |= c - u'0';
            else if (c >= u'a' && c <= u'f')
                value |= c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                value |= c - u'A' + 10;
            else
                invalidBars();
        }
        return value;
    }

    // The rest of a string that holds escapes, decoded into a copy.
    QStringView escaped(const char16_t *start)
    {
        QString out = QStringView(start, p_).toString();
        while (p_ < end_) {
            const char16_t c = *p_++;
            if (c == u'"') {
                // The view given back points at the characters of this copy, which the table keeps
                // as long as it lives.
                decoded_.push_back(std::move(out));
                return decoded_.back();
            }
            if (c < 0x20)
                invalidBars();
            if (c != u'\\') {
                out.append(QChar(c));
                continue;
            }
            if (p_ == end_)
                invalidBars();
            switch (*p_++) {
            case u'"': out.append(u'"'); break;
            case u'\\': out.append(u'\\'); break;
            case u'/': out.append(u'/'); break;
            case u'b': out.append(u'\b'); break;
            case u'f': out.append(u'\f'); break;
            case u'n': out.append(u'\n'); break;
            case u'r': out.append(u'\r'); break;
            case u't': out.append(u'\t'); break;
            // One escape adds one UTF-16 unit, so a character written as two surrogate escapes
            // comes together from two passes; the pairing itself is not checked.
            case u'u': out.append(QChar(char16_t(hex4()))); break;
            default: invalidBars();
            }
        }
        // Reached when the text ends before a closing quote.
        invalidBars();
    }

    const char16_t *p_;
    const char16_t *end_;
    std::deque<QString> &decoded_;
};

// Indexed by BarTable::Field, so the order here must stay that of the enum.
const std::array<QString, BarTable::FieldCount> &fieldNames()
{
    static const std::array<QString, BarTable::FieldCount> names = {
        QStringLiteral("time"), QStringLiteral("open"), QStringLiteral("high"),
        QStringLiteral("low"), QStringLiteral("close"), QStringLiteral("volume")};
    return names;
}

// The field a key names, or -1; keys are told apart by length and first
// letter before one comparison.
int fieldOf(QStringView key)
{
    // The switch only picks a candidate: "name" has four letters and is first taken for High, then
    // the final comparison turns it into -1. A new field needs both its length here and its name
    // in the list.
    int field = -1;
    switch (key.size()) {
    case 3:
        field = BarTable::Low;
        break;
    case 4:
        field = key[0] == u't' ? BarTable::Time : key[0] == u'o' ? BarTable::Open : BarTable::High;
        break;
    case 5:
        field = BarTable::Close;
        break;
    case 6:
        field = BarTable::Volume;
        break;
    default:
        return -1;
    }
    return key == fieldNames()[size_t(field)] ? field : -1;
}

} // namespace

QString BarTable::fieldName(Field field)
{
    return fieldNames()[size_t(field)];
}

// Errors are thrown in reading order, so a wrong type or missing key in an early bar is reported
// before broken JSON further on.
BarTable::BarTable(QStringView text)
{
    BarScanner scanner(text, decoded_);
    scanner.skipSpace();
    scanner.expect(u'[');
    scanner.skipSpace();
    if (!scanner.take(u']')) {
        do {
            scanner.skipSpace();
            const qsizetype index = qsizetype(bars_.size());
            if (scanner.peek() != u'{') {
                // The wrong value is read to its end first, so "[5]" gives "invalid_type" at
                // "bars.0" but "[5x]", which is not JSON, gives "invalid_bars".
                scanner.skipValue();
                throw EngineFailure(QStringLiteral("invalid_type"), barPath(index));
            }
            scanner.expect(u'{');
            Bar bar;
            std::array<bool, FieldCount> seen {};
            // Room starts at 1024 bars and doubles when full, so long lists cause few moves of the
            // stored views.
            if (bars_.capacity() == bars_.size())
                bars_.reserve(std::max<size_t>(1024, bars_.size() * 2));
            scanner.skipSpace();
            // An empty object skips the key loop and fails the check below with its first field,
            // "time".
            if (!scanner.take(u'}')) {
                do {
                    scanner.skipSpace();
                    const QStringView key = scanner.string();
                    scanner.skipSpace();
                    scanner.expect(u':');
                    scanner.skipSpace();
                    // Checked before the key is looked up, so an ignored key must carry a text
                    // too: "note" with the value 1 is refused at "bars.0.note".
                    if (scanner.peek() != u'"') {
                        scanner.skipValue();
                        throw EngineFailure(QStringLiteral("invalid_type"), barPath(index) + u'.' + key.toString());
                    }
                    const QStringView value = scanner.string();
                    const int field = fieldOf(key);
                    if (field >= 0) {
                        // A key given twice keeps its last value.
                        bar[size_t(field)] = value;
                        seen[size_t(field)] = true;
                    }
                    scanner.skipSpace();
                } while (scanner.take(u','));
                scanner.expect(u'}');
            }
            // Runs in enum order, so a bar lacking both "open" and "close" is reported for "open".
            for (int field = 0; field < FieldCount; ++field) {
                if (!seen[size_t(field)])
                    throw EngineFailure(QStringLiteral("missing_key"), barPath(index) + u'.' + fieldNames()[size_t(field)]);
            }
            bars_.push_back(bar);
            scanner.skipSpace();
        } while (scanner.take(u','));
        scanner.expect(u']');
    }
    scanner.skipSpace();
    // Only white space may follow the list; "[] 1" is refused.
    if (!scanner.atEnd())
        invalidBars();
    size_ = qsizetype(bars_.size());
}

// The length is taken from the times, so the five columns must be as long. size_ is declared
// before times_ and so is set first, before timesMs is moved from. No texts are stored: text()
// must not be called on such a table, nor column(Time), which would read them.
BarTable::BarTable(std::array<Series, 5> values, std::vector<qint64> timesMs)
    : size_(qsizetype(timesMs.size()))
    , times_(std::move(timesMs))
{
    for (int field = Open; field <= Volume; ++field)
        columns_[size_t(field)] = std::move(values[size_t(field - Open)]);
}

// Keeps only addresses, so later changes to the caller's series show through the table. As with
// the owning form, text() and column(Time) have nothing to read.
BarTable::BarTable(const std::array<const Series *, 5> &values, const std::vector<qint64> &timesMs)
    : size_(qsizetype(timesMs.size()))
    , borrowedTimes_(&timesMs)
{
    for (int field = Open; field <= Volume; ++field)
        borrowed_[size_t(field)] = values[size_t(field - Open)];
}

// Answers from a borrowed series first, then from the cached column, and parses the texts only
// when there is neither.
const Series &BarTable::column(Field field)
{
    if (const Series *borrowed = borrowed_[size_t(field)])
        return *borrowed;
    std::optional<Series> &column = columns_[size_t(field)];
    if (!column) {
        // Filled in a local series and stored once complete, so a bad value leaves the column
        // unset and the next call fails in the same way.
        Series values(size());
        mpz_class value;
        for (qsizetype i = 0; i < size(); ++i) {
            if (!FixedDecimal::parse(text(i, field), value))
                throw EngineFailure(QStringLiteral("invalid_value"), barPath(i) + u'.' + fieldName(field));
            values.set(i, value);
        }
        column = std::move(values);
    }
    return *column;
}

const Series &BarTable::source(const QString &name)
{
    static const QStringList plain = {QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low"),
                                      QStringLiteral("close")};
    const qsizetype index = plain.indexOf(name);
    // The list follows the enum from Open on: "low" is at index 2, and Open + 2 is Low.
    if (index >= 0)
        return column(Field(Open + index));
    for (const auto &[sourceName, series] : sources_) {
        if (sourceName == name)
            return series;
    }
    // These pointers outlast the further column() calls because the columns sit in a fixed array.
    // The last branch takes all remaining names as "ohlc4", so callers must pass one of the seven
    // sources.
    std::vector<const Series *> parts;
    if (name == u"hl2")
        parts = {&column(High), &column(Low)};
    else if (name == u"hlc3")
        parts = {&column(High), &column(Low), &column(Close)};
    else
        parts = {&column(Open), &column(High), &column(Low), &column(Close)};
    Series average(size());
    mpz_class sum;
    mpz_class part;
    for (qsizetype i = 0; i < size(); ++i) {
        sum = 0;
        for (const Series *series : parts) {
            series->get(i, part);
            sum += part;
        }
        // The sum is already scaled, so dividing by the plain count keeps the scale: 10 and 5 sum
        // to 15 units and give 7.5. The division drops the remainder, so 1, 1 and 2 give
        // 1.333333333333333333.
        mpz_tdiv_q_ui(sum.get_mpz_t(), sum.get_mpz_t(), parts.size());
        average.set(i, sum);
    }
    // Adding at the end of a deque does not move its elements, so references given out for earlier
    // averages stay valid.
    sources_.emplace_back(name, std::move(average));
    return sources_.back().second;
}

const std::vector<qint64> &BarTable::times()
{
    if (borrowedTimes_)
        return *borrowedTimes_;
    if (!times_) {
        std::vector<qint64> values(static_cast<size_t>(size()));
        for (qsizetype i = 0; i < size(); ++i) {
            bool ok = false;
            // The conversion clears ok for an empty text, a fraction or a number beyond 64 bits,
            // but would accept a leading plus or surrounding spaces, hence the extra test.
            const QStringView timeText = text(i, Time);
            values[size_t(i)] = timeText.toLongLong(&ok);
            // Only plain digits (with an optional minus) count as a time.
            const bool plain = !timeText.isEmpty() && !timeText.startsWith(u'+') && !timeText.contains(u' ');
            if (!ok || !plain || values[size_t(i)] > kMaxTimeMs || values[size_t(i)] < -kMaxTimeMs)
                throw EngineFailure(QStringLiteral("invalid_value"), barPath(i) + QStringLiteral(".time"));
        }
        // Stored only after the last bar has passed, so a failed read is never cached.
        times_ = std::move(values);
    }
    return *times_;
}

} // namespace tavrin
