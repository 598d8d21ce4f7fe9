#pragma once

#include "app/widgets/media/media_collection_item_state.h"
#include "app/utils/async/alive_token.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace tavrin {

// The growing list of the media grid. The first page comes from
// `loadSource`; each time the grid reaches its end, `loadMore` is asked for
// the page older than the last entry. Only one page is asked for at a time:
// reaching the end again while a page is on its way asks for nothing. There
// is no end-of-data mark, so an empty answer only means the next end asks
// again. A loader that fails leaves the list as it was (and is logged).
class MediaCollectionPaging {
public:
    using LoadSource = std::function<QCoro::Task<MediaCollectionItems>()>;
    using LoadMore = std::function<QCoro::Task<MediaCollectionItems>(QString lastId)>;

    MediaCollectionPaging(LoadSource loadSource, LoadMore loadMore, std::function<void()> changed);
    ~MediaCollectionPaging();
    MediaCollectionPaging(const MediaCollectionPaging &) = delete;
    MediaCollectionPaging &operator=(const MediaCollectionPaging &) = delete;

    const MediaCollectionItems &items() const noexcept { return items_; }
    bool isLoading() const noexcept { return loading_; }

    // Asks for the first page (once).
    void start();
    // The grid is scrolled to (or beyond) its end.
    void reachedEnd();

private:
    QCoro::Task<void> load(std::function<QCoro::Task<MediaCollectionItems>()> page);

    LoadSource loadSource_;
    LoadMore loadMore_;
    std::function<void()> changed_;
    MediaCollectionItems items_;
    bool started_ = false;
    bool loading_ = false;
    AliveToken alive_;
};

} // namespace tavrin
