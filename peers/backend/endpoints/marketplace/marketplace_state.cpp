#include "backend/endpoints/marketplace/marketplace_state.h"

namespace tavrin {

namespace {

template <typename T>
T *byId(QList<T> &records, const QString &id)
{
    for (T &record : records) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

} // namespace

JsonObject MarketRelease::toJson(bool withContents) const
{
    JsonObject json{{QStringLiteral("modelId"), modelId},     {QStringLiteral("version"), version},
                    {QStringLiteral("sha256"), sha256},       {QStringLiteral("kind"), kind},
                    {QStringLiteral("fields"), fields},       {QStringLiteral("createdAt"), createdAt},
                    {QStringLiteral("attribution"), attribution}};
    if (withContents)
        json.append(QStringLiteral("contents"), contents);
    return json;
}

JsonObject MarketAcquisition::toJson() const
{
    return JsonObject{{QStringLiteral("id"), id},
                      {QStringLiteral("modelId"), modelId},
                      {QStringLiteral("version"), version},
                      {QStringLiteral("localName"), localName},
                      {QStringLiteral("projectId"), projectId},
                      {QStringLiteral("createdAt"), createdAt}};
}

MarketListing *MarketplaceState::listing(const QString &id) { return byId(listings, id); }
MarketDraft *MarketplaceState::draft(const QString &id) { return byId(drafts, id); }
MarketAcquisition *MarketplaceState::acquisition(const QString &id) { return byId(acquisitions, id); }

} // namespace tavrin
