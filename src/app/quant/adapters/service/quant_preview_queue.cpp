/*
 * Merges waiting previews into one entry per run and hands them over together. The owner's onDue
 * is expected to call take, which empties the queue and lets a later preview start a new timer.
 */
#include "app/quant/adapters/service/quant_preview_queue.h"

#include "app/utils/clock/clock.h"

namespace tavrin {

void QuantPreviewQueue::queue(const QString &runId, const JsonObject &fields, const std::function<void()> &onDue)
{
    JsonObject *entry = nullptr;
    for (JsonObject &candidate : entries_) {
        if (candidate.value(u"run_id").toString() == runId)
            entry = &candidate;
    }
    if (!entry) {
        entries_.append(JsonObject());
        entry = &entries_.back();
    }
    entry->insert(QStringLiteral("run_id"), runId);
    for (const JsonMember &member : fields)
        entry->insert(member.key, member.value);
    // A running timer is not restarted: previews at 0, 100 and 200 ms are all due at 250 ms, and
    // the first one's onDue is called.
    if (!timer_.isActive()) {
        timer_ = Clock::current().singleShot(kFlushDelay, [onDue] { onDue(); });
    }
}

std::optional<JsonObject> QuantPreviewQueue::pending(const QString &runId) const
{
    for (const JsonObject &entry : entries_) {
        if (entry.value(u"run_id").toString() == runId)
            return entry;
    }
    return std::nullopt;
}

QList<JsonObject> QuantPreviewQueue::take()
{
    timer_.cancel();
    return std::exchange(entries_, {});
}

} // namespace tavrin
