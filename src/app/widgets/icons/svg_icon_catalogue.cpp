/*
 * Draws the icons whose outlines are kept as SVG fragments. A request finds the fragment by the
 * icon's distance from kFirstSvgIcon, wraps it in a root element that sets the grid and the
 * default stroke, and renders the result onto a transparent pixmap. Nothing is kept between calls,
 * so each one parses and draws again; a caller that paints often should hold on to the QIcon.
 */
#include "app/widgets/icons/svg_icon_catalogue.h"

#include "app/widgets/icons/icon_rows.h"

#include <QByteArray>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>

namespace tavrin {

namespace {

// The body is only the inside of the document, without a root element, because svgLineIcon adds
// that. Adjacent literals in a row join into one body.
struct SvgIconRow {
    Icon icon;
    // The SVG body: strokes unless an element fills itself.
    const char *body;
};

// In the order of the enum, from its first SVG row.
constexpr std::array kSvgIconRows{
    SvgIconRow{Icon::pagePerson,
               R"(<circle cx="12" cy="8" r="3.6"/><path d="M5 20c0-4 3.2-6.2 7-6.2s7 2.2 7 6.2"/>)"},
    SvgIconRow{Icon::pageLock,
               R"(<rect x="5" y="11" width="14" height="9.5" rx="2"/><path d="M8 11V8a4 4 0 0 1 8 0v3"/>)"},
    SvgIconRow{Icon::pageSettings,
               R"(<circle cx="12" cy="12" r="3"/><circle cx="12" cy="12" r="7"/>)"
               R"(<path d="M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9l2.1 2.1M17 17l2.1 2.1M4.9 19.1l2.1-2.1M17 7l2.1-2.1"/>)"},
    SvgIconRow{Icon::pageInfo,
               R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6"/><circle cx="12" cy="7.6" r="1.1" fill="black" stroke="none"/>)"},
    SvgIconRow{Icon::pagePassword,
               R"(<rect x="2.5" y="7" width="19" height="10" rx="3"/>)"
               R"(<circle cx="7.5" cy="12" r="1.3" fill="black" stroke="none"/>)"
               R"(<circle cx="12" cy="12" r="1.3" fill="black" stroke="none"/>)"
               R"(<circle cx="16.5" cy="12" r="1.3" fill="black" stroke="none"/>)"},
    SvgIconRow{Icon::pageLockReset,
               R"(<path d="M4 12a8 8 0 1 0 2.4-5.7M4 3.5v3.5h3.5"/>)"
               R"(<rect x="9" y="11.5" width="6" height="4.5" rx="1"/><path d="M10.2 11.5v-1.2a1.8 1.8 0 0 1 3.6 0v1.2"/>)"},
    SvgIconRow{Icon::pageLanguage,
               R"(<circle cx="12" cy="12" r="9"/><path d="M3 12h18M12 3c3.2 3.2 3.2 14.8 0 18c-3.2-3.2-3.2-14.8 0-18"/>)"},
    SvgIconRow{Icon::pageDarkMode,
               R"(<path d="M20 14.5A8.2 8.2 0 1 1 9.5 4a6.6 6.6 0 0 0 10.5 10.5z"/>)"},
    SvgIconRow{Icon::pageDashboard,
               R"(<rect x="4" y="4" width="7" height="9" rx="1"/><rect x="13" y="4" width="7" height="5" rx="1"/>)"
               R"(<rect x="13" y="11" width="7" height="9" rx="1"/><rect x="4" y="15" width="7" height="5" rx="1"/>)"},
    SvgIconRow{Icon::pageEqualizer,
               R"(<path d="M6 20v-6M6 10V4M12 20v-9M12 7V4M18 20v-4M18 12V4M4 10h4M10 7h4M16 12h4"/>)"},
    SvgIconRow{Icon::pageBolt,
               R"(<path d="M13 2.5L4.5 14h7l-1 7.5L19 10h-7z"/>)"},
    SvgIconRow{Icon::pageCheckCircle,
               R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.5l3 3 5-6"/>)"},
    SvgIconRow{Icon::pageMessage,
               R"(<path d="M4 5h16v11H9l-5 4z"/><path d="M8 9.5h8M8 12.5h5"/>)"},
    SvgIconRow{Icon::pageEmail,
               R"(<rect x="3" y="6" width="18" height="12" rx="2"/><path d="M3.5 7l8.5 6 8.5-6"/>)"},
    SvgIconRow{Icon::pageShield,
               R"(<path d="M12 3l8 3v6c0 5-3.5 8-8 9c-4.5-1-8-4-8-9V6z"/>)"},
    SvgIconRow{Icon::pageHelp,
               R"(<circle cx="12" cy="12" r="9"/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.7.3-1 .9-1 1.7v.4"/>)"
               R"(<circle cx="12" cy="16.8" r="1.1" fill="black" stroke="none"/>)"},
    SvgIconRow{Icon::pageCancel,
               R"(<circle cx="12" cy="12" r="9"/><path d="M9 9l6 6M15 9l-6 6"/>)"},
    SvgIconRow{Icon::pageBack,
               R"(<path d="M15 5l-7 7 7 7"/>)"},
    SvgIconRow{Icon::pageForward,
               R"(<path d="M9 5l7 7-7 7"/>)"},
};

// Row i must hold the icon numbered kFirstSvgIcon + i, which is what lets svgLineIcon find a row
// by subtraction.
static_assert(rowsFollowTheEnum(kSvgIconRows, kFirstSvgIcon),
              "one SVG row for each SVG icon, in the order of the enum");

} // namespace

// Adding this to the number of kFirstSvgIcon gives one past the last icon that svgLineIcon can
// look up.
std::size_t svgIconCount()
{
    return kSvgIconRows.size();
}

QIcon svgLineIcon(Icon icon, int side)
{
    // Row 0 belongs to kFirstSvgIcon, so an icon three after it reads row 3, pageInfo. The icon
    // must satisfy isSvgIcon: for a smaller number the unsigned subtraction would wrap round to a
    // huge index.
    const char *body = kSvgIconRows[static_cast<std::size_t>(icon) - static_cast<std::size_t>(kFirstSvgIcon)].body;
    // Elements inherit these attributes unless they set their own, which is how the dots with
    // fill="black" and stroke="none" come out solid. The stroke width is in viewBox units, so 1.8
    // becomes 3.6 pixels at a side of 48.
    const QByteArray svg = QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" )"
                                             R"(fill="none" stroke="black" stroke-width="1.8" )"
                                             R"(stroke-linecap="round" stroke-linejoin="round">)")
                           + body + QByteArrayLiteral("</svg>");
    QSvgRenderer renderer(svg);
    QPixmap pixmap(side, side);
    // Clears the pixmap, whose content is undefined when new, so that only the strokes are opaque.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The target rectangle makes the renderer scale the 24-unit viewBox to the whole pixmap.
    renderer.render(&painter, QRectF(0, 0, side, side));
    // Ends the painting before the icon takes the pixmap; the painter would otherwise stay active
    // on it until the function returns.
    painter.end();
    return QIcon(pixmap);
}

} // namespace tavrin
