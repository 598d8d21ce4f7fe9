/*
 * Reads the page layout type straight from the key-value store on each call, with no cached copy,
 * so nothing here needs refreshing.
 */
#include "app/utils/desktop/app_layout_settings.h"

#include "app/utils/storage/key_value_store.h"

namespace tavrin {

QString AppLayoutSettings::storeKey()
{
    return QStringLiteral("AppStateStoreKey.layoutType");
}

AppLayoutType AppLayoutSettings::type()
{
    const std::optional<JsonValue> stored = KeyValueStore::defaultContainer().read(storeKey());
    return stored && stored->isString() ? AppLayoutTypeHelper::getType(stored->asString()) : AppLayoutType::card;
}

} // namespace tavrin
