#pragma once

#include "theme/color_scheme.h"
#include "theme/custom_colors.h"
#include "theme/font_schemes.h"

#include <QString>

#include <optional>

namespace tavrin {

// What a theme gives the views: the colour scheme, the `CustomColors`
// extension (every theme the application installs carries one) and the
// text theme.
struct AppTheme {
    ColorScheme colorScheme;
    std::optional<CustomColors> customColors;
    TextTheme textTheme;
    QString fontFamily = QString::fromLatin1(kBaseFontFamily);
};

} // namespace tavrin
