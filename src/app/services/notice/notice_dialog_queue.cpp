#include "app/services/notice/notice_dialog_queue.h"

namespace tavrin {

void NoticeDialogQueue::enqueue(const AppNoticePresentationItemDTO &item)
{
    const QString key = item.identityKey();
    if (key.isEmpty() || queuedKeys_.contains(key))
        return;
    queuedKeys_.insert(key);
    waiting_.push_back(std::make_shared<const AppNoticePresentationItemDTO>(item));
    pump();
}

void NoticeDialogQueue::dismissCurrent()
{
    current_ = nullptr;
    pump();
}

void NoticeDialogQueue::reset()
{
    waiting_.clear();
    queuedKeys_.clear();
    current_ = nullptr;
}

void NoticeDialogQueue::pump()
{
    if (current_() || waiting_.empty())
        return;
    Item next = std::move(waiting_.front());
    waiting_.pop_front();
    current_ = std::move(next);
}

} // namespace tavrin
