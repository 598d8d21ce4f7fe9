#include "app/services/notice/pending_read_receipts.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/storage/key_value_store.h"

#include <exception>

namespace tavrin {

PendingReadReceipts::PendingReadReceipts(std::shared_ptr<ApiProvider> api, KeyValueStore &store)
    : api_(std::move(api)), store_(store)
{
}

QString PendingReadReceipts::storageKey(const std::optional<QString> &userId)
{
    return QStringLiteral("app_notice.pending_read.") + userId.value_or(QStringLiteral("anonymous"));
}

void PendingReadReceipts::load(const std::optional<QString> &userId)
{
    ids_.clear();
    const QString key = storageKey(userId);
    std::optional<JsonArray> stored;
    try {
        stored = store_.read<JsonArray>(key);
    } catch (const std::exception &error) {
        // Written by nothing but this class; a foreign value is dropped
        // rather than blocking the sign-in.
        Log::w(QStringLiteral("PendingReadReceipts: the stored receipts are no list"), &error);
    }
    for (const JsonValue &element : stored.value_or(JsonArray())) {
        const QString id = jsonTextForm(element);
        if (!id.isEmpty() && !ids_.contains(id))
            ids_.append(id);
    }
}

QCoro::Task<void> PendingReadReceipts::flush(std::optional<QString> userId)
{
    if (ids_.isEmpty() || !userId || flushing_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    flushing_ = true;
    const std::shared_ptr<ApiProvider> api = api_;
    bool changed = false;
    const QStringList snapshot = ids_;
    for (const QString &id : snapshot) {
        try {
            IDDTO body;
            body.id = id;
            co_await api->cmsAnnouncementMarkRead(body);
            if (alive.expired())
                co_return;
            ids_.removeOne(id);
            changed = true;
        } catch (const std::exception &) {
            // The HTTP client has shown its notice; the id waits for the
            // next flush.
            if (alive.expired())
                co_return;
        }
    }
    if (!changed) {
        flushing_ = false;
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await afterAccepted(userId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    flushing_ = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> PendingReadReceipts::afterAccepted(std::optional<QString> userId)
{
    const AliveToken::Watch alive = alive_.watch();
    co_await persist(userId);
    if (alive.expired())
        co_return;
    if (const auto counts = DependencyContainer::instance().tryFind<NotificationCountService>())
        co_await counts->refreshCountsAndAppBadge();
}

QCoro::Task<void> PendingReadReceipts::persist(std::optional<QString> userId)
{
    if (!userId)
        co_return;
    JsonArray list;
    for (const QString &id : ids_)
        list.append(JsonValue(id));
    co_await store_.write(storageKey(userId), JsonValue(std::move(list)));
}

} // namespace tavrin
