/*
 * Implements the lookups that are the same for every marketplace store, on top of the virtual
 * getters a concrete store supplies. Each lookup fetches a fresh list and scans it in order, so it
 * sees the state of that moment and its cost grows with the list.
 */
#include "app/modules/home/workbench/marketplace/strategy_marketplace_store.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

// Returns a copy because the callers pass temporary lists, which are gone once the lookup ends.
std::optional<JsonObject> firstWhere(const QList<JsonObject> &records, const std::function<bool(const JsonObject &)> &test)
{
    for (const JsonObject &record : records) {
        if (test(record))
            return record;
    }
    return std::nullopt;
}

} // namespace

StrategyMarketplaceStore::~StrategyMarketplaceStore() = default;

std::optional<JsonObject> StrategyMarketplaceStore::listing(const QString &id) const
{
    return firstWhere(listings(), [&id](const JsonObject &record) { return record.value(u"id") == JsonValue(id); });
}

std::optional<JsonObject> StrategyMarketplaceStore::draftFor(const QString &sourceId) const
{
    return firstWhere(drafts(),
                      [&sourceId](const JsonObject &record) { return record.value(u"sourceId") == JsonValue(sourceId); });
}

std::optional<JsonObject> StrategyMarketplaceStore::ownedFor(const QString &sourceId) const
{
    // Read once before the scan, so that every record is compared with the same user.
    const JsonValue author(currentAuthorId());
    return firstWhere(listings(), [&sourceId, &author](const JsonObject &record) {
        return record.value(u"sourceId") == JsonValue(sourceId) && record.value(u"authorId") == author;
    });
}

JsonObject StrategyMarketplaceStore::latest(const JsonObject &listing)
{
    const JsonArray releases = listing.value(u"releases").toArray();
    if (releases.isEmpty())
        throw StateError(QStringLiteral("The listing has no releases"));
    // The last position decides, not a version number: of three releases the one at index 2 is
    // returned.
    return releases.at(releases.size() - 1).toObject();
}

} // namespace tavrin
