#pragma once

#include <QFont>
#include <QList>

namespace tavrin {

// What the dashboard's sections first show, made ready at idle after
// sign-in, one step an event-loop turn, long before the trader opens them.
// The first text a font shapes in a process looks for fallback fonts
// through the system's whole list for each script and symbol the font
// lacks, and the first picture decoded loads its codec: the first visit to
// a section paid for every font it was first to use, about a third of its
// cost. Process-wide, and the fonts are kept, so their engines stay in the
// font cache; a later dashboard (another account) finds them ready.
class QuantDashboardType {
public:
    // The fonts the sections set their texts in, by the families, size and
    // weight their widgets resolve to.
    static QList<QFont> fonts();
    // Makes the next step ready: the runtime card's logo first, then one
    // font with its Chinese, Latin, digits and the sections' symbols
    // shaped and drawn, then the Python workspace's code fonts with the
    // characters of code. False once every one is ready.
    static bool prepareNext();
    static bool ready();

    QuantDashboardType() = delete;
};

} // namespace tavrin
