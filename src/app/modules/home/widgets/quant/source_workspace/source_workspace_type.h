#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace tavrin {

// The fonts the source workspace sets its texts in, for the dashboard that
// hosts it to make ready at idle with its own: the workspace opens only
// inside the dashboard, and loading a font at a new size and weight on the
// first open of a Python draft was about half of that open.
class SourceWorkspaceType {
public:
    // The panels' texts, by the families, size and weight their widgets
    // resolve to.
    static QList<QFont> panelFonts();
    // The code view at the workspace's starting size.
    static QList<QFont> codeFonts();
    // Printable ASCII: what code is mostly written in, and the panels'
    // English words.
    static QString asciiSample();

    SourceWorkspaceType() = delete;
};

} // namespace tavrin
