/*
 * Turns a table of drawing texts into painter paths and strokes them at the size asked for. The
 * first request for strokes reads the whole table into a static array, cutting each text at its
 * bars and handing the pieces to outlineFromText; later requests only index that array. paintIcon
 * maps the 24-unit grid onto the caller's box and strokes the paths in order, and lineIcon runs it
 * on a transparent pixmap to make a QIcon. Lookup is by position, so the table must keep the order
 * of the enum, which is checked while compiling.
 */
#include "app/widgets/icons/icon_catalogue.h"

#include "app/widgets/icons/icon_rows.h"
#include "app/widgets/icons/outline_text.h"

#include <QPainter>
#include <QPixmap>

#include <array>
#include <string_view>
#include <vector>

namespace tavrin {

namespace {

// One row of the table. Drawing reads only the text, found by the row's position; the icon is
// there for the compile-time check that the row stands in its right place. The text views a string
// literal, so it stays valid for the whole run.
struct IconOutline {
    Icon icon;
    // Strokes drawn one over another, each as outlineFromText reads it,
    // separated by '|' (where they cross, the line is drawn twice).
    std::string_view text;
};

// Splits the text at each '|' and reads every piece as a path of its own, so "M5 8 L19 8 | M15 4
// L19 8" gives two paths. Spaces around a bar do no harm, as the outline reader skips them. There
// is always at least one path: an empty text gives a single empty one.
std::vector<QPainterPath> strokesOfText(std::string_view text)
{
    std::vector<QPainterPath> strokes;
    while (true) {
        // Without a bar this is npos, and substr(0, npos) then takes all that is left, so the last
        // piece needs no case of its own.
        const std::size_t bar = text.find('|');
        // A malformed piece makes value() throw std::bad_optional_access, so a mistyped row shows
        // up at the first request for any icon's strokes, not just for its own.
        strokes.push_back(outlineFromText(text.substr(0, bar)).value());
        if (bar == std::string_view::npos)
            return strokes;
        // Steps over the bar as well as the piece; a bar left in front would make the next search
        // stop at 0 and the loop never end.
        text.remove_prefix(bar + 1);
    }
}

// In the order of the enum, so an icon is its own index.
constexpr std::array kIconOutlines{
    // The settings pages.
    IconOutline{Icon::bell, "M6 17 L6 11 C6 4 18 4 18 11 L18 17 M4 17 L20 17 M10 20 L14 20"},
    IconOutline{Icon::login, "M13 4 L19 4 19 20 13 20 M4 12 L14 12 M10 8 L14 12 10 16"},
    IconOutline{Icon::lineChart, "M4 18 L9 12 13 15 20 6 M4 20 L20 20"},
    IconOutline{Icon::candlestick, "R6 8 4 8 M8 4 L8 8 M8 16 L8 20 R14 6 4 6 M16 3 L16 6 M16 12 L16 17"},
    IconOutline{Icon::receipt, "M6 3 L18 3 18 21 15 19 12 21 9 19 6 21 Z M9 8 L15 8 M9 12 L15 12"},
    IconOutline{Icon::waves, "M3 8 C6 5 9 5 12 8 15 11 18 11 21 8 M3 13 C6 10 9 10 12 13 15 16 18 16 21 13 M3 18 C6 15 9 15 12 18 15 21 18 21 21 18"},
    IconOutline{Icon::megaphone, "M4 10 L8 10 17 5 17 19 8 14 4 14 Z M8 14 L10 20 M20 10 L20 14"},
    IconOutline{Icon::atSign, "E12 12 3.5 3.5 M15.5 9 L15.5 13.5 C15.5 16.5 20 16.5 20 12 A4 4 16 16 0 300"},
    IconOutline{Icon::history, "B4 4 16 16 200 -330 M12 8 L12 12 15 14 M3 10 L4.5 13.5 7.5 11"},
    IconOutline{Icon::verifiedUser, "M12 3 L19 6 19 11 C19 16 16 19 12 21 8 19 5 16 5 11 L5 6 Z M9 12 L11 14 15 9.5"},
    IconOutline{Icon::addPerson, "E10 8 3.2 3.2 M4 20 C4 13.5 16 13.5 16 20 M19 7 L19 13 M16 10 L22 10"},
    IconOutline{Icon::search, "E10.5 10.5 5.5 5.5 M14.5 14.5 L20 20"},
    IconOutline{Icon::group, "E8.5 8.4 2.72 2.72 M3.4 18.6 C3.4 13.075 13.6 13.075 13.6 18.6 E16 8 3.2 3.2 M10 20 C10 13.5 22 13.5 22 20"},
    IconOutline{Icon::socialDistance, "E6 6.2 2.56 2.56 M1.2 15.8 C1.2 10.6 10.8 10.6 10.8 15.8 E18 6.2 2.56 2.56 M13.2 15.8 C13.2 10.6 22.8 10.6 22.8 15.8 M4 19 L20 19 M6.5 17 L4 19 6.5 21 M17.5 17 L20 19 17.5 21"},
    // The profile editors.
    IconOutline{Icon::badge, "O3 7 18 13 2 M10 7 L10 4 14 4 14 7 E9 12.5 1.8 1.8 M13.5 12 L18 12 M13.5 15.5 L17 15.5"},
    IconOutline{Icon::accountCircle, "E12 12 9 9 E12 10 3 3 M6.5 18.5 Q12 12.5 17.5 18.5"},
    IconOutline{Icon::wallpaper, "O3 4 18 16 2 M6 17 L10 12 13 15 15 13 18 17 E15.5 8.5 1.5 1.5"},
    IconOutline{Icon::subject, "M4 6 L20 6 M4 10 L20 10 M4 14 L20 14 M4 18 L14 18"},
    IconOutline{Icon::wc, "E7.5 5 1.8 1.8 M4.5 12 Q7.5 5.4 10.5 12 M6 12 L6 20 M9 12 L9 20 E16.5 5 1.8 1.8 M16.5 8 L13.5 16 19.5 16 16.5 8 M15.5 16 L15.5 20 M17.5 16 L17.5 20"},
    IconOutline{Icon::envelope, "O3 5 18 14 2 M3.5 6.5 L12 13 20.5 6.5"},
    IconOutline{Icon::phone, "O7 2.5 10 19 2 M10.5 18.5 L13.5 18.5"},
    IconOutline{Icon::cake, "O4 11 16 9 1.5 M4 14.5 C7 16.5 9 12.5 12 14.5 15 16.5 17 12.5 20 14.5 M12 11 L12 7 M12 3.5 Q13.8 5.5 12 6.5 10.2 5.5 12 3.5"},
    IconOutline{Icon::locationPin, "M12 21 C5 13.5 5 10 5 9 5 1 19 1 19 9 19 10 19 13.5 12 21 E12 9 2.6 2.6"},
    IconOutline{Icon::person, "E12 8 3.6 3.6 M5 20 Q12 4.6 19 20"},
    IconOutline{Icon::contactCard, "O2.5 5 19 14 2 E8.5 10.5 2 2 M5.1 16 Q8.5 8.52 11.9 16 M13 10 L18.5 10 M13 14 L17 14"},
    IconOutline{Icon::editNote, "M4 6 L15 6 M4 10 L15 10 M4 14 L10 14 M13 20 L13 17.5 19 11.5 21.5 14 15.5 20 13 20"},
    IconOutline{Icon::tune, "M3 6 L13 6 M17 6 L21 6 E15 6 2 2 M3 12 L6 12 M10 12 L21 12 E8 12 2 2 M3 18 L11 18 M15 18 L21 18 E13 18 2 2"},
    IconOutline{Icon::phoneInTalk, "M5 4 L8.5 4 10 8 8 9.5 C9 12 11.5 14.5 14 15.5 L15.5 13.5 19.5 15 19.5 18.5 C19.5 20 18 20.5 17 20.3 10 19 5 14 3.7 7 3.5 5.5 4 4 5 4 M14 3.5 Q19.5 4.5 20.5 10 M13.5 7 Q16.5 7.5 17 10.5"},
    IconOutline{Icon::image, "O3.5 3.5 17 17 2 M6.5 17 L10 12.5 12.5 15 14.5 13 17.5 17 E9 8.5 1.5 1.5"},
    IconOutline{Icon::photoLibrary, "O7 3 14 14 2 M3 7 L3 19 3.5 20.5 5 21 17 21 M9.5 14.5 L12.5 10.5 14.5 12.5 16 11 18.5 14.5"},
    IconOutline{Icon::close, "M6 6 L18 18 M18 6 L6 18"},
    IconOutline{Icon::checkCircle, "E12 12 9 9 M7.5 12.5 L10.5 15.5 16.5 9"},
    IconOutline{Icon::radioEmpty, "E12 12 9 9"},
    // Closing an account.
    IconOutline{Icon::deleteAccount, "E9 8 3.5 3.5 M2 20 Q9 10.5 16 20 M16.5 9 L21 13.5 M21 9 L16.5 13.5"},
    IconOutline{Icon::personOff, "E12 8 3.5 3.5 M5 20 Q12 10.5 19 20 M3 3 L21 21"},
    IconOutline{Icon::password, "O3 8 18 10 2 E7.5 13 1 1 E12 13 1 1 E16.5 13 1 1"},
    IconOutline{Icon::taskDone, "O5 3 14 18 2 M8.5 12.5 L11 15 15.5 9.5"},
    IconOutline{Icon::wallet, "O3 6 18 13 2.5 O14 10.5 7 4 1.5 M5 6 L16 3.5"},
    IconOutline{Icon::privacyTip, "M12 3 L19.5 6 19.5 11.5 Q19.5 18 12 21 4.5 18 4.5 11.5 L4.5 6 Z M12 11 L12 16 E12 8 0.6 0.6"},
    IconOutline{Icon::ruleFolder, "M3 6 L9 6 11 8 21 8 21 19 3 19 Z M7.5 13.5 L9.5 15.5 12.5 11.5 M14.5 13.5 L18 13.5"},
    IconOutline{Icon::warning, "M12 3.5 L21.5 20 2.5 20 Z M12 9.5 L12 14.5 E12 17.3 0.6 0.6"},
    IconOutline{Icon::errorOutline, "E12 12 9 9 M12 7 L12 13 E12 16.5 0.6 0.6"},
    // The standard shell.
    IconOutline{Icon::candles, "M8 4 L8 20 R5.5 8 5 7 M16 3 L16 18 R13.5 6 5 8"},
    IconOutline{Icon::exchange, "E12 12 8 8 M8 10 L16 10 M14 8 L16 10 M16 14 L8 14 M10 16 L8 14"},
    IconOutline{Icon::bars, "M6 19 L6 13 M10 19 L10 9 M14 19 L14 11 M18 19 L18 5"},
    IconOutline{Icon::coin, "M12 3 L20 7.5 20 16.5 12 21 4 16.5 4 7.5 Z M10 8 L10 16 B8 8 7 4 -90 180 B8 12 8 4 -90 180"},
    IconOutline{Icon::spot, "E12 12 7.5 7.5 E12 12 2.5 2.5"},
    IconOutline{Icon::star, "M12 4 L14.204195 9.466186 20.08398 9.873356 15.566462 13.658814 16.996175 19.376644 12 16.25 7.003825 19.376644 8.433538 13.658814 3.91602 9.873356 9.795805 9.466186 Z"},
    IconOutline{Icon::arrowOut, "M10 14 L19 5 M13 5 L19 5 M19 5 L19 11 M15 14 L15 19 5 19 5 9 10 9"},
    IconOutline{Icon::overview, "O3 3 7.5 7.5 2 O13.5 3 7.5 7.5 2 O3 13.5 7.5 7.5 2 O13.5 13.5 7.5 7.5 2"},
    IconOutline{Icon::contacts, "O5 3 14 18 2 E12 9 2.1 2.1 B8.15 12.5 7.7 6.3 0 180"},
    IconOutline{Icon::dragHandle, "M6 8 L18 8 M6 12 L18 12 M6 16 L18 16"},
    IconOutline{Icon::arrange, "M8 4 L8 20 M5 7 L8 4 M11 7 L8 4 M16 4 L16 20 M13 17 L16 20 M19 17 L16 20"},
    IconOutline{Icon::pilot, "E12 9.5 5.5 5.5 M8.5 14 L7 21 12 18.5 17 21 15.5 14"},
    // The desktop's navigation.
    IconOutline{Icon::community, "E9 9 3 3 | E16 10 2.5 2.5 | B3 14 12 9 0 180 | B12 14.5 9 7 0 180"},
    IconOutline{Icon::swap, "M5 8 L19 8 | M15 4 L19 8 | M19 16 L5 16 | M9 20 L5 16"},
    IconOutline{Icon::paperPlane, "M3 13 L21 5 15 20 12 14 Z"},
    IconOutline{Icon::chat, "O4 5 16 11 3 M8 16 L7 20 12 16"},
    IconOutline{Icon::headset, "B5 5 14 14 0 180 | O4 12 3.5 6 1 | O16.5 12 3.5 6 1 | M18 18 L14 21"},
    IconOutline{Icon::signOut, "M10 5 L5 5 | M5 5 L5 19 | M5 19 L10 19 | M10 12 L20 12 | M16 8 L20 12 | M16 16 L20 12"},
    // Signing in.
    IconOutline{Icon::dashboard, "O3 3 8 10 1.5 | O13 3 8 6 1.5 | O3 15 8 6 1.5 | O13 11 8 10 1.5"},
    IconOutline{Icon::bolt, "M13 2 L4 14 11 14 10 22 20 10 13 10 Z"},
    IconOutline{Icon::lock, "O5 11 14 10 2 | M8 11 L8 7.5 A8 3 8 9 180 -180 L16 11"},
    IconOutline{Icon::openLock, "O5 11 14 10 2 | M8 11 L8 7.5 A8 3 8 9 180 -180 L16 8"},
    IconOutline{Icon::chevronRight, "M9 5 L16 12 9 19"},
};

// Starts from the enum's zero value, so row i must hold the icon numbered i. A row left out,
// doubled or swapped stops the build instead of making icons show each other's outlines.
static_assert(rowsFollowTheEnum(kIconOutlines, Icon{}), "one outline for each icon, in the order of the enum");

} // namespace

// The number of rows is also one past the highest icon number that iconStrokes and the functions
// built on it accept.
std::size_t iconCount()
{
    return kIconOutlines.size();
}

// The icon's number must be below iconCount(), as it indexes the array without a bounds check. The
// returned reference points into a static array that is not changed after it is built, so callers
// may hold on to it between paints.
const std::vector<QPainterPath> &iconStrokes(Icon icon)
{
    // Built on the first call, with the language guarding against two threads building it at once.
    // If a row fails to parse, the exception leaves the array unbuilt and the next call tries
    // again.
    static const std::array<std::vector<QPainterPath>, kIconOutlines.size()> strokes = [] {
        std::array<std::vector<QPainterPath>, kIconOutlines.size()> read;
        for (std::size_t i = 0; i < kIconOutlines.size(); ++i)
            read[i] = strokesOfText(kIconOutlines[i].text);
        return read;
    }();
    return strokes[static_cast<std::size_t>(icon)];
}

// The stroke width is in grid units and grows with the box: the default 1.8 in a box 48 pixels
// wide is scaled by 48 / 24 = 2 to a line of 3.6 pixels. The painter's own state is put back at
// the end, so the caller's pen, transform and hints survive.
void paintIcon(QPainter &painter, const QRectF &box, Icon icon, const QColor &color, qreal strokeWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The move comes before the scaling so that the box's corner is taken in the caller's units.
    // For a 48-pixel box at (10, 10), grid point (12, 12) lands at 10 + 12 * 2 = 34 on both axes;
    // in the other order the corner itself would be doubled.
    painter.translate(box.topLeft());
    // Width and height scale apart, so a box that is not square stretches the icon and its line
    // thickness with it.
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    const QPen pen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Each path is stroked by a separate call, so with a translucent colour the places where two
    // strokes overlap come out denser.
    for (const QPainterPath &stroke : iconStrokes(icon))
        painter.strokePath(stroke, pen);
    painter.restore();
}

// The side is in pixels and the stroke width in grid units, so icons made at different sides keep
// the same proportions.
QIcon lineIcon(Icon icon, int side, qreal strokeWidth)
{
    QPixmap canvas(side, side);
    // A new pixmap's content is undefined until it is filled, and the icon needs clear pixels
    // around its lines.
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon, so the drawing
        // is finished by then.
        QPainter painter(&canvas);
        paintIcon(painter, QRectF(0, 0, side, side), icon, Qt::black, strokeWidth);
    }
    return QIcon(canvas);
}

} // namespace tavrin
