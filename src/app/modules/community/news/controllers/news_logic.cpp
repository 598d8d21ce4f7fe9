/*
 * Loads the news list page by page and the full text of the selected article, publishing both
 * through observables. The first page to arrive also selects its first article when nothing is
 * selected yet. Requests are coroutines that can finish late, so after each await the code checks
 * that the object still lives and, by listRound_ or detailRequestSeq_, that the answer is still
 * wanted.
 */
#include "app/modules/community/news/controllers/news_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

// Absent fields become empty or zero, and an absent time becomes the moment the page arrived.
// Path, type and content are not set here; mergedArticle fills them from the detail.
NewsItem articleOf(const NewsListItemDTO &dto, const QDateTime &now)
{
    NewsItem item;
    item.id = dto.id.value_or(QString());
    item.time = dto.time ? dto.time->toLocalTime() : now;
    item.title = dto.title.value_or(QString());
    item.description = dto.description.value_or(QString());
    item.create_by = dto.createBy.value_or(QString());
    item.cover_img = dto.coverImg.value_or(QString());
    item.like_count = dto.likeCount.value_or(0);
    item.create_avatar = dto.createAvatar.value_or(QString());
    return item;
}

// The detail's fields where it has them, the list's summary elsewhere.
NewsItem mergedArticle(const NewsItem &summary, const NewsDetailDTO &detail)
{
    // value_or falls back only when a field is absent: an empty string sent by the server replaces
    // the summary's text.
    NewsItem item = summary;
    item.id = detail.id.value_or(summary.id);
    item.path = detail.path.value_or(summary.path);
    item.time = detail.time ? detail.time->toLocalTime() : summary.time;
    item.title = detail.title.value_or(summary.title);
    item.description = detail.description.value_or(summary.description);
    item.create_by = detail.createBy.value_or(summary.create_by);
    item.cover_img = detail.coverImg.value_or(summary.cover_img);
    item.like_count = detail.likeCount.value_or(summary.like_count);
    item.create_avatar = detail.createAvatar.value_or(summary.create_avatar);
    item.type = detail.type.value_or(summary.type);
    item.content = detail.content.value_or(summary.content);
    item.tickers.clear();
    item.keywords.clear();
    return item;
}

} // namespace

NewsLogic::NewsLogic(std::shared_ptr<ApiProvider> api) : api_(std::move(api)) {}

NewsLogic::~NewsLogic() = default;

void NewsLogic::onInit() { startDetached(getNewsList(), QStringLiteral("the news list")); }

QCoro::Task<void> NewsLogic::getNewsList()
{
    // Scrolling can call this many times in a row; the flag is set before the first suspension, so
    // repeated calls end here.
    if (isLoading_() || noMore_())
        co_return;
    isLoading_ = true;
    const AliveToken::Watch alive = alive_.watch();
    const qint64 round = listRound_;
    const PageQuery<TickerDTO> query{page_, limit, TickerDTO{}};
    std::optional<ApiBaseResponseModel<PageResultTotal<NewsListItemDTO>>> answer;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        QCoro::Task<ApiBaseResponseModel<PageResultTotal<NewsListItemDTO>>> asked = api_->articleGetNewsList(query);
        answer = co_await std::move(asked);
    } catch (const std::exception &) {
        // The HTTP layer has reported it; the same page is asked for again
        // at the next scroll to the end.
    }
    // A refresh during the wait has raised listRound_ and started its own request. Leaving here
    // keeps the old page out of the new list and leaves the flags to the newer request.
    if (alive.expired() || round != listRound_)
        co_return;
    if (answer) {
        const QDateTime now = Clock::current().now().toLocalTime();
        QList<NewsItem> arrived;
        for (const NewsListItemDTO &dto : std::as_const(answer->data.items))
            arrived.append(articleOf(dto, now));
        if (!arrived.isEmpty()) {
            newsList_ = newsList_() + arrived;
            ++page_;
            if (!selectedNewsId_())
                startDetached(selectNews(arrived.first()), QStringLiteral("the first news article"));
        }
        // With a limit of 20, 20 articles mean another page may follow, while 7 or none end the
        // list. A failed request does not get here, so page_ and noMore_ stay as they were.
        if (arrived.size() < limit)
            noMore_ = true;
    }
    isLoading_ = false;
    isFirstLoading_ = false;
}

void NewsLogic::onRefresh()
{
    // A page still on its way belongs to the list being dropped.
    ++listRound_;
    // getNewsList returns at once while isLoading_ or noMore_ is set, so both must be cleared
    // before it is started below.
    isLoading_ = false;
    page_ = 1;
    noMore_ = false;
    selectedNewsId_ = std::nullopt;
    selectedNews_ = std::nullopt;
    newsList_ = QList<NewsItem>();
    startDetached(getNewsList(), QStringLiteral("the news list"));
}

// The article is taken by value because the coroutine still needs it after the await, when the
// caller's object may be gone.
QCoro::Task<void> NewsLogic::selectNews(NewsItem article, bool forceRefresh)
{
    // The summary is stored before the request, so a second click during loading also stops here.
    // After a failure the summary stays, and asking again for the same article takes forceRefresh.
    if (!forceRefresh && selectedNewsId_() == article.id && selectedNews_())
        co_return;
    selectedNewsId_ = article.id;
    selectedNews_ = article;
    isDetailLoading_ = true;
    const qint64 request = ++detailRequestSeq_;
    const AliveToken::Watch alive = alive_.watch();
    std::optional<ApiBaseResponseModel<NewsDetailDTO>> answer;
    std::exception_ptr failure;
    try {
        if (!api_)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        QCoro::Task<ApiBaseResponseModel<NewsDetailDTO>> asked = api_->articleGetNewsDetail(IDDTO{article.id});
        answer = co_await std::move(asked);
    } catch (...) {
        failure = std::current_exception();
    }
    // The object is gone, so no member may be touched; a failure is dropped with it.
    if (alive.expired())
        co_return;
    // If request 5 is answered after request 6 was sent, 5 no longer matches: its text is ignored
    // and the loading flag is left for 6 to clear.
    if (request == detailRequestSeq_) {
        if (answer)
            selectedNews_ = mergedArticle(article, answer->data);
        isDetailLoading_ = false;
    }
    if (failure)
        std::rethrow_exception(failure);
}

void NewsLogic::scrolledTo(int offset, int maximum)
{
    // With a maximum of 1000 this starts at offset 900. A list too short to scroll has a maximum
    // of 0 and passes at offset 0.
    if (offset >= maximum - 100)
        startDetached(getNewsList(), QStringLiteral("the next news page"));
}

} // namespace tavrin
