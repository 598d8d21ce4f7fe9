#pragma once

#include "app/modules/home/controllers/desktop_destination.h"

#include <QIcon>

namespace tavrin {

// The home's icon for a role, a one-colour shape to be tinted.
QIcon homeIcon(HomeIconRole role);

} // namespace tavrin
