#include "app/services/global/theme_mode.h"

namespace tavrin {

QString ThemeModeHelper::text(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::system: return QStringLiteral("ThemeMode.system");
    case ThemeMode::light: return QStringLiteral("ThemeMode.light");
    case ThemeMode::dark: break;
    }
    return QStringLiteral("ThemeMode.dark");
}

std::optional<ThemeMode> ThemeModeHelper::fromText(const QString &text)
{
    for (const ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
        if (ThemeModeHelper::text(mode) == text)
            return mode;
    }
    return std::nullopt;
}

} // namespace tavrin
