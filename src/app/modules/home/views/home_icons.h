#pragma once

#include "app/widgets/icons/icon_catalogue.h"

namespace tavrin {

// An icon of the home's navigation and shell, drawn with the slightly
// lighter line those places use, to be tinted.
inline QIcon homeIcon(Icon icon)
{
    return lineIcon(icon, 48, 1.75);
}

} // namespace tavrin
