#pragma once

#include "app/data/providers/api_provider.h"

#include <QCoroTask>

namespace tavrin::test {

// How the tests write decoded data back as JSON to compare it: by the
// data's own writer, except for the two result classes that have none,
// whose members are written when they hold a value.
inline JsonValue written(const AgentLiveSupportAvailabilityDTO &availability)
{
    return JsonObject{{QStringLiteral("liveChat"), availability.liveChat}};
}

inline JsonValue written(const PageResultTotal<CmsAnnouncementListItemDTO> &page)
{
    JsonArray items;
    for (const CmsAnnouncementListItemDTO &item : page.items) {
        JsonObject written;
        if (item.id)
            written.append(QStringLiteral("id"), *item.id);
        if (item.title)
            written.append(QStringLiteral("title"), *item.title);
        if (!item.channels.isEmpty()) {
            JsonArray channels;
            for (const QString &channel : item.channels)
                channels.append(channel);
            written.append(QStringLiteral("channels"), std::move(channels));
        }
        if (item.isRead)
            written.append(QStringLiteral("isRead"), true);
        items.append(std::move(written));
    }
    return JsonObject{{QStringLiteral("total"), page.total}, {QStringLiteral("items"), items}};
}

template <typename T>
JsonValue written(const T &value)
{
    return JsonData<T>::to(value);
}

// The awaited envelope as {"code", "msg", "data" written back}.
template <typename Data>
QCoro::Task<JsonObject> envelopeOf(QCoro::Task<ApiBaseResponseModel<Data>> call)
{
    const ApiBaseResponseModel<Data> envelope = co_await std::move(call);
    co_return JsonObject{{QStringLiteral("code"), envelope.code},
                         {QStringLiteral("msg"), envelope.msg},
                         {QStringLiteral("data"), written(envelope.data)}};
}

} // namespace tavrin::test
