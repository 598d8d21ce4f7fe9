#pragma once

#include "app/modules/home/workbench/marketplace/quant_marketplace_model.h"

#include <QColor>

namespace tavrin {

// The colour of a role a marketplace card names, in the scheme: the desktop
// roles' muted and accent colours; none is transparent.
QColor marketCardRoleColor(MarketplaceColorRole role, bool dark);

} // namespace tavrin
