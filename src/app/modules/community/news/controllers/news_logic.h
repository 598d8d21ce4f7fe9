#pragma once

#include "app/data/model/social/news_item.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;

// The news feed: the server's articles page by page, in the order it sends
// them, and the article chosen for the reading pane with its full text.
// At most one page request is in flight; of overlapping detail requests
// only the latest one's answer is kept.
class NewsLogic : public Lifecycle {
public:
    static constexpr int limit = 20;

    explicit NewsLogic(std::shared_ptr<ApiProvider> api);
    ~NewsLogic() override;

    const Observable<QList<NewsItem>> &newsList() const noexcept { return newsList_; }
    const Observable<bool> &isLoading() const noexcept { return isLoading_; }
    const Observable<bool> &isFirstLoading() const noexcept { return isFirstLoading_; }
    const Observable<bool> &noMore() const noexcept { return noMore_; }
    const Observable<std::optional<QString>> &selectedNewsId() const noexcept { return selectedNewsId_; }
    const Observable<std::optional<NewsItem>> &selectedNews() const noexcept { return selectedNews_; }
    const Observable<bool> &isDetailLoading() const noexcept { return isDetailLoading_; }
    int page() const noexcept { return page_; }

    // Loads the next page unless one is loading or the last one was short.
    QCoro::Task<void> getNewsList();
    // Starts over from the first page without waiting for it.
    void onRefresh();
    // Shows the article at once and then its full text; unless forced, the
    // article already shown is not asked for again. Passes a failure on.
    QCoro::Task<void> selectNews(NewsItem article, bool forceRefresh = false);
    // The list was scrolled: within 100 pixels of its end the next page loads.
    void scrolledTo(int offset, int maximum);

protected:
    void onInit() override;

private:
    std::shared_ptr<ApiProvider> api_;
    AliveToken alive_;
    Observable<QList<NewsItem>> newsList_;
    Observable<bool> isLoading_{false};
    Observable<bool> isFirstLoading_{true};
    Observable<bool> noMore_{false};
    Observable<std::optional<QString>> selectedNewsId_;
    Observable<std::optional<NewsItem>> selectedNews_;
    Observable<bool> isDetailLoading_{false};
    int page_ = 1;
    qint64 detailRequestSeq_ = 0;
    qint64 listRound_ = 0;
};

} // namespace tavrin
