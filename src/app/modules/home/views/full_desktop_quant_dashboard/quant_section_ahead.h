#pragma once

#include <QRect>

class QWidget;

namespace tavrin {

// Readies a section's workspace made ahead and hidden as its first visit
// would: the bodies held for the first show built, the workspace laid out
// in the place it will show in, and painted once off screen, so that its
// texts are shaped and its pictures made. Hidden it stays.
void prepareHiddenSection(QWidget &workspace, const QRect &place);

} // namespace tavrin
