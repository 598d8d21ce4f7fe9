/*
 * Orders the two numbers before joining them, so both users get the same id: 10 and 255 give ffa
 * either way round.
 */
#include "app/dataSdk/ws/chat/chat_channel_id.h"

#include "app/data/chat_store/chat_integer.h"

namespace tavrin {
namespace {

QString hex(qint64 value)
{
    // Negating as quint64 avoids overflow for the lowest qint64.
    if (value < 0)
        return QStringLiteral("-") + QString::number(0 - quint64(value), 16);
    return QString::number(value, 16);
}

} // namespace

QString createChannelId(const QString &userId, const QString &otherUserId)
{
    const std::optional<qint64> a = parseChatInteger(userId);
    const std::optional<qint64> b = parseChatInteger(otherUserId);
    if (!a || !b)
        return {};
    return *a >= *b ? hex(*a) + hex(*b) : hex(*b) + hex(*a);
}

} // namespace tavrin
