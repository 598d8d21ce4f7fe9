#pragma once

#include "theme/kit_role_colors.h"

class QWidget;

namespace tavrin {

// The kit's role colours in the scheme `context` is shown in.
const KitRoleColors &kitColors(const QWidget *context);

} // namespace tavrin
