#pragma once

#include <QString>

namespace tavrin {

// The Chinese label of a node or context setting; the key itself when no
// label is known.
QString compositionFieldLabel(const QString &key);

} // namespace tavrin
