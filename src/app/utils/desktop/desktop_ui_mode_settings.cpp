/*
 * Keeps no copy of the mode: mode() reads the store on each call, and setMode() writes the text
 * that DesktopUiModeHelper can read back.
 */
#include "app/utils/desktop/desktop_ui_mode_settings.h"

#include "app/utils/storage/key_value_store.h"

namespace tavrin {

QString DesktopUiModeSettings::storeKey()
{
    return QStringLiteral("AppStateStoreKey.desktopUiMode");
}

DesktopUiMode DesktopUiModeSettings::mode()
{
    const std::optional<JsonValue> stored = KeyValueStore::defaultContainer().read(storeKey());
    // The type is tested first, so asString() is reached only for a string.
    return stored && stored->isString() ? DesktopUiModeHelper::getType(stored->asString()) : DesktopUiMode::full;
}

QCoro::Task<void> DesktopUiModeSettings::setMode(DesktopUiMode mode)
{
    return KeyValueStore::defaultContainer().write(storeKey(), DesktopUiModeHelper::value(mode));
}

} // namespace tavrin
