/*
 * Reads the flash intensity from the store on each call and derives a scale relative to the
 * default from it.
 */
#include "app/utils/desktop/market_flash_settings.h"

#include "app/utils/storage/key_value_store.h"

#include <algorithm>

namespace tavrin {

QString MarketFlashSettings::storeKey()
{
    return QStringLiteral("AppStateStoreKey.marketFlashIntensity");
}

double MarketFlashSettings::intensity()
{
    const std::optional<JsonValue> stored = KeyValueStore::defaultContainer().read(storeKey());
    if (!stored || !stored->isNumber())
        return defaultIntensity;
    return std::clamp(stored->asNumber().toDouble(), 0.0, 1.0);
}

double MarketFlashSettings::flashScale()
{
    // A stored 0.19 gives 0.5. Intensity 1 gives about 2.63, so the bound of 3 is not reached with
    // the present default.
    return std::clamp(intensity() / defaultIntensity, 0.0, 3.0);
}

QCoro::Task<void> MarketFlashSettings::setIntensity(double x)
{
    return KeyValueStore::defaultContainer().write(storeKey(), JsonNumber::fromDouble(std::clamp(x, 0.0, 1.0)));
}

} // namespace tavrin
