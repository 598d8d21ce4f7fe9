/*
 * Chooses the kit's colour set by the brightness of the widget's scheme.
 */
#include "app/widgets/theme/kit_colors.h"

#include "app/widgets/theme/scheme_brightness.h"

namespace tavrin {

const KitRoleColors &kitColors(const QWidget *context)
{
    return kitRoleColors(schemeBrightness(context));
}

} // namespace tavrin
