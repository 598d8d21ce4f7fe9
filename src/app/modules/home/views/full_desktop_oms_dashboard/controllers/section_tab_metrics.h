#pragma once

#include <QList>
#include <QString>

namespace tavrin {

// How a scrolling tab bar measures and places its tabs.
struct SectionTabMetrics {
    static constexpr int perCharacter = 8;
    static constexpr int padding = 24;
    static constexpr int minimumWidth = 76;
    static constexpr int maximumWidth = 150;
    static constexpr qreal scrollStep = 140;

    // 8 px per character plus 24, within 76 and 150; a surrogate pair
    // counts as one character.
    static int tabWidth(const QString &measured);
    // The same, but never narrower than the shown text (`shownWidth`
    // pixels) needs inside the tab's 6 px insets: in a language other than
    // the measured one the title stays whole.
    static int tabWidthShowing(const QString &measured, int shownWidth);
    static constexpr int textInset = 6;
    // The narrowest a tab gets that shows its text (`shownWidth` pixels)
    // whole inside its insets.
    static int leastWidth(int shownWidth);

    // The tabs' widths for the available width: the measured widths when
    // they add up to more than the room (the strip then scrolls), else an
    // equal share each.
    struct Layout {
        QList<qreal> widths;
        bool scrolls = false;
        qreal extent() const;
    };
    static Layout layout(const QList<int> &measured, qreal available);
    // The same, but a bar that does not fit at its measured widths first
    // narrows its tabs towards the least width each needs (its shown text
    // whole): every tab gives up the same share of what it could spare, and
    // the strip scrolls only when even the least widths do not fit.
    static Layout fittingLayout(const QList<int> &measured, const QList<int> &least, qreal available);

    // Where a scroll by `distance` from `offset` ends, within 0 and the
    // maximum extent.
    static qreal scrollTarget(qreal offset, qreal distance, qreal maximum);
};

} // namespace tavrin
