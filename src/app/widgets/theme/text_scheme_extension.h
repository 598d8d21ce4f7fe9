#pragma once

#include "theme/font_schemes.h"

class QWidget;

namespace tavrin {

// The text styles of the theme in effect for a view (ThemeScope::of): the
// text theme's style of the role, or the base style of that name where the
// theme leaves the role unset. Display large and medium have no accessor.
class TextSchemeExtension {
public:
    static TextStyle displaySmallTextStyle(const QWidget *context);
    static TextStyle headlineLargeTextStyle(const QWidget *context);
    static TextStyle headlineMediumTextStyle(const QWidget *context);
    static TextStyle headlineSmallTextStyle(const QWidget *context);
    static TextStyle titleLargeTextStyle(const QWidget *context);
    static TextStyle titleMediumTextStyle(const QWidget *context);
    static TextStyle titleSmallTextStyle(const QWidget *context);
    static TextStyle labelLargeTextStyle(const QWidget *context);
    static TextStyle labelMediumTextStyle(const QWidget *context);
    static TextStyle labelSmallTextStyle(const QWidget *context);
    static TextStyle bodyLargeTextStyle(const QWidget *context);
    static TextStyle bodyMediumTextStyle(const QWidget *context);
    static TextStyle bodySmallTextStyle(const QWidget *context);

    TextSchemeExtension() = delete;
};

} // namespace tavrin
