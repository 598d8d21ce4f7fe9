#pragma once

#include "theme/color_scheme.h"
#include "theme/component_themes.h"
#include "theme/custom_colors.h"
#include "theme/font_schemes.h"

#include <QString>

#include <optional>

namespace tavrin {

// What a theme gives the views: the colour scheme, the `CustomColors`
// extension (every theme the application installs carries one), the text
// theme, the font family and the settings of the stock components.
struct AppTheme {
    ColorScheme colorScheme;
    std::optional<CustomColors> customColors;
    TextTheme textTheme;
    QString fontFamily = QString::fromLatin1(kBaseFontFamily);
    ComponentThemes components{};
};

} // namespace tavrin
