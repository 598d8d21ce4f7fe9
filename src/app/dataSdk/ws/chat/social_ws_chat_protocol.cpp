/*
 * Maps the msgType of a social frame to an int code. Numbers and texts holding an integer go
 * through asCode; other texts are normalised and looked up in a table of names built on first use.
 * A numeric code is not compared with the known constants, so callers must cope with codes they do
 * not know.
 */
#include "app/dataSdk/ws/chat/social_ws_chat_protocol.h"

#include "app/data/chat_store/chat_integer.h"
#include "app/dataSdk/ws/chat/chat_json_reader.h"

#include <QHash>

#include <limits>

namespace tavrin {
namespace {

// Turns apply-friend into APPLY_FRIEND. Keys of the table must be written in this normalised form,
// or no input can match them.
QString normalizeMsgType(const QString &name)
{
    QString n = name.trimmed().toUpper();
    n.replace(QLatin1Char('-'), QLatin1Char('_'));
    n.replace(QLatin1Char(' '), QLatin1Char('_'));
    return n;
}

// Several names may share a code: VOICE reads as audio and PRIVATE_CARD as userCard.
const QHash<QString, int> &names()
{
    static const QHash<QString, int> table{
        {QStringLiteral("APPLY_FRIEND"), SocialWsChatProtocol::applyFriend},
        {QStringLiteral("APPLY_FRIEND_SUCCESS"), SocialWsChatProtocol::applyFriendSuccess},
        {QStringLiteral("CREATE_CHAT"), SocialWsChatProtocol::createChat},
        {QStringLiteral("CREATE_CHAT_GROUP"), SocialWsChatProtocol::createChatGroup},
        {QStringLiteral("USER_JOIN"), SocialWsChatProtocol::userJoin},
        {QStringLiteral("TYPING"), SocialWsChatProtocol::typing},
        {QStringLiteral("IMAGE"), SocialWsChatProtocol::image},
        {QStringLiteral("TEXT"), SocialWsChatProtocol::text},
        {QStringLiteral("AUDIO"), SocialWsChatProtocol::audio},
        {QStringLiteral("VOICE"), SocialWsChatProtocol::audio},
        {QStringLiteral("VIDEO"), SocialWsChatProtocol::video},
        {QStringLiteral("USER_CARD"), SocialWsChatProtocol::userCard},
        {QStringLiteral("PRIVATE_CARD"), SocialWsChatProtocol::userCard},
        {QStringLiteral("GROUP_CARD"), SocialWsChatProtocol::groupCard},
        {QStringLiteral("FILE"), SocialWsChatProtocol::file},
        {QStringLiteral("REPLY_ROOM"), SocialWsChatProtocol::replyRoom},
        {QStringLiteral("READ"), SocialWsChatProtocol::read},
    };
    return table;
}

// Out-of-range values give none instead of being narrowed: cut to 32 bits, 4294967307 would turn
// into 11, the code for text.
std::optional<int> asCode(std::optional<qint64> value)
{
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

} // namespace

std::optional<int> SocialWsChatProtocol::parseMsgType(const JsonValue &value)
{
    if (value.isNumber())
        return asCode(ChatJsonReader::integerValue(&value));
    if (!value.isString())
        return std::nullopt;
    if (const std::optional<qint64> number = parseChatInteger(value.asString()))
        return asCode(number);
    const auto it = names().constFind(normalizeMsgType(value.asString()));
    if (it == names().constEnd())
        return std::nullopt;
    return *it;
}

} // namespace tavrin
