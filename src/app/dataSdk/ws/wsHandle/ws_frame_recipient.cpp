#include "app/dataSdk/ws/wsHandle/ws_frame_recipient.h"

#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"
#include "app/utils/log/log_excerpt.h"
#include "app/utils/model/json_text_form.h"

namespace tavrin {

namespace {

std::optional<QString> signedInUserId()
{
    const auto users = DependencyContainer::instance().tryFind<UserInfoService>();
    if (!users)
        return std::nullopt;
    const std::optional<JsonValue> id = users->getOne(UserStoreKey::id);
    if (!id || id->isNull())
        return std::nullopt;
    return jsonTextForm(*id);
}

} // namespace

bool isForSignedInUser(const JsonObject &frame)
{
    const JsonValue *target = frame.find(u"targetUserId");
    if (!target || target->isNull())
        return true;
    const std::optional<QString> userId = signedInUserId();
    if (userId && !userId->isEmpty() && *userId == jsonTextForm(*target))
        return true;
    Log::w(QStringLiteral("WebSocket: dropped a frame addressed to another user (action %1, msgType %2)")
               .arg(logExcerpt(jsonTextForm(frame.value(u"action"))), logExcerpt(jsonTextForm(frame.value(u"msgType")))));
    return false;
}

} // namespace tavrin
