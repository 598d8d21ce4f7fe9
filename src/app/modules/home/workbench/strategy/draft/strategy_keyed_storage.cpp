#include "app/modules/home/workbench/strategy/draft/strategy_keyed_storage.h"

namespace tavrin {

JsonObject StrategyKeyedStorage::entries(const AccountLocalStorage &storage, const QString &key)
{
    // Stored JSON objects have text keys only, so every entry is kept.
    const std::optional<JsonValue> stored = storage.read(key);
    if (!stored || !stored->isObject())
        return {};
    return stored->asObject();
}

} // namespace tavrin
