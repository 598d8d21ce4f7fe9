#include "app/utils/desktop/desktop_display_settings.h"

#include "app/utils/storage/key_value_store.h"

#include <algorithm>
#include <memory>

namespace tavrin {

namespace {

std::unique_ptr<Observable<double>> &holder()
{
    static std::unique_ptr<Observable<double>> textScale;
    return textScale;
}

double clampScale(double x)
{
    return std::clamp(x, DesktopDisplaySettings::minTextScale, DesktopDisplaySettings::maxTextScale);
}

} // namespace

QString DesktopDisplaySettings::storeKey()
{
    return QStringLiteral("desktop.display.textScale");
}

Observable<double> &DesktopDisplaySettings::textScale()
{
    if (!holder()) {
        const double stored = KeyValueStore::defaultContainer().read<double>(storeKey()).value_or(defaultTextScale);
        holder() = std::make_unique<Observable<double>>(clampScale(stored));
    }
    return *holder();
}

QCoro::Task<void> DesktopDisplaySettings::setTextScale(double x)
{
    const double y = clampScale(x);
    textScale().set(y);
    return KeyValueStore::defaultContainer().write(storeKey(), JsonNumber::fromDouble(y));
}

void DesktopDisplaySettings::resetForTesting()
{
    holder().reset();
}

} // namespace tavrin
