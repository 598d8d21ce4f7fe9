/*
 * Reads the brightness from the colour scheme of the theme that ThemeScope finds for the widget.
 */
#include "app/widgets/theme/scheme_brightness.h"

#include "app/widgets/theme/theme_scope.h"

namespace tavrin {

Brightness schemeBrightness(const QWidget *context)
{
    return ThemeScope::of(context)->colorScheme.brightness();
}

} // namespace tavrin
