#include "app/widgets/theme/kit_colors.h"

#include "app/widgets/theme/theme_scope.h"

namespace tavrin {

const KitRoleColors &kitColors(const QWidget *context)
{
    return kitRoleColors(ThemeScope::of(context)->colorScheme.brightness());
}

} // namespace tavrin
