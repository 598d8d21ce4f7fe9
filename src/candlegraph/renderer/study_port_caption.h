#pragma once

#include <QString>

namespace tavrin {

// The caption of one output of a configured overlay or pane study in a
// pane header: its kind, a blank and the port ("MA value", "BOLL upper"),
// in the language of the application through the desktop catalogue; a
// caption the catalogue does not know is shown as it is.
QString studyPortCaption(const QString &kind, const QString &port);

} // namespace tavrin
