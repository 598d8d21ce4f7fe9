#pragma once

#include <QString>
#include <QTimeZone>

#include <algorithm>

namespace tavrin {

// The arrangement of a listing's detail page from the width it is given:
// side by side from 980, the sidebar's share of the width, the compact
// hero and where the hero's actions stand.
struct MarketDetailGeometry {
    static bool wide(int pageWidth) { return pageWidth >= 980; }
    static int sidebarWidth(int pageWidth) { return std::clamp(pageWidth * 28 / 100, 290, 360); }
    static bool compactHero(int heroWidth) { return heroWidth < 520; }
    static bool actionsBeside(int heroWidth) { return heroWidth >= 760; }
    static constexpr int sidebarGap = 14;

    // The day of an ISO-8601 date-time in the zone, "yyyy-MM-dd" with the
    // year unpadded; a text that does not parse comes back unchanged.
    static QString dateText(const QString &updatedAt, const QTimeZone &zone = QTimeZone::systemTimeZone());
};

} // namespace tavrin
