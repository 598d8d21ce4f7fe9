#pragma once

#include <QList>

namespace tavrin {

struct ScreenEntry;

// The strategy template gallery of the "策略模板" panel, and the rules
// preview of one template.
QList<ScreenEntry> strategyTemplateScreens();

} // namespace tavrin
