/*
 * Loads pages as detached coroutines and appends them to one list, calling changed_ after each
 * page that brought something. start() has to come before reachedEnd() has any effect.
 */
#include "app/widgets/media/media_collection_paging.h"

#include "app/utils/async/detached_task.h"
#include "app/utils/log/log.h"

namespace tavrin {

MediaCollectionPaging::MediaCollectionPaging(LoadSource loadSource, LoadMore loadMore, std::function<void()> changed)
    : loadSource_(std::move(loadSource)), loadMore_(std::move(loadMore)), changed_(std::move(changed))
{
}

// Tells loads still under way that the object is gone.
MediaCollectionPaging::~MediaCollectionPaging() { alive_.end(); }

void MediaCollectionPaging::start()
{
    if (started_)
        return;
    started_ = true;
    startDetached(load(loadSource_), QStringLiteral("media grid first page"));
}

void MediaCollectionPaging::reachedEnd()
{
    // An empty list has no last id to page from.
    if (!started_ || loading_ || items_.isEmpty())
        return;
    const QString lastId = items_.constLast().id;
    // Copied into the closure so that the loader does not depend on this object's lifetime.
    LoadMore more = loadMore_;
    startDetached(load([more, lastId] { return more(lastId); }), QStringLiteral("media grid next page"));
}

// page is taken by value, so the coroutine keeps the closure alive across its suspension.
QCoro::Task<void> MediaCollectionPaging::load(std::function<QCoro::Task<MediaCollectionItems>()> page)
{
    const AliveToken::Watch alive = alive_.watch();
    loading_ = true;
    MediaCollectionItems received;
    bool ok = true;
    try {
        QCoro::Task<MediaCollectionItems> answer = page();
        received = co_await std::move(answer);
    } catch (const std::exception &error) {
        ok = false;
        if (!alive.expired())
            Log::w(QStringLiteral("The media grid could not load a page"), &error);
    }
    // The object may have died during the wait, so no member is touched before this check.
    if (alive.expired())
        co_return;
    // Cleared after a failure too, or no later page could be requested.
    loading_ = false;
    if (!ok || received.isEmpty())
        co_return;
    items_ += received;
    if (changed_)
        changed_();
}

} // namespace tavrin
