#include "app/utils/model/utc_str_to_local.h"

#include <optional>

namespace tavrin {

namespace {

// The instants a time field can hold: 100,000,000 days either side of the
// epoch, so that every count read back writes the same count.
constexpr qint64 kMaxEpochMs = 8'640'000'000'000'000;

// The epoch milliseconds of the text, or nothing when it is not a whole
// number or lies outside the range.
std::optional<qint64> epochMs(QStringView text)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt;
    const bool seconds = text.size() <= 10;
    qint64 count = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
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

} // namespace

QDateTime utcStrToLocal(QStringView text, const NowSource &now)
{
    if (auto ms = epochMs(text))
        return QDateTime::fromMSecsSinceEpoch(*ms, Qt::LocalTime);
    return (now ? now() : QDateTime::currentDateTime()).toLocalTime();
}

} // namespace tavrin
