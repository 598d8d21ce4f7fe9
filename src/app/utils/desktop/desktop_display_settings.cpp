/*
 * Keeps the text scale in one process-wide observable, filled from the store on first use and
 * written back on each change. The value is clamped on both paths, so listeners and the store see
 * the same range.
 */
#include "app/utils/desktop/desktop_display_settings.h"

#include "app/utils/storage/key_value_store.h"

#include <algorithm>
#include <memory>

namespace tavrin {

namespace {

// Null means the store has not been read yet.
std::unique_ptr<Observable<double>> &holder()
{
    static std::unique_ptr<Observable<double>> textScale;
    return textScale;
}

double clampScale(double x)
{
    return std::clamp(x, DesktopDisplaySettings::minTextScale, DesktopDisplaySettings::maxTextScale);
}

Observable<double> &scale()
{
    if (!holder()) {
        const double stored = KeyValueStore::defaultContainer()
                                  .read<double>(DesktopDisplaySettings::storeKey())
                                  .value_or(DesktopDisplaySettings::defaultTextScale);
        // The stored number may lie outside the range: 3.0 is published as 1.6, 0.5 as 0.8.
        holder() = std::make_unique<Observable<double>>(clampScale(stored));
    }
    return *holder();
}

} // namespace

QString DesktopDisplaySettings::storeKey()
{
    return QStringLiteral("desktop.display.textScale");
}

const Observable<double> &DesktopDisplaySettings::textScale()
{
    return scale();
}

QCoro::Task<void> DesktopDisplaySettings::setTextScale(double x)
{
    const double y = clampScale(x);
    // Published before the write starts, so listeners do not wait for the store.
    scale().set(y);
    return KeyValueStore::defaultContainer().write(storeKey(), JsonNumber::fromDouble(y));
}

void DesktopDisplaySettings::resetForTesting()
{
    // Destroys the observable, so a reference obtained earlier from textScale() must not be used
    // afterwards.
    holder().reset();
}

} // namespace tavrin
