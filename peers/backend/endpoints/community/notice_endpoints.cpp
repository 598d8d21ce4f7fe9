#include "backend/endpoints/community/notice_endpoints.h"

#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

#include <algorithm>

namespace tavrin {

namespace {

using J = CommunityJson;

constexpr qint64 readStatusRead = 1;

JsonObject message(const ContentNotice &notice)
{
    return J::object({
        {"id", notice.id},
        {"title", notice.title},
        {"content", notice.content},
        {"type", notice.type},
        {"tplType", notice.tplType},
        {"relatedId", J::textOrNull(notice.relatedId)},
        {"readStatus", notice.readStatus},
        {"gmtCreate", notice.createdAt},
    });
}

} // namespace

void NoticeEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("notice/message-list"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        const std::optional<qint64> type = page.queryFields().integer(u"type");
        const std::optional<qint64> readStatus = page.queryFields().integer(u"readStatus");
        JsonArray items;
        for (const ContentNotice &notice : state->content.notices) {
            if ((!type || notice.type == *type) && (!readStatus || notice.readStatus == *readStatus))
                items.append(message(notice));
        }
        return page.of(items);
    });
    routes.post(QStringLiteral("notice/mark-message-read"), [state](const AppCall &call) -> JsonValue {
        ContentNotice *notice = state->content.notice(call.body().requiredText(u"id"));
        if (!notice)
            throw AppRefusal{BackendCode::notFound, QStringLiteral("Message not found")};
        notice->readStatus = readStatusRead;
        return true;
    });
    routes.post(QStringLiteral("notice/mark-message-all-read"), [state](const AppCall &) -> JsonValue {
        for (ContentNotice &notice : state->content.notices)
            notice.readStatus = readStatusRead;
        return true;
    });
    routes.postAt(QStringLiteral("/web-api/v1/notice/get-unread-sys-msg-count"), [state](const AppCall &) -> JsonValue {
        const auto unread = std::count_if(state->content.notices.begin(), state->content.notices.end(),
                                          [](const ContentNotice &n) { return n.readStatus != readStatusRead; });
        return QString::number(unread);
    });
}

} // namespace tavrin
