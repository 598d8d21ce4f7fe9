#pragma once

#include "app/dataSdk/models/notice/app_notice_presentation_item_dto.h"
#include "app/utils/reactive/observable.h"

#include <QSet>
#include <QString>

#include <deque>
#include <memory>

namespace tavrin {

// The pop-ups of one sign-in, shown one at a time: each notice at most
// once (by its identity key), in the order they were queued, the next one
// only after the one shown has been dismissed.
class NoticeDialogQueue {
public:
    // Items are kept by identity: each shown pop-up is a new one.
    using Item = std::shared_ptr<const AppNoticePresentationItemDTO>;

    // The pop-up to show now, or none.
    const Observable<Item> &current() const noexcept { return current_; }

    // Queues the item unless its identity key is empty or was queued since
    // the last reset; shows it at once when nothing is shown.
    void enqueue(const AppNoticePresentationItemDTO &item);
    // Frees the pop-up shown (it was closed) and shows the next one waiting.
    void dismissCurrent();
    // Forgets the waiting items, the keys queued and the pop-up shown.
    void reset();

private:
    void pump();

    std::deque<Item> waiting_;
    QSet<QString> queuedKeys_;
    Observable<Item> current_;
};

} // namespace tavrin
