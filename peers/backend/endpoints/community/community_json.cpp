/*
 * Turns stored values into the JSON forms the community handlers answer with, and wraps the clock.
 * Absent optionals become null, and money passes through decimal text, never through floating
 * point.
 */
#include "backend/endpoints/community/community_json.h"

#include "app/utils/clock/clock.h"

namespace tavrin {

JsonObject CommunityJson::object(std::initializer_list<std::pair<const char *, JsonValue>> members)
{
    JsonObject object;
    object.reserve(static_cast<qsizetype>(members.size()));
    for (const auto &[key, value] : members)
        object.append(QString::fromLatin1(key), value);
    return object;
}

JsonValue CommunityJson::decimal(const QString &text)
{
    // Text that does not parse as a number is answered as a JSON string, not refused.
    if (std::optional<JsonNumber> number = JsonNumber::fromText(QStringView(text)))
        return *number;
    return text;
}

JsonValue CommunityJson::decimal(const std::optional<QString> &text)
{
    return text ? decimal(*text) : JsonValue();
}

JsonValue CommunityJson::money(qint64 cents)
{
    const qint64 whole = cents / 100;
    // Division truncates toward zero, so the remainder of a negative amount is negative and is
    // flipped here: -1205 gives whole -12 and rest 5, "-12.05".
    const qint64 rest = cents < 0 ? -(cents % 100) : cents % 100;
    // A whole part of 0 cannot carry the minus sign: -5 cents would otherwise read "0.05".
    const QString sign = cents < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return decimal(QStringLiteral("%1%2.%3").arg(sign).arg(whole).arg(rest, 2, 10, QLatin1Char('0')));
}

JsonValue CommunityJson::integer(const std::optional<qint64> &value)
{
    return value ? JsonValue(*value) : JsonValue();
}

JsonValue CommunityJson::textOrNull(const QString &text)
{
    return text.isEmpty() ? JsonValue() : JsonValue(text);
}

JsonValue CommunityJson::textOrNull(const std::optional<QString> &text)
{
    // Absent and empty text both end as null.
    return text ? textOrNull(*text) : JsonValue();
}

QString CommunityJson::timeText(qint64 epochMs)
{
    return QString::number(epochMs);
}

JsonValue CommunityJson::list(const QStringList &texts)
{
    JsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

qint64 CommunityJson::now()
{
    return Clock::current().nowMs();
}

} // namespace tavrin
