/*
 * Keeps strategy drafts as one JSON object under a single storage key. Saving and removing are
 * read-modify-write: they take the whole map, change one entry and hand the whole map back to the
 * same storage. Lookups by id or by name read that storage afresh, with no cache here.
 */
#include "app/modules/home/workbench/strategy/project/strategy_project_store.h"

#include "app/modules/home/workbench/strategy/draft/strategy_keyed_storage.h"

namespace tavrin {

const QString StrategyProjectStore::storageKey = QStringLiteral("full_desktop_quant_strategy_projects_v1");

StrategyProjectStore::StrategyProjectStore() : StrategyProjectStore(AccountLocalStorage()) {}

StrategyProjectStore::StrategyProjectStore(AccountLocalStorage storage) : storage_(std::move(storage)) {}

JsonObject StrategyProjectStore::read() const
{
    return StrategyKeyedStorage::entries(storage_, storageKey);
}

// Nothing suspends between reading the map and starting the write, so a second save that begins
// while the first is still awaited builds on the first one's entries instead of overwriting them.
QCoro::Task<void> StrategyProjectStore::save(QString strategyId, JsonObject draft)
{
    JsonObject entries = read();
    entries.insert(strategyId, std::move(draft));
    QCoro::Task<void> written = storage_.write(storageKey, std::move(entries));
    co_await std::move(written);
}

std::optional<JsonValue> StrategyProjectStore::load(const QString &strategyId) const
{
    const std::optional<JsonValue> stored = storage_.read(storageKey);
    if (!stored || !stored->isObject())
        return std::nullopt;
    if (const JsonValue *entry = stored->asObject().find(strategyId))
        return *entry;
    return std::nullopt;
}

QCoro::Task<void> StrategyProjectStore::remove(QString strategyId)
{
    JsonObject entries = read();
    entries.remove(strategyId);
    QCoro::Task<void> written = storage_.write(storageKey, std::move(entries));
    co_await std::move(written);
}

// Names are compared exactly, case and spaces included. Entries that are not objects are skipped,
// and the second match ends the search with nothing, so an ambiguous name never picks one project.
std::optional<QString> StrategyProjectStore::uniqueIdForName(const QString &name) const
{
    std::optional<QString> found;
    for (const JsonMember &entry : read()) {
        if (entry.value.isObject() && entry.value.asObject().value(u"name") == JsonValue(name)) {
            if (found)
                return std::nullopt;
            found = entry.key;
        }
    }
    return found;
}

} // namespace tavrin
