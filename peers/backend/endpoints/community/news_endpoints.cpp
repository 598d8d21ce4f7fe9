#include "backend/endpoints/community/news_endpoints.h"

#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

namespace {

using J = CommunityJson;

JsonObject listItem(const ContentNews &news)
{
    return J::object({
        {"id", news.id},
        {"time", news.time},
        {"title", news.title},
        {"description", news.description},
        {"createBy", news.createBy},
        {"coverImg", news.coverImg},
        {"likeCount", news.likeCount},
        {"createAvatar", news.createAvatar},
    });
}

JsonObject detail(const ContentNews &news)
{
    JsonArray blocks;
    for (const ContentParagraph &paragraph : news.content)
        blocks.append(J::object({{"type", paragraph.type}, {"text", paragraph.text}}));
    return J::object({
        {"id", news.id},
        {"path", QStringLiteral("/news/") + news.id},
        {"time", news.time},
        {"type", news.type},
        {"title", news.title},
        {"description", news.description},
        {"createBy", news.createBy},
        {"coverImg", news.coverImg},
        {"likeCount", news.likeCount},
        {"createAvatar", news.createAvatar},
        {"content", blocks},
    });
}

} // namespace

void NewsEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("article/news-list"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        const QString ticker = page.queryFields().text(u"ticker").value_or(QString()).trimmed();
        JsonArray items;
        for (const ContentNews &news : state->content.news) {
            if (ticker.isEmpty() || news.tickers.contains(ticker, Qt::CaseInsensitive))
                items.append(listItem(news));
        }
        return page.of(items);
    });
    routes.post(QStringLiteral("article/news-detail"), [state](const AppCall &call) -> JsonValue {
        const ContentNews *news = state->content.newsArticle(call.body().requiredText(u"id"));
        if (!news)
            throw AppRefusal{BackendCode::notFound, QStringLiteral("News article not found")};
        return detail(*news);
    });
}

} // namespace tavrin
