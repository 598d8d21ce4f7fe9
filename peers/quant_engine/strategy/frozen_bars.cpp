/*
 * Turns CSV text into columns of exact prices and times in one pass. read cuts out a line,
 * splitRecord marks its ten fields as views into the text, parseUtcMs converts the two times, and
 * plainDecimal converts ordinary numbers, leaving the rest to FixedDecimal::parse. The index i
 * counts accepted bars and is the common position in the columns, while record counts lines, so
 * blank lines leave no gaps. A bar that breaks a rule ends the read with an exception.
 */
#include "quant_engine/strategy/frozen_bars.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

constexpr int kColumns = 10;

// Counts days from 1970-01-01, with years taken to begin in March so that a leap day comes last.
// For 2024-01-01 the year becomes 2023, era is 5, yoe 23, doy 306 and doe 8706, which gives 730485
// + 8706 - 719468 = 19723.
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

bool digits(QStringView text, qsizetype from, qsizetype count, int &out)
{
    if (from + count > text.size())
        return false;
    out = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        out = out * 10 + (c - u'0');
    }
    return true;
}

// The fields of one CSV record (quoted fields keep their inner text; a
// doubled quote inside stays doubled, which no value or time contains).
bool splitRecord(QStringView line, std::array<QStringView, kColumns> &fields)
{
    const QChar *at = line.data();
    const QChar *const end = at + line.size();
    for (int column = 0; column < kColumns; ++column) {
        const QChar *start = at;
        const QChar *stop = at;
        if (at < end && *at == u'"') {
            start = ++at;
            while (at < end && *at != u'"')
                ++at;
            if (at == end)
                return false;
            stop = at++;
        } else {
            while (at < end && *at != u',')
                ++at;
            stop = at;
        }
        fields[size_t(column)] = QStringView(start, stop - start);
        const bool last = column == kColumns - 1;
        // A field must be followed by a comma and the last one by the end of the line, so an
        // eleventh column or text after a closing quote refuses the record.
        if (last ? at != end : (at == end || *at != u','))
            return false;
        ++at;
    }
    return true;
}

// A plain non-negative decimal (at most 19 whole and 18 fraction digits)
// straight into its scaled 128-bit form; false for anything else, which
// the full reader then takes.
bool plainDecimal(QStringView text, Int128 &out)
{
    const QChar *at = text.data();
    const QChar *const end = at + text.size();
    quint64 whole = 0;
    int wholeDigits = 0;
    while (at < end && at->unicode() >= u'0' && at->unicode() <= u'9') {
        // Nineteen digits fit a quint64, since 9999999999999999999 is below 2 to the 64th; a
        // twentieth might not.
        if (++wholeDigits > 19)
            return false;
        whole = whole * 10 + (at->unicode() - u'0');
        ++at;
    }
    if (wholeDigits == 0)
        return false;
    quint64 fraction = 0;
    int fractionDigits = 0;
    if (at < end && *at == u'.') {
        ++at;
        while (at < end && at->unicode() >= u'0' && at->unicode() <= u'9') {
            if (++fractionDigits > 18)
                return false;
            fraction = fraction * 10 + (at->unicode() - u'0');
            ++at;
        }
        if (fractionDigits == 0)
            return false;
    }
    if (at != end)
        return false;
    // Pads the fraction to 18 digits: for 12.5 the 5 becomes 500000000000000000 and the result is
    // 12500000000000000000.
    for (int i = fractionDigits; i < 18; ++i)
        fraction *= 10;
    out = Int128(whole) * Int128(1000000000000000000LL) + Int128(fraction);
    return true;
}

} // namespace

bool parseUtcMs(QStringView text, qint64 &out)
{
    int year, month, day, hour, minute, second, millis = 0;
    // The length test has to come first because the separators are read by fixed index; the
    // shortest accepted form has 20 characters. On failure out is left as it was.
    if (text.size() < 20 || !digits(text, 0, 4, year) || text[4] != u'-' || !digits(text, 5, 2, month)
        || text[7] != u'-' || !digits(text, 8, 2, day) || text[10] != u'T' || !digits(text, 11, 2, hour)
        || text[13] != u':' || !digits(text, 14, 2, minute) || text[16] != u':' || !digits(text, 17, 2, second))
        return false;
    qsizetype position = 19;
    if (text[position] == u'.') {
        if (!digits(text, 20, 3, millis))
            return false;
        position = 23;
    }
    // The Z must be the last character, at index 19 without milliseconds and 23 with them.
    // Comparing the length first keeps the index in range when it is read.
    if (position != text.size() - 1 || text[position] != u'Z')
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return false;
    out = ((daysFromCivil(year, unsigned(month), unsigned(day)) * 24 + hour) * 60 + minute) * 60000
          + qint64(second) * 1000 + millis;
    return true;
}

FrozenBars FrozenBars::read(QStringView csv, const QString &path)
{
    static const QString header =
        u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed"_s;
    FrozenBars bars;
    qsizetype position = 0;
    qint64 record = 0;
    // One pass: the columns get room for every line (blank lines included)
    // and give back what blank lines left unused.
    const qsizetype room = csv.count(u'\n') + 1;
    for (Series &series : bars.values)
        series = Series(room);
    bars.openMs.resize(size_t(room));
    bars.closeNs.resize(size_t(room));
    mpz_class value;
    std::array<QStringView, kColumns> fields;
    qsizetype i = 0;
    while (position < csv.size()) {
        qsizetype end = csv.indexOf(u'\n', position);
        if (end < 0)
            end = csv.size();
        QStringView line = csv.mid(position, end - position);
        position = end + 1;
        ++record;
        if (line.trimmed().isEmpty())
            continue;
        if (!splitRecord(line, fields))
            throw EngineFailure(u"invalid_bars"_s, record == 1 ? path : path + u'.' + QString::number(record));
        // Joining the unquoted fields lets a quoted header match as well. The header has to be on
        // the first line: after a blank one it would be read as a bar and refused.
        if (record == 1) {
            QString names;
            for (const QStringView field : fields)
                names += (names.isEmpty() ? QString() : u","_s) + field.toString();
            if (names != header)
                throw EngineFailure(u"invalid_bars"_s, path);
            continue;
        }
        const auto at = [&] { return path + u'.' + QString::number(i + 2); };
        if (i == 0)
            bars.instrument = fields[0].toString();
        qint64 closeMs = 0;
        // A bar must close after it opens and after the bar before it, so closeNs rises strictly.
        // The upper limit is the largest qint64 divided by 1000000, which has to be checked before
        // the multiplication below.
        if (!parseUtcMs(fields[2], bars.openMs[size_t(i)]) || !parseUtcMs(fields[3], closeMs)
            || closeMs <= bars.openMs[size_t(i)] || (i > 0 && closeMs <= bars.closeNs[size_t(i - 1)] / 1000000)
            || closeMs > 9223372036854)
            throw EngineFailure(u"invalid_bars"_s, at());
        bars.closeNs[size_t(i)] = closeMs * 1000000;
        for (int column = 0; column < 5; ++column) {
            Int128 plain = 0;
            if (plainDecimal(fields[size_t(4 + column)], plain)) {
                bars.values[size_t(column)].setSmall(i, plain);
                continue;
            }
            // Reached for text that plainDecimal does not take, such as one with a sign; negative
            // values are refused here, which the short way cannot produce.
            if (!FixedDecimal::parse(fields[size_t(4 + column)], value) || value < 0)
                throw EngineFailure(u"invalid_bars"_s, at());
            bars.values[size_t(column)].set(i, value);
        }
        ++i;
    }
    if (record == 0)
        throw EngineFailure(u"invalid_bars"_s, path);
    for (Series &series : bars.values)
        series.shrink(i);
    bars.openMs.resize(size_t(i));
    bars.closeNs.resize(size_t(i));
    return bars;
}

} // namespace tavrin
