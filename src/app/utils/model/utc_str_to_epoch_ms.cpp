#include "app/utils/model/utc_str_to_epoch_ms.h"

#include "app/utils/model/json_text_form.h"

#include <QDateTime>

#include <charconv>
#include <iterator>

namespace tavrin {

namespace {

// The instants a time field can hold: 100,000,000 days either side of the
// epoch, so that every count read back writes the same count.
constexpr qint64 kMaxEpochMs = 8'640'000'000'000'000;

// A whole decimal number (optional sign, ASCII digits) of at most 10
// characters counts seconds, a longer one milliseconds.
template <typename Text>
std::optional<qint64> countMs(Text text)
{
    const auto at = [&text](qsizetype i) { return QChar(text[i]).unicode(); };
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (at(pos) == u'+' || at(pos) == u'-')) {
        negative = at(pos) == u'-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt;
    const bool seconds = text.size() <= 10;
    qint64 count = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = at(pos);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        count = count * 10 + (c - u'0');
        if (count > kMaxEpochMs)
            return std::nullopt;
    }
    if (seconds)
        count *= 1000; // at most 10 characters: cannot overflow
    if (count > kMaxEpochMs)
        return std::nullopt;
    return negative ? -count : count;
}

qint64 nowMs(const NowSource &now)
{
    return now ? now().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

} // namespace

std::optional<qint64> epochCountMs(QStringView text)
{
    return countMs(text);
}

qint64 utcStrToEpochMs(QStringView text, const NowSource &now)
{
    const std::optional<qint64> ms = countMs(text);
    return ms ? *ms : nowMs(now);
}

qint64 utcStrToEpochMs(QLatin1StringView text, const NowSource &now)
{
    const std::optional<qint64> ms = countMs(text);
    return ms ? *ms : nowMs(now);
}

qint64 instantOfValue(const JsonValue &value, const NowSource &now)
{
    if (value.isString())
        return utcStrToEpochMs(QStringView(value.asString()), now);
    // An integer's JSON text is its canonical digits (no leading zero, no
    // plus; "-0" reads 0 either way), so its digits written here read alike.
    if (value.isNumber() && value.asNumber().isInteger()) {
        if (const std::optional<qint64> count = value.asNumber().toInt64()) {
            char digits[24];
            const auto written = std::to_chars(std::begin(digits), std::end(digits), *count);
            const std::optional<qint64> ms = countMs(QLatin1StringView(digits, written.ptr));
            return ms ? *ms : nowMs(now);
        }
    }
    return utcStrToEpochMs(jsonTextForm(value), now);
}

} // namespace tavrin
