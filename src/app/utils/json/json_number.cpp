/*
 * Holds a JSON number in 24 bytes without losing its text. A canonical 64-bit integer is kept as
 * its value, another short text in place, and a longer one in a shared byte array; form_ tells
 * which of these data_ holds, and copying, comparing and reading go by it. Texts enter through
 * fromText, which checks the grammar, or fromDouble, which writes the shortest digits, and
 * setValidText then picks the form. Reading renders the text again through view or converts it to
 * a number.
 */
#include "app/utils/json/json_value.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_double_text.h"
#include "app/utils/json/json_number_syntax.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

namespace tavrin {

namespace {

// The decimal exponent of the first significant digit of a valid number
// text ("0.05" -> -2, "12e3" -> 4), saturated far beyond any double.
qint64 decimalOrder(std::string_view text)
{
    constexpr qint64 limit = 1'000'000'000;
    std::size_t i = text.front() == '-' ? 1 : 0;
    qint64 integerDigits = 0;
    qint64 firstSignificant = -1; // among all mantissa digits
    qint64 digits = 0;
    bool fraction = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            fraction = true;
            continue;
        }
        if (text[i] != '0' && firstSignificant < 0)
            firstSignificant = digits;
        ++digits;
        if (!fraction)
            ++integerDigits;
    }
    qint64 exponent = 0;
    if (i < text.size()) {
        ++i;
        const bool negative = text[i] == '-';
        if (text[i] == '-' || text[i] == '+')
            ++i;
        // Stops once the limit is reached, so the exponent stays below 10^10 however many digits
        // follow.
        for (; i < text.size() && exponent < limit; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    // "0.05" has one integer digit and its first significant digit at index 2: 1 - 1 - 2 = -2.
    // "12e3" gives 2 - 1 - 0 + 3 = 4.
    return integerDigits - 1 - firstSignificant + exponent;
}

} // namespace

static_assert(sizeof(JsonNumber) == 24, "a number is no larger than a QString");

// ---- storage

qint64 JsonNumber::small() const noexcept
{
    qint64 value;
    std::memcpy(&value, data_, sizeof value);
    return value;
}

// Valid only in the Long form, when a LongText has been constructed in these bytes.
const JsonNumber::LongText &JsonNumber::longText() const noexcept
{
    return *std::launder(reinterpret_cast<const LongText *>(data_));
}

// Leaves form_ as it was, so a take or a reset of the form must follow; otherwise the text would
// be destroyed twice.
void JsonNumber::release() noexcept
{
    if (form_ == Form::Long)
        std::launder(reinterpret_cast<LongText *>(data_))->~LongText();
}

// Overwrites without releasing: the caller is a constructor or has called release first. A long
// text is shared, not duplicated.
void JsonNumber::take(const JsonNumber &other) noexcept
{
    size_ = other.size_;
    form_ = other.form_;
    integer_ = other.integer_;
    if (form_ == Form::Long)
        new (data_) LongText(other.longText());
    else
        std::memcpy(data_, other.data_, sizeof data_);
}

void JsonNumber::take(JsonNumber &&other) noexcept
{
    // The other forms own nothing, so they are copied and the source keeps its value.
    if (other.form_ != Form::Long) {
        take(std::as_const(other));
        return;
    }
    size_ = other.size_;
    form_ = Form::Long;
    integer_ = other.integer_;
    new (data_) LongText(std::move(*std::launder(reinterpret_cast<LongText *>(other.data_))));
    // A moved-from LongText is still an object and has to be destroyed before its bytes are
    // reused.
    other.release();
    // What is left is the integer 0.
    other.form_ = Form::Small;
    other.integer_ = true;
    std::memset(other.data_, 0, sizeof other.data_);
}

JsonNumber::JsonNumber(const JsonNumber &other) noexcept
{
    take(other);
}

JsonNumber::JsonNumber(JsonNumber &&other) noexcept
{
    take(std::move(other));
}

JsonNumber &JsonNumber::operator=(const JsonNumber &other) noexcept
{
    // On self-assignment, release would destroy the very text that take is about to read.
    if (this != &other) {
        release();
        take(other);
    }
    return *this;
}

JsonNumber &JsonNumber::operator=(JsonNumber &&other) noexcept
{
    if (this != &other) {
        release();
        take(std::move(other));
    }
    return *this;
}

JsonNumber::~JsonNumber()
{
    release();
}

// Compares texts, not values: 1 and 1.0 differ, as do 100 and 1e2. The same text takes the same
// form each time, so different forms mean different numbers here.
bool operator==(const JsonNumber &a, const JsonNumber &b) noexcept
{
    if (a.form_ != b.form_ || a.integer_ != b.integer_ || a.size_ != b.size_)
        return false;
    switch (a.form_) {
    case JsonNumber::Form::Small:
        return a.small() == b.small();
    case JsonNumber::Form::Inline:
        return std::memcmp(a.data_, b.data_, a.size_) == 0;
    case JsonNumber::Form::Long:
        return *a.longText() == *b.longText();
    }
    return false;
}

// The view points into the buffer, this number or the shared text, depending on the form, and must
// not outlive them. The longest qint64 takes 20 characters, so 24 are enough.
QByteArrayView JsonNumber::view(char (&buffer)[24]) const noexcept
{
    switch (form_) {
    case Form::Small:
        return QByteArrayView(buffer, std::to_chars(buffer, buffer + sizeof buffer, small()).ptr - buffer);
    case Form::Inline:
        return QByteArrayView(data_, size_);
    case Form::Long:
        return QByteArrayView(*longText());
    }
    return {};
}

// ---- construction

JsonNumber JsonNumber::fromInteger(qint64 value)
{
    // A default-built number is already in the Small form, so only the value has to be written.
    JsonNumber number;
    std::memcpy(number.data_, &value, sizeof value);
    return number;
}

// Expects a text that has passed the grammar and a number still in its initial Small form, since
// nothing is released here.
void JsonNumber::setValidText(QByteArrayView latin1, bool integer) noexcept
{
    Q_ASSERT(form_ == Form::Small);
    if (integer) {
        const char *end = latin1.data() + latin1.size();
        const bool negative = latin1.front() == '-';
        const char *digits = latin1.data() + (negative ? 1 : 0);
        qint64 value = 0;
        bool canonical = false;
        // Eighteen digits reach at most 10^18 - 1, while qint64 ends near 9.22 * 10^18; nineteen
        // digits could pass that.
        if (end - digits <= 18) {
            // No overflow is possible: summed straight, without the checks
            // of from_chars. The grammar has ruled out leading zeros.
            for (const char *p = digits; p != end; ++p)
                value = value * 10 + (*p - '0');
            if (negative)
                value = -value;
            canonical = true;
        } else {
            // An integer out of range fails here and is kept as text below, with all its digits.
            const auto [stop, error] = std::from_chars(latin1.data(), end, value);
            canonical = error == std::errc() && stop == end;
        }
        // "-0" reads as 0 but is not its canonical text.
        if (canonical && (value != 0 || !negative)) {
            std::memcpy(data_, &value, sizeof value);
            return;
        }
    }
    integer_ = integer;
    if (latin1.size() <= inlineCapacity) {
        form_ = Form::Inline;
        size_ = quint8(latin1.size());
        std::memcpy(data_, latin1.data(), std::size_t(latin1.size()));
    } else {
        form_ = Form::Long;
        new (data_) LongText(std::make_shared<const QByteArray>(latin1.toByteArray()));
    }
}

JsonNumber JsonNumber::fromValidText(QByteArrayView latin1, bool integer)
{
    JsonNumber number;
    number.setValidText(latin1, integer);
    return number;
}

std::optional<JsonNumber> JsonNumber::fromText(QByteArrayView latin1)
{
    const char *end = latin1.data() + latin1.size();
    const JsonNumberSyntax syntax = JsonNumberSyntax::scan(latin1.data(), end);
    // The scan must also stop at the very end, so a number with anything after it is refused.
    if (syntax.fault != JsonNumberSyntax::Fault::None || syntax.stop != end)
        return std::nullopt;
    return fromValidText(latin1, syntax.integer);
}

std::optional<JsonNumber> JsonNumber::fromText(QStringView text)
{
    // Only ASCII passes, so the conversion to Latin-1 below loses nothing.
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
    }
    return fromText(QByteArrayView(text.toLatin1()));
}

JsonNumber JsonNumber::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw ArgumentError(QStringLiteral("JSON numbers must be finite"), QStringLiteral("value"));
    char text[jsonDoubleTextCapacity];
    // Never marked as an integer: 5.0 stays "5.0", and toInt64 gives nothing for it.
    return fromValidText(QByteArrayView(text, writeJsonDouble(value, text)), false);
}

qsizetype writeJsonDouble(double value, char (&out)[jsonDoubleTextCapacity])
{
    char *at = out;
    const auto put = [&at](const char *from, qsizetype count) {
        std::memcpy(at, from, size_t(count));
        at += count;
    };
    const auto zeros = [&at](qsizetype count) {
        std::memset(at, '0', size_t(count));
        at += count;
    };
    // signbit also sees the sign of negative zero, which is written as "-0.0"; a comparison with 0
    // would miss it.
    if (std::signbit(value))
        *at++ = '-';
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        put("0.0", 3);
        return at - out;
    }

    // The shortest round-trip digits, as d.ddde+x.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    char digits[24];
    int k = 0;
    digits[k++] = scientific.front();
    // Index 1 is the point, if there is one: "1.25e+02" leaves the digits 125 and k = 3, while
    // "5e-01" adds nothing here.
    for (std::size_t i = 2; i < e; ++i)
        digits[k++] = scientific[i];
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is stepped over.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), result.ptr, exponent);

    // The layout of ECMAScript's Number::toString: n is the position of
    // the decimal point relative to the first digit.
    const int n = exponent + 1;
    // A whole value: 1500 has the digits 15 and n = 4, so two zeros and ".0" follow.
    if (k <= n && n <= 21) {
        put(digits, k);
        zeros(n - k);
        put(".0", 2);
    } else if (0 < n && n <= 21) {
        // 12.5 has the digits 125 and n = 2, which puts the point after the second digit.
        put(digits, n);
        *at++ = '.';
        put(digits + n, k - n);
    } else if (-6 < n && n <= 0) {
        // 0.05 has the digit 5 and n = -1, so one zero goes between the point and the digit.
        put("0.", 2);
        zeros(-n);
        put(digits, k);
    } else {
        *at++ = digits[0];
        // A single digit takes no point: 1e21 has n = 22 and gives "1e+21", while 1.5e-7 has n =
        // -6 and gives "1.5e-7".
        if (k > 1) {
            *at++ = '.';
            put(digits + 1, k - 1);
        }
        put(n - 1 >= 0 ? "e+" : "e-", 2);
        at = std::to_chars(at, out + jsonDoubleTextCapacity, std::abs(n - 1)).ptr;
    }
    return at - out;
}

// ---- reading

QByteArray JsonNumber::latin1Text() const
{
    // Returned directly, so that the bytes are shared rather than copied through a view.
    if (form_ == Form::Long)
        return *longText();
    char buffer[24];
    return view(buffer).toByteArray();
}

QString JsonNumber::text() const
{
    char buffer[24];
    return QString::fromLatin1(view(buffer));
}

std::optional<qint64> JsonNumber::toInt64() const
{
    if (form_ == Form::Small)
        return small();
    // "-0" is the one integer within range that setValidText keeps as text; integers beyond qint64
    // give no value.
    if (integer_ && QByteArrayView(data_, size_) == "-0")
        return 0;
    return std::nullopt;
}

double JsonNumber::toDouble() const
{
    if (form_ == Form::Small)
        return double(small());
    char buffer[24];
    const QByteArrayView text = view(buffer);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error does not tell too large from too small, so the order of magnitude decides: "1e400"
    // becomes infinity and "1e-400" zero, each with the sign of the text.
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = text.front() == '-';
        value = decimalOrder(std::string_view(text.data(), std::size_t(text.size()))) > 0
            ? std::numeric_limits<double>::infinity()
            : 0.0;
        return negative ? -value : value;
    }
    return value;
}

} // namespace tavrin
