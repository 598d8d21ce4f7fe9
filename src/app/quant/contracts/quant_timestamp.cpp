#include "app/quant/contracts/quant_timestamp.h"

namespace tavrin {

namespace {

constexpr qint64 kMicrosPerSecond = 1000000;
constexpr qint64 kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 to 12).
qint64 daysFromCivil(qint64 year, int month, qint64 day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    qint64 year;
    int month;
    int day;
};

Civil civilFromDays(qint64 days)
{
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

class Scanner {
public:
    explicit Scanner(QStringView text) : text_(text) {}

    bool atEnd() const { return i_ == text_.size(); }
    bool take(char16_t c)
    {
        if (i_ < text_.size() && text_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    char16_t peek() const { return i_ < text_.size() ? text_[i_].unicode() : u'\0'; }
    // A field of exactly count digits.
    bool number(int count, qint64 &value)
    {
        if (i_ + count > text_.size())
            return false;
        value = 0;
        for (int k = 0; k < count; ++k) {
            const char16_t c = text_[i_ + k].unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        i_ += count;
        return true;
    }
    // One or more digits as microseconds (digits after the sixth dropped).
    bool fraction(qint64 &micros)
    {
        micros = 0;
        int count = 0;
        while (i_ < text_.size() && text_[i_] >= u'0' && text_[i_] <= u'9') {
            if (count < 6)
                micros = micros * 10 + (text_[i_].unicode() - u'0');
            ++count;
            ++i_;
        }
        for (int k = count; k < 6; ++k)
            micros *= 10;
        return count > 0;
    }

private:
    QStringView text_;
    qsizetype i_ = 0;
};

// The written fields of a date and time, before any carry.
struct Fields {
    qint64 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micros = 0;
    qint64 offsetMinutes = 0;
};

// The instant of the fields; fields out of their calendar range carry over.
qint64 instantOf(const Fields &f)
{
    const qint64 months = f.year * 12 + (f.month - 1);
    const qint64 days =
        daysFromCivil(floorDiv(months, 12), int(months - floorDiv(months, 12) * 12) + 1, 1) + f.day - 1;
    const qint64 seconds = days * kSecondsPerDay + f.hour * 3600 + f.minute * 60 + f.second - f.offsetMinutes * 60;
    return seconds * kMicrosPerSecond + f.micros;
}

// The form nearly every bar is written in, "YYYY-MM-DDTHH:MM:SSZ" (with
// the other separators and zone letters the general reader takes), read at
// fixed positions: a general read of a timestamp costs a bounds check per
// character.
std::optional<Fields> fixedFields(QStringView text)
{
    if (text.size() != 20)
        return std::nullopt;
    const char16_t *u = text.utf16();
    if (u[4] != u'-' || u[7] != u'-' || (u[10] != u'T' && u[10] != u't' && u[10] != u' ') || u[13] != u':'
        || u[16] != u':' || (u[19] != u'Z' && u[19] != u'z'))
        return std::nullopt;
    bool digits = true;
    const auto number = [u, &digits](int at, int count) {
        qint64 value = 0;
        for (int k = at; k < at + count; ++k) {
            const unsigned d = unsigned(u[k]) - unsigned(u'0');
            digits = digits && d <= 9;
            value = value * 10 + qint64(d);
        }
        return value;
    };
    Fields f;
    f.year = number(0, 4);
    f.month = number(5, 2);
    f.day = number(8, 2);
    f.hour = number(11, 2);
    f.minute = number(14, 2);
    f.second = number(17, 2);
    if (!digits)
        return std::nullopt;
    return f;
}

std::optional<Fields> generalFields(QStringView text)
{
    Scanner s(text);
    Fields f;
    if (!s.number(4, f.year) || !s.take(u'-') || !s.number(2, f.month) || !s.take(u'-') || !s.number(2, f.day))
        return std::nullopt;
    if (!s.take(u'T') && !s.take(u't') && !s.take(u' '))
        return std::nullopt;
    if (!s.number(2, f.hour) || !s.take(u':') || !s.number(2, f.minute))
        return std::nullopt;
    if (s.take(u':')) {
        if (!s.number(2, f.second))
            return std::nullopt;
        if ((s.take(u'.') || s.take(u',')) && !s.fraction(f.micros))
            return std::nullopt;
    }
    if (s.take(u'Z') || s.take(u'z')) {
        // UTC
    } else if (s.peek() == u'+' || s.peek() == u'-') {
        int sign = 1;
        if (s.take(u'-'))
            sign = -1;
        else
            s.take(u'+');
        qint64 offsetHours = 0;
        qint64 offsetRest = 0;
        if (!s.number(2, offsetHours))
            return std::nullopt;
        if (!s.atEnd()) {
            s.take(u':');
            if (!s.number(2, offsetRest))
                return std::nullopt;
        }
        f.offsetMinutes = sign * (offsetHours * 60 + offsetRest);
    } else {
        return std::nullopt; // no zone designator: no instant
    }
    if (!s.atEnd())
        return std::nullopt;
    return f;
}

bool isLeapYear(qint64 year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Whether each field of a date and time lies in its calendar range, so
// that writing its instant in UTC gives the same fields back.
bool inCalendarRange(const Fields &f)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1)
        return false;
    const qint64 monthDays = kDays[f.month - 1] + (f.month == 2 && isLeapYear(f.year) ? 1 : 0);
    return f.day <= monthDays && f.hour <= 23 && f.minute <= 59 && f.second <= 59;
}

} // namespace

std::optional<qint64> QuantTimestamp::instant(QStringView text)
{
    std::optional<Fields> fields = fixedFields(text);
    if (!fields)
        fields = generalFields(text);
    if (!fields)
        return std::nullopt;
    return instantOf(*fields);
}

bool QuantTimestamp::isCalendarTimestamp(QStringView text)
{
    // The fixed form in UTC names a calendar timestamp exactly when its
    // fields are in range and it writes "T": its instant written back is
    // then the text's first 19 characters.
    if (const std::optional<Fields> fields = fixedFields(text))
        return text[10] == u'T' && inCalendarRange(*fields);
    if (text.size() < 19)
        return false;
    const std::optional<qint64> micros = instant(text);
    if (!micros)
        return false;
    // YYYY-MM-DDTHH:MM:SS of the instant, compared unit by unit.
    char16_t utc[19];
    return writeUtcSeconds(*micros, utc) && text.left(19) == QStringView(utc, 19);
}

std::optional<qint64> QuantTimestamp::calendarInstant(QStringView text)
{
    if (const std::optional<Fields> fields = fixedFields(text)) {
        if (text[10] != u'T' || !inCalendarRange(*fields))
            return std::nullopt;
        return instantOf(*fields);
    }
    return isCalendarTimestamp(text) ? instant(text) : std::nullopt;
}

bool QuantTimestamp::writeUtcSeconds(qint64 micros, char16_t *out)
{
    const qint64 seconds = floorDiv(micros, kMicrosPerSecond);
    const qint64 days = floorDiv(seconds, kSecondsPerDay);
    const qint64 rest = seconds - days * kSecondsPerDay;
    const Civil date = civilFromDays(days);
    if (date.year < 1 || date.year > 9999)
        return false;
    const auto put = [out](int at, qint64 value, int width) {
        for (int k = width - 1; k >= 0; --k, value /= 10)
            out[at + k] = char16_t(u'0' + value % 10);
    };
    put(0, date.year, 4);
    out[4] = u'-';
    put(5, date.month, 2);
    out[7] = u'-';
    put(8, date.day, 2);
    out[10] = u'T';
    put(11, rest / 3600, 2);
    out[13] = u':';
    put(14, rest / 60 % 60, 2);
    out[16] = u':';
    put(17, rest % 60, 2);
    return true;
}

} // namespace tavrin
