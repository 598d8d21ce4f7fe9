/*
 * Parses a message's extension text and looks for the signed-in user among its mentions, treating
 * unreadable text as no mention.
 */
#include "app/data/model/chat/message_mentions.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

std::optional<MessageExt> parseMsgExt(const QString &extension)
{
    if (extension.isEmpty())
        return std::nullopt;
    try {
        const JsonValue json = Json::parse(QStringView(extension));
        if (!json.isObject())
            return std::nullopt;
        return MessageExt::fromJson(json.asObject());
    } catch (const TavrinException &) {
        return std::nullopt;
    }
}

bool isAt(const QString &extension, const std::optional<QString> &signedInUserId)
{
    const std::optional<MessageExt> ext = parseMsgExt(extension);
    if (!ext || !signedInUserId)
        return false;
    for (const At &mention : ext->at) {
        if (mention.userId == *signedInUserId)
            return true;
    }
    return false;
}

} // namespace tavrin
