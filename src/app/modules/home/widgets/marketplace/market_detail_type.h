#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace tavrin {

// The type a listing's page sets its texts in, made ready ahead of the
// page. The first text a font shapes in a process looks for fallback fonts
// through the system's whole list for each script and symbol it lacks
// ("Inter" has no Chinese): a listing's page uses about twenty sizes and
// weights the catalogue does not, and finding their fallbacks made the
// first opening three times as dear as the next. Made ready one font a
// step while the catalogue waits, they are found again at once; the fonts
// are kept, so their engines stay in the font cache.
class MarketDetailType {
public:
    // A size and weight of the workbench font that a listing's page (hero,
    // acquisition, tabs, sidebar, tab contents, notices) sets texts in, and
    // the symbols it draws in that font besides its Chinese, Latin and
    // digits.
    struct Face {
        int size = 0;
        int weight = 400;
        QString symbols = {};
    };
    static const QList<Face> &faces();
    // Makes the next font of faces() ready: its Chinese, Latin, digits and
    // symbols shaped once. False once every one is ready.
    static bool prepareNext();
    static bool ready();

    MarketDetailType() = delete;
};

} // namespace tavrin
