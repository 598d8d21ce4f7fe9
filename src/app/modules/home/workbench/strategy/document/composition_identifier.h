#pragma once

#include <QStringView>

namespace tavrin {

// Node, parameter and function ids and function input names: an ASCII
// letter or underscore, then letters, digits or underscores.
bool isCompositionIdentifier(QStringView text);

} // namespace tavrin
