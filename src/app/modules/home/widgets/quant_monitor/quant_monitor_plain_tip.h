#pragma once

#include <QString>

namespace tavrin {

// A tooltip of outside text (a ticker, an account label, a server's
// message) that shows as written: Qt renders a tooltip that looks like
// markup as rich text, so such a text is escaped and its line breaks and
// spaces are kept; any other text is returned as it is.
QString quantMonitorPlainTip(const QString &text);

} // namespace tavrin
