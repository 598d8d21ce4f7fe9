/*
 * Lays a fixed table of desktop sizes over a copy of the given text theme, leaving the caller's
 * theme untouched.
 */
#include "theme/desktop_text_theme.h"

namespace tavrin {

namespace {

struct DesktopSize {
    TextRole role;
    double size;
    double height;
};

constexpr DesktopSize kDesktopSizes[] = {
    {TextRole::displaySmall, 36, 1.08},   {TextRole::headlineLarge, 28, 1.14},
    {TextRole::headlineMedium, 22, 1.2},  {TextRole::headlineSmall, 18, 1.24},
    {TextRole::titleLarge, 30, 1.1},      {TextRole::titleMedium, 22, 1.16},
    {TextRole::titleSmall, 16, 1.2},      {TextRole::labelLarge, 17, 1.2},
    {TextRole::labelMedium, 15, 1.24},    {TextRole::labelSmall, 13, 1.2},
    {TextRole::bodyLarge, 17, 1.55},      {TextRole::bodyMedium, 15, 1.55},
    {TextRole::bodySmall, 13, 1.45},
};

} // namespace

TextTheme desktopTextTheme(const TextTheme &theme)
{
    // Starting from a full copy carries over the roles that the table does not list.
    TextTheme sized = theme;
    for (const DesktopSize &entry : kDesktopSizes) {
        std::optional<TextStyle> style = theme.style(entry.role);
        if (!style)
            continue;
        // Replaces the size outright instead of multiplying it: titleLarge becomes 30 whatever
        // size it came with.
        style->fontSize = entry.size;
        style->height = entry.height;
        sized.set(entry.role, std::move(style));
    }
    return sized;
}

} // namespace tavrin
