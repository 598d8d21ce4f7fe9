/*
 * Keeps strategy definitions as entries of one JSON map under a single account storage key. A save
 * or remove copies the whole map, changes one entry and writes the map back, while a load decodes
 * and checks one entry. Whatever else the map holds is carried through a write undecoded.
 */
#include "app/modules/home/workbench/strategy/draft/strategy_definition_store.h"

#include "app/modules/home/workbench/strategy/draft/strategy_keyed_storage.h"

namespace tavrin {

const QString StrategyDefinitionStore::storageKey = QStringLiteral("full_desktop_quant_strategy_definitions_v1");

StrategyDefinitionStore::StrategyDefinitionStore() : StrategyDefinitionStore(AccountLocalStorage()) {}

StrategyDefinitionStore::StrategyDefinitionStore(AccountLocalStorage storage) : storage_(std::move(storage)) {}

// An entry that decode() refuses reads the same as an absent one: the caller gets nothing and no
// reason.
std::optional<StrategyDefinition> StrategyDefinitionStore::load(const QString &strategyId) const
{
    const std::optional<JsonValue> stored = storage_.read(storageKey);
    if (!stored || !stored->isObject())
        return std::nullopt;
    return StrategyDefinition::decode(stored->asObject().value(strategyId));
}

// The definition is taken by value because a coroutine keeps its parameters in its own frame,
// where they outlive the caller's.
QCoro::Task<void> StrategyDefinitionStore::save(StrategyDefinition definition)
{
    JsonObject entries = StrategyKeyedStorage::entries(storage_, storageKey);
    entries.insert(definition.strategyId, definition.toJson());
    QCoro::Task<void> written = storage_.write(storageKey, std::move(entries));
    co_await std::move(written);
}

QCoro::Task<void> StrategyDefinitionStore::remove(QString strategyId)
{
    // entries() gives an empty map when nothing is stored, so without this check a remove would
    // write that empty map.
    const std::optional<JsonValue> stored = storage_.read(storageKey);
    if (!stored || !stored->isObject())
        co_return;
    JsonObject entries = StrategyKeyedStorage::entries(storage_, storageKey);
    entries.remove(strategyId);
    QCoro::Task<void> written = storage_.write(storageKey, std::move(entries));
    co_await std::move(written);
}

} // namespace tavrin
