/*
 * Keeps the platform's brightness in a function-local static that is filled once and then only
 * read, so a theme palette installed later cannot change the answer.
 */
#include "app/widgets/theme/system_brightness.h"

#include <QGuiApplication>

#include <optional>

namespace tavrin {

namespace {

std::optional<Brightness> &captured()
{
    static std::optional<Brightness> brightness;
    return brightness;
}

} // namespace

void SystemBrightness::capture()
{
    if (!captured())
        captured() = of(QGuiApplication::palette());
}

Brightness SystemBrightness::current()
{
    capture();
    return *captured();
}

Brightness SystemBrightness::of(const QPalette &palette)
{
    // QColor lightness runs from 0 to 255, so 127 counts as dark and 128 as light.
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128 ? Brightness::dark : Brightness::light;
}

} // namespace tavrin
