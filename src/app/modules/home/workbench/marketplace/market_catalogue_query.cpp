/*
 * Builds the JSON body of a catalogue search, adding a filter only when it is set.
 */
#include "app/modules/home/workbench/marketplace/market_catalogue_query.h"

namespace tavrin {

JsonObject MarketCatalogueQuery::toJson() const
{
    JsonObject json{{QStringLiteral("query"), query.trimmed()}, {QStringLiteral("sort"), sort}};
    if (asset)
        json.append(QStringLiteral("asset"), *asset);
    if (kind)
        json.append(QStringLiteral("kind"), *kind);
    if (pricing)
        json.append(QStringLiteral("pricing"), *pricing);
    // An id list that is present but empty is still sent as an empty array, which differs from
    // sending no id filter.
    if (ids) {
        JsonArray list;
        list.reserve(ids->size());
        for (const QString &id : *ids)
            list.append(id);
        json.append(QStringLiteral("ids"), std::move(list));
    }
    return json;
}

} // namespace tavrin
