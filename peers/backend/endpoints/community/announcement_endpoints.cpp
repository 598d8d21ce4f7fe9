/*
 * Lists the stored announcements and records when the user read them. Both handlers share one
 * CommunityState through a captured shared_ptr, so a receipt written by the second shows up in the
 * next list the first one builds. The list is filtered and capped before it is handed to the page.
 */
#include "backend/endpoints/community/announcement_endpoints.h"

#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

namespace {

using J = CommunityJson;

// Optional texts go through textOrNull, so the terminal can tell an unset value by null. The
// status is fixed, since the list does not filter by one.
JsonObject item(const ContentAnnouncement &a)
{
    return J::object({
        {"id", a.id},
        {"type", a.type},
        {"title", a.title},
        {"summary", a.summary},
        {"contentHtml", a.contentHtml},
        {"locale", J::textOrNull(a.locale)},
        {"channels", J::list(a.channels)},
        {"placement", a.placement},
        {"bannerUrl", J::textOrNull(a.bannerUrl)},
        {"iconUrl", nullptr},
        {"linkUrl", J::textOrNull(a.linkUrl)},
        {"ctaText", J::textOrNull(a.ctaText)},
        {"status", QStringLiteral("published")},
        {"pinned", a.pinned},
        {"sortOrder", a.sortOrder},
        {"isRead", a.isRead},
        {"readAt", J::integer(a.readAt)},
        {"publishedAt", a.publishedAt},
        {"offlineAt", a.offlineAt},
    });
}

} // namespace

void AnnouncementEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("cms/announcement/get-list"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        const RequestFields query = page.queryFields();
        const QString locale = query.text(u"locale").value_or(QString()).trimmed();
        const qint64 limit = query.integer(u"limit").value_or(20);
        JsonArray items;
        for (const ContentAnnouncement &a : state->content.announcements) {
            // The cap counts matches, not announcements looked at: with limit 2 and five matches,
            // the first two in stored order are kept. A limit of 0 or less gives an empty list. An
            // announcement without a locale suits every language.
            if (items.size() < limit && (a.locale.isEmpty() || a.locale.compare(locale, Qt::CaseInsensitive) == 0))
                items.append(item(a));
        }
        return page.of(items);
    });
    routes.post(QStringLiteral("cms/announcement/mark-read"), [state](const AppCall &call) -> JsonValue {
        ContentAnnouncement *a = state->content.announcement(call.body().requiredText(u"id"));
        if (!a)
            throw AppRefusal{BackendCode::notFound, QStringLiteral("Announcement not found")};
        // The time of the first reading is kept when the receipt is sent again. The flag must be
        // set after this test, or no time would be stored.
        if (!a->isRead)
            a->readAt = J::now();
        a->isRead = true;
        return true;
    });
}

} // namespace tavrin
