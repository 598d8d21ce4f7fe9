#pragma once

#include <QString>
#include <QtGlobal>

namespace tavrin {

// The standard shell's sizes at a window width.
struct StandardShellMetrics {
    int railWidth = 196;
    int outerPadding = 12;
    int gap = 10;

    friend bool operator==(const StandardShellMetrics &, const StandardShellMetrics &) = default;
};

StandardShellMetrics standardShellMetrics(qreal windowWidth);

// The page shown for a stored index among `count` pages: the index
// clamped to the pages there are (0 without pages).
int clampedPageIndex(int index, int count);

// The rail's version line: "Version " and the trimmed version, "--" for
// an empty or blank one.
QString shellVersionLine(const QString &version);

} // namespace tavrin
