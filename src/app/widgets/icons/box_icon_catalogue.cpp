#include "app/widgets/icons/box_icon_catalogue.h"

#include "app/widgets/icons/box_outline.h"
#include "app/widgets/icons/icon_rows.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <string_view>

namespace tavrin {

namespace {

// The pen a row's lines are drawn with.
struct BoxIconPen {
    // On the 24 grid scaled to the box (the width in grid units), or in
    // fractions of the box (the width in pixels: `units` of the side over
    // the divisor, never under the minimum).
    bool onGrid;
    qreal width;
    qreal sideDivisor;
    qreal units = 1;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    Qt::PenCapStyle cap = Qt::RoundCap;
    // The side the pen is measured on is the box's shorter one, not its
    // width.
    bool onShorterSide = false;
    // The row is drawn in the square centred in the box, as wide as the
    // box's shorter side.
    bool inCentredSquare = false;
    // As an icon, each pixmap is painted on its own device pixels rather
    // than scaled from the logical size.
    bool paintsDevicePixels = false;
};

// The quant screens' icons: a pen a twelfth of the side, at least 1.2 px.
constexpr BoxIconPen kQuantGlyphPen{false, 1.2, 12};
// The shortcut editor's: 1.8 units of the 24 grid.
constexpr BoxIconPen kGridGlyphPen{true, 1.8, 0};
// The trade result's: 2 units of the 24 grid.
constexpr BoxIconPen kTradeResultPen{true, 2, 0};
// The desktop bars': a twelfth of the side, at least 1.3 px.
constexpr BoxIconPen kDesktopBarPen{false, 1.3, 12};
// The media pages': a twelfth of the side, at least 1.5 px.
constexpr BoxIconPen kLineGlyphPen{false, 1.5, 12};
// The chart controls': an eleventh of the side, at least 1.2 px.
constexpr BoxIconPen kChartGlyphPen{false, 1.2, 11};
// The docking workspace's: a fourteenth of the side, at least 1.2 px.
constexpr BoxIconPen kDockGlyphPen{false, 1.2, 14};
// The debug console's: 1.8 px (its icons are drawn at 20 px only).
constexpr BoxIconPen kDebugActionPen{false, 1.8, 12};
// The form fields': a tenth of the side, at least 1.5 px, with bevelled
// joins.
constexpr BoxIconPen kFieldGlyphPen{.onGrid = false,
                                    .width = 1.5,
                                    .sideDivisor = 1,
                                    .units = 0.1,
                                    .join = Qt::BevelJoin,
                                    .onShorterSide = true,
                                    .inCentredSquare = true,
                                    .paintsDevicePixels = true};
// The optimisation surface's toolbar: 1.3 px at its 16 px, at least 1.3 px.
constexpr BoxIconPen kSurfaceToolPen{false, 1.3, 16};
// The number steppers': 1.5 px at their 15 px, at least 1.5 px.
constexpr BoxIconPen kStepperPen{false, 1.5, 15};
// The bottom status bar's: 1.6 px at its 16 px, at least 1.6 px.
constexpr BoxIconPen kStatusBarPen{false, 1.6, 16};
// The financial calendar's buttons: the bottom status bar's pen.
constexpr BoxIconPen kCalendarButtonPen = kStatusBarPen;
// The favourite stars': a plain 1 px pen with bevelled joins at any size.
constexpr BoxIconPen kFavoriteStarPen{
    .onGrid = false, .width = 1, .sideDivisor = 1, .units = 0, .join = Qt::BevelJoin};
// The account wallet's: 1.8 units of its 24 grid, at least 1 px.
constexpr BoxIconPen kAccountWalletPen{.onGrid = false, .width = 1, .sideDivisor = 24, .units = 1.8};
// The country list's check: 2.2 px at any size.
constexpr BoxIconPen kCountryCheckPen{.onGrid = false, .width = 2.2, .sideDivisor = 1, .units = 0};
// The password field's eye: 1.8 units of its 24 grid, with bevelled joins.
constexpr BoxIconPen kPasswordEyePen{
    .onGrid = false, .width = 0, .sideDivisor = 24, .units = 1.8, .join = Qt::BevelJoin};
// A pen of a fixed width at any size: round, or plain (square ends and
// bevelled joins, as QPen draws by default).
constexpr BoxIconPen roundPenOf(qreal width) { return {.onGrid = false, .width = width, .sideDivisor = 1, .units = 0}; }
constexpr BoxIconPen plainPenOf(qreal width)
{
    return {.onGrid = false,
            .width = width,
            .sideDivisor = 1,
            .units = 0,
            .join = Qt::BevelJoin,
            .cap = Qt::SquareCap};
}
// A pen of a fixed width with round ends and bevelled joins, as a QPen
// given only its cap draws.
constexpr BoxIconPen roundEndPenOf(qreal width)
{
    return {.onGrid = false, .width = width, .sideDivisor = 1, .units = 0, .join = Qt::BevelJoin};
}
// The notice clock badge's: a tenth of the side with round ends.
constexpr BoxIconPen kAlertClockPen{.onGrid = false, .width = 0, .sideDivisor = 1, .units = 0.1, .join = Qt::BevelJoin};
// The trade desk's chart symbol: a twelfth of the side, at least 1 px.
constexpr BoxIconPen kChartSymbolPen{false, 1, 12};
// The onboarding status icons': a ninth of the side, at least 1.5 px.
constexpr BoxIconPen kKycStatusPen{false, 1.5, 9};
// The market detail's heart: a plain pen of a twelfth of the shorter
// side, at least 1.2 px, in the square centred in the box.
constexpr BoxIconPen kDetailFavoritePen{.onGrid = false,
                                        .width = 1.2,
                                        .sideDivisor = 12,
                                        .join = Qt::BevelJoin,
                                        .cap = Qt::SquareCap,
                                        .onShorterSide = true,
                                        .inCentredSquare = true};
// The market panels' reload arrow: 1.4 px with round ends and bevelled
// joins; the market navigation's magnifier 1.6 px.
constexpr BoxIconPen kMarketRefreshPen = roundEndPenOf(1.4);
constexpr BoxIconPen kMarketSearchPen = roundEndPenOf(1.6);
// The order form's field arrows: 1.6 px in the square centred in the box.
constexpr BoxIconPen kTradeFormChevronPen{
    .onGrid = false, .width = 1.6, .sideDivisor = 1, .units = 0, .inCentredSquare = true};
// The assets screens': 1.5 units of their 16 grid, at least 1.2 px.
constexpr BoxIconPen kAssetsGlyphPen{
    .onGrid = false, .width = 1.2, .sideDivisor = 16, .units = 1.5, .onShorterSide = true};

struct BoxIconRow {
    Icon icon;
    BoxIconPen pen;
    // The painter calls, as BoxOutline reads them (in grid units for the
    // rows on the grid).
    std::string_view text;
};

// In the order of the enum, from its first box row.
constexpr std::array kBoxIconRows{
    // The data screens.
    BoxIconRow{Icon::upload, kQuantGlyphPen, "L0.5 0.7 0.5 0.18 P0.3 0.36 0.5 0.16 0.7 0.36 L0.18 0.84 0.82 0.84"},
    BoxIconRow{Icon::uploadFile, kQuantGlyphPen,
               "P0.58 0.1 0.22 0.1 0.22 0.9 0.78 0.9 0.78 0.3 0.58 0.1 0.58 0.3 0.78 0.3 L0.5 0.76 0.5 0.46 P0.38 "
               "0.57 0.5 0.45 0.62 0.57"},
    BoxIconRow{Icon::download, kQuantGlyphPen, "L0.5 0.16 0.5 0.66 P0.3 0.48 0.5 0.68 0.7 0.48 L0.18 0.84 0.82 0.84"},
    BoxIconRow{Icon::cleaning, kQuantGlyphPen,
               "L0.62 0.12 0.5 0.46 G0.28 0.46 0.72 0.46 0.8 0.88 0.2 0.88 L0.4 0.66 0.38 0.88 L0.6 0.66 0.62 0.88"},
    BoxIconRow{Icon::remove, kQuantGlyphPen,
               "L0.2 0.26 0.8 0.26 L0.4 0.26 0.42 0.14 L0.42 0.14 0.58 0.14 L0.58 0.14 0.6 0.26 G0.28 0.26 0.72 "
               "0.26 0.68 0.88 0.32 0.88"},
    BoxIconRow{Icon::eye, kQuantGlyphPen, "M0.08 0.5 Q0.5 0.08 0.92 0.5 Q0.5 0.92 0.08 0.5 E0.5 0.5 0.13"},
    BoxIconRow{Icon::file, kQuantGlyphPen,
               "P0.58 0.1 0.22 0.1 0.22 0.9 0.78 0.9 0.78 0.3 0.58 0.1 0.58 0.3 0.78 0.3 L0.34 0.55 0.66 0.55 "
               "L0.34 0.72 0.66 0.72"},
    BoxIconRow{Icon::sensor, kQuantGlyphPen,
               "E0.5 0.5 0.08 A0.27 0.27 0.73 0.73 40 100 A0.27 0.27 0.73 0.73 220 100 A0.1 0.1 0.9 0.9 40 100 "
               "A0.1 0.1 0.9 0.9 220 100"},
    BoxIconRow{Icon::folder, kQuantGlyphPen, "P0.1 0.8 0.1 0.22 0.4 0.22 0.48 0.32 0.9 0.32 0.9 0.8 0.1 0.8"},
    BoxIconRow{Icon::info, kQuantGlyphPen, "E0.5 0.5 0.4 L0.5 0.46 0.5 0.72 D0.5 0.31"},
    BoxIconRow{Icon::calendar, kQuantGlyphPen,
               "K0.14 0.2 0.86 0.86 0.08 L0.14 0.4 0.86 0.4 L0.34 0.1 0.34 0.28 L0.66 0.1 0.66 0.28"},
    BoxIconRow{Icon::chevronLeft, kQuantGlyphPen, "P0.62 0.25 0.38 0.5 0.62 0.75"},
    BoxIconRow{Icon::dataChevronRight, kQuantGlyphPen, "P0.38 0.25 0.62 0.5 0.38 0.75"},
    BoxIconRow{Icon::dataClose, kQuantGlyphPen, "L0.26 0.26 0.74 0.74 L0.74 0.26 0.26 0.74"},
    BoxIconRow{Icon::expandMore, kQuantGlyphPen, "P0.26 0.4 0.5 0.64 0.74 0.4"},
    BoxIconRow{Icon::expandLess, kQuantGlyphPen, "P0.26 0.6 0.5 0.36 0.74 0.6"},
    BoxIconRow{Icon::refresh, kQuantGlyphPen, "A0.18 0.18 0.82 0.82 60 280 P0.62 0.1 0.68 0.24 0.54 0.3"},
    BoxIconRow{Icon::error, kQuantGlyphPen, "E0.5 0.5 0.4 L0.5 0.28 0.5 0.56 D0.5 0.7"},
    BoxIconRow{Icon::sort, kQuantGlyphPen, "P0.32 0.42 0.5 0.24 0.68 0.42 P0.32 0.58 0.5 0.76 0.68 0.58"},
    // The quant dashboard.
    BoxIconRow{Icon::storefront, kQuantGlyphPen,
               "P0.12 0.4 0.2 0.16 0.8 0.16 0.88 0.4 0.12 0.4 P0.2 0.44 0.2 0.86 0.8 0.86 0.8 0.44 P0.42 0.86 0.42 "
               "0.62 0.58 0.62 0.58 0.86"},
    BoxIconRow{Icon::settings, kQuantGlyphPen,
               "E0.5 0.5 0.14 T0.5 0.5 0 L0 -0.26 0 -0.38 T0.5 0.5 45 L0 -0.26 0 -0.38 T0.5 0.5 90 L0 -0.26 0 "
               "-0.38 T0.5 0.5 135 L0 -0.26 0 -0.38 T0.5 0.5 180 L0 -0.26 0 -0.38 T0.5 0.5 225 L0 -0.26 0 -0.38 "
               "T0.5 0.5 270 L0 -0.26 0 -0.38 T0.5 0.5 315 L0 -0.26 0 -0.38 E0.5 0.5 0.27"},
    BoxIconRow{Icon::dashboardCustomize, kQuantGlyphPen,
               "O0.14 0.14 0.3 0.3 0.04 O0.56 0.14 0.3 0.3 0.04 O0.14 0.56 0.3 0.3 0.04 L0.71 0.58 0.71 0.86 L0.57 "
               "0.72 0.85 0.72"},
    BoxIconRow{Icon::playCircle, kQuantGlyphPen, "E0.5 0.5 0.38 G0.42 0.34 0.66 0.5 0.42 0.66"},
    BoxIconRow{Icon::monitorHeart, kQuantGlyphPen,
               "O0.1 0.18 0.8 0.64 0.08 P0.18 0.52 0.36 0.52 0.44 0.36 0.56 0.66 0.64 0.52 0.82 0.52"},
    BoxIconRow{Icon::storage, kQuantGlyphPen,
               "O0.14 0.16 0.72 0.2 0.04 O0.14 0.4 0.72 0.2 0.04 O0.14 0.64 0.72 0.2 0.04 L0.24 0.26 0.3 0.26 "
               "L0.24 0.5 0.3 0.5 L0.24 0.74 0.3 0.74"},
    BoxIconRow{Icon::chart, kQuantGlyphPen, "P0.12 0.12 0.12 0.88 0.88 0.88 P0.22 0.7 0.42 0.48 0.58 0.6 0.84 0.3"},
    BoxIconRow{Icon::plus, kQuantGlyphPen, "L0.5 0.18 0.5 0.82 L0.18 0.5 0.82 0.5"},
    BoxIconRow{Icon::cloudUpload, kQuantGlyphPen,
               "M0.28 0.74 C0.04 0.74 0.06 0.42 0.28 0.44 C0.32 0.18 0.68 0.18 0.72 0.42 C0.96 0.42 0.96 0.74 0.72 "
               "0.74 L0.5 0.8 0.5 0.5 P0.4 0.6 0.5 0.5 0.6 0.6"},
    BoxIconRow{Icon::more, kQuantGlyphPen, "F E0.5 0.24 0.06 E0.5 0.5 0.06 E0.5 0.76 0.06"},
    BoxIconRow{Icon::play, kQuantGlyphPen, "G0.3 0.2 0.78 0.5 0.3 0.8"},
    BoxIconRow{Icon::edit, kQuantGlyphPen, "G0.2 0.8 0.24 0.62 0.66 0.2 0.8 0.34 0.38 0.76"},
    BoxIconRow{Icon::rename, kQuantGlyphPen, "G0.2 0.8 0.24 0.62 0.66 0.2 0.8 0.34 0.38 0.76 L0.5 0.86 0.86 0.86"},
    BoxIconRow{Icon::dashboardRemove, kQuantGlyphPen,
               "L0.2 0.26 0.8 0.26 P0.4 0.26 0.42 0.14 0.58 0.14 0.6 0.26 G0.28 0.26 0.72 0.26 0.68 0.88 0.32 0.88"},
    BoxIconRow{Icon::tree, kQuantGlyphPen,
               "O0.38 0.12 0.24 0.2 0.03 O0.12 0.68 0.24 0.2 0.03 O0.64 0.68 0.24 0.2 0.03 P0.5 0.32 0.5 0.5 0.24 "
               "0.5 0.24 0.68 P0.5 0.5 0.76 0.5 0.76 0.68"},
    BoxIconRow{Icon::code, kQuantGlyphPen,
               "P0.36 0.26 0.12 0.5 0.36 0.74 P0.64 0.26 0.88 0.5 0.64 0.74 L0.56 0.18 0.44 0.82"},
    BoxIconRow{Icon::dashboardTune, kQuantGlyphPen,
               "L0.14 0.28 0.86 0.28 L0.14 0.72 0.86 0.72 F E0.62 0.28 0.08 E0.36 0.72 0.08"},
    BoxIconRow{Icon::check, kQuantGlyphPen, "P0.2 0.52 0.42 0.72 0.82 0.3"},
    BoxIconRow{Icon::dashboardHistory, kQuantGlyphPen,
               "B0.14 0.14 0.86 0.86 200 -320 P0.06 0.5 0.17 0.62 0.28 0.5 P0.52 0.3 0.52 0.52 0.66 0.62"},
    BoxIconRow{Icon::stop, kQuantGlyphPen, "O0.26 0.26 0.48 0.48 0.06"},
    BoxIconRow{Icon::dashboardRefresh, kQuantGlyphPen, "A0.2 0.2 0.8 0.8 60 280 P0.62 0.12 0.8 0.24 0.62 0.36"},
    BoxIconRow{Icon::dashboardWallet, kQuantGlyphPen, "O0.12 0.24 0.76 0.56 0.08 O0.56 0.42 0.32 0.2 0.04"},
    BoxIconRow{Icon::bank, kQuantGlyphPen,
               "P0.12 0.38 0.5 0.14 0.88 0.38 0.12 0.38 L0.26 0.44 0.26 0.74 L0.5 0.44 0.5 0.74 L0.74 0.44 0.74 "
               "0.74 L0.12 0.84 0.88 0.84"},
    BoxIconRow{Icon::payments, kQuantGlyphPen,
               "O0.1 0.26 0.8 0.5 0.06 E0.5 0.51 0.1 L0.2 0.36 0.26 0.36 L0.74 0.66 0.8 0.66"},
    BoxIconRow{Icon::trendingUp, kQuantGlyphPen, "P0.12 0.74 0.38 0.48 0.54 0.62 0.86 0.3 P0.66 0.3 0.86 0.3 0.86 0.5"},
    BoxIconRow{Icon::dashboardLock, kQuantGlyphPen,
               "O0.24 0.46 0.52 0.4 0.06 A0.34 0.16 0.66 0.62 0 180 L0.34 0.39 0.34 0.46 L0.66 0.39 0.66 0.46"},
    BoxIconRow{Icon::snowflake, kQuantGlyphPen,
               "T0.5 0.5 0 L0 -0.36 0 0.36 T0.5 0.5 60 L0 -0.36 0 0.36 T0.5 0.5 120 L0 -0.36 0 0.36"},
    // The visual strategy editor.
    BoxIconRow{Icon::visualCandlestick, kQuantGlyphPen,
               "L0.3 0.14 0.3 0.86 O0.2 0.3 0.2 0.36 0.03 L0.7 0.1 0.7 0.8 O0.6 0.22 0.2 0.4 0.03"},
    BoxIconRow{Icon::multiLine, kQuantGlyphPen,
               "P0.1 0.7 0.35 0.45 0.55 0.6 0.9 0.25 P0.1 0.85 0.4 0.7 0.6 0.78 0.9 0.55"},
    BoxIconRow{Icon::funnel, kQuantGlyphPen, "P0.12 0.18 0.88 0.18 0.58 0.52 0.58 0.84 0.42 0.76 0.42 0.52 0.12 0.18"},
    BoxIconRow{Icon::shield, kQuantGlyphPen, "P0.5 0.1 0.84 0.22 0.8 0.56 0.5 0.9 0.2 0.56 0.16 0.22 0.5 0.1"},
    BoxIconRow{Icon::target, kQuantGlyphPen, "E0.5 0.5 0.38 E0.5 0.5 0.22 E0.5 0.5 0.05"},
    BoxIconRow{Icon::layers, kQuantGlyphPen,
               "P0.5 0.14 0.9 0.36 0.5 0.58 0.1 0.36 0.5 0.14 P0.1 0.56 0.5 0.78 0.9 0.56"},
    BoxIconRow{Icon::visualStorage, kQuantGlyphPen,
               "O0.14 0.16 0.72 0.2 0.04 O0.14 0.4 0.72 0.2 0.04 O0.14 0.64 0.72 0.2 0.04"},
    BoxIconRow{Icon::visualTree, kQuantGlyphPen,
               "O0.38 0.1 0.24 0.2 0.03 O0.1 0.7 0.24 0.2 0.03 O0.66 0.7 0.24 0.2 0.03 P0.5 0.3 0.5 0.5 0.22 0.5 "
               "0.22 0.7 P0.5 0.5 0.78 0.5 0.78 0.7"},
    BoxIconRow{Icon::pointer, kQuantGlyphPen,
               "P0.25 0.12 0.25 0.8 0.42 0.64 0.56 0.9 0.66 0.85 0.53 0.6 0.76 0.6 0.25 0.12"},
    BoxIconRow{Icon::copy, kQuantGlyphPen, "O0.32 0.3 0.5 0.56 0.06 P0.2 0.7 0.18 0.14 0.64 0.14"},
    BoxIconRow{Icon::visualRemove, kQuantGlyphPen,
               "L0.16 0.24 0.84 0.24 P0.24 0.24 0.3 0.88 0.7 0.88 0.76 0.24 P0.38 0.24 0.4 0.12 0.6 0.12 0.62 0.24"},
    BoxIconRow{Icon::undo, kQuantGlyphPen, "M0.22 0.42 C0.45 0.2 0.9 0.3 0.82 0.7 P0.22 0.18 0.22 0.42 0.46 0.42"},
    BoxIconRow{Icon::redo, kQuantGlyphPen, "X M0.22 0.42 C0.45 0.2 0.9 0.3 0.82 0.7 P0.22 0.18 0.22 0.42 0.46 0.42"},
    BoxIconRow{Icon::mosaic, kQuantGlyphPen,
               "O0.12 0.12 0.34 0.46 0.04 O0.54 0.12 0.34 0.26 0.04 O0.12 0.66 0.34 0.22 0.04 O0.54 0.46 0.34 0.42 "
               "0.04"},
    BoxIconRow{Icon::minus, kQuantGlyphPen, "L0.18 0.5 0.82 0.5"},
    BoxIconRow{Icon::fitScreen, kQuantGlyphPen,
               "P0.12 0.34 0.12 0.14 0.32 0.14 P0.68 0.14 0.88 0.14 0.88 0.34 P0.88 0.66 0.88 0.86 0.68 0.86 P0.32 "
               "0.86 0.12 0.86 0.12 0.66 O0.3 0.34 0.4 0.32 0.04"},
    BoxIconRow{Icon::mouse, kQuantGlyphPen, "O0.28 0.1 0.44 0.8 0.22 L0.5 0.2 0.5 0.36"},
    BoxIconRow{Icon::link, kQuantGlyphPen, "O0.08 0.36 0.42 0.28 0.14 O0.5 0.36 0.42 0.28 0.14 L0.34 0.5 0.66 0.5"},
    BoxIconRow{Icon::linkOff, kQuantGlyphPen,
               "O0.08 0.36 0.42 0.28 0.14 O0.5 0.36 0.42 0.28 0.14 L0.34 0.5 0.66 0.5 L0.16 0.14 0.84 0.86"},
    BoxIconRow{Icon::visualClose, kQuantGlyphPen, "L0.24 0.24 0.76 0.76 L0.76 0.24 0.24 0.76"},
    BoxIconRow{Icon::visualSearch, kQuantGlyphPen, "E0.44 0.44 0.26 L0.63 0.63 0.86 0.86"},
    BoxIconRow{Icon::visualStar, kQuantGlyphPen,
               "G0.5 0.11000000000000004 0.6058013454126452 0.3843769410125095 0.8994437368439645 "
               "0.4002128623625221 0.6711901729331277 0.5856230589874906 0.7468698059628387 0.869787137637478 0.5 "
               "0.71 0.2531301940371613 0.869787137637478 0.32880982706687234 0.5856230589874906 "
               "0.1005562631560355 0.4002128623625222 0.3941986545873548 0.3843769410125095 0.5 "
               "0.11000000000000004"},
    BoxIconRow{Icon::starFilled, kQuantGlyphPen,
               "F G0.5 0.11000000000000004 0.6058013454126452 0.3843769410125095 0.8994437368439645 "
               "0.4002128623625221 0.6711901729331277 0.5856230589874906 0.7468698059628387 0.869787137637478 0.5 "
               "0.71 0.2531301940371613 0.869787137637478 0.32880982706687234 0.5856230589874906 "
               "0.1005562631560355 0.4002128623625222 0.3941986545873548 0.3843769410125095 0.5 "
               "0.11000000000000004"},
    BoxIconRow{Icon::document, kQuantGlyphPen,
               "P0.22 0.1 0.62 0.1 0.8 0.28 0.8 0.9 0.22 0.9 0.22 0.1 L0.34 0.5 0.68 0.5 L0.34 0.68 0.68 0.68"},
    BoxIconRow{Icon::visualCode, kQuantGlyphPen, "P0.36 0.26 0.12 0.5 0.36 0.74 P0.64 0.26 0.88 0.5 0.64 0.74"},
    BoxIconRow{Icon::save, kQuantGlyphPen,
               "P0.14 0.14 0.7 0.14 0.86 0.3 0.86 0.86 0.14 0.86 0.14 0.14 O0.3 0.56 0.4 0.3 0.02 L0.3 0.14 0.3 "
               "0.34"},
    BoxIconRow{Icon::pencil, kQuantGlyphPen, "P0.16 0.84 0.2 0.64 0.66 0.18 0.82 0.34 0.36 0.8 0.16 0.84"},
    BoxIconRow{Icon::visualCheckCircle, kQuantGlyphPen, "E0.5 0.5 0.38 P0.32 0.5 0.45 0.63 0.68 0.38"},
    BoxIconRow{Icon::visualInfo, kQuantGlyphPen, "E0.5 0.5 0.38 L0.5 0.46 0.5 0.7 L0.5 0.32 0.5 0.33"},
    BoxIconRow{Icon::expandArrow, kQuantGlyphPen, "P0.28 0.4 0.5 0.62 0.72 0.4"},
    BoxIconRow{Icon::visualChevronRight, kQuantGlyphPen, "P0.4 0.26 0.64 0.5 0.4 0.74"},
    BoxIconRow{Icon::upDown, kQuantGlyphPen, "P0.3 0.4 0.5 0.2 0.7 0.4 P0.3 0.6 0.5 0.8 0.7 0.6"},
    BoxIconRow{Icon::arrowBack, kQuantGlyphPen, "L0.16 0.5 0.84 0.5 P0.42 0.24 0.16 0.5 0.42 0.76"},
    // The shortcut editor and the settings dialog (on the 24-unit grid, drawn with its own calls).
    BoxIconRow{Icon::keyboard, kGridGlyphPen,
               "K2.5 6 21.5 18 2 D6.5 9.8 D6.5 12.6 D10.2 9.8 D10.2 12.6 D13.9 9.8 D13.9 12.6 D17.6 9.8 D17.6 12.6 "
               "L8 15.3 16 15.3"},
    BoxIconRow{Icon::shortcutStar, kGridGlyphPen,
               "G12 3.3000000000000007 14.351141009169893 9.563932022500211 21.03503690480396 9.864338553438 "
               "15.804226065180615 14.03606797749979 17.583959896778495 20.485661446562002 12 16.8 "
               "6.416040103221507 20.485661446562002 8.195773934819385 14.03606797749979 2.9649630951960404 "
               "9.864338553438001 9.648858990830107 9.563932022500211"},
    BoxIconRow{Icon::shortcutCandles, kGridGlyphPen, "L8 3 8 21 R5.5 7 5 9 L16 5 16 19 R13.5 9 5 6"},
    BoxIconRow{Icon::shortcutCode, kGridGlyphPen, "P8 7 3 12 8 17 P16 7 21 12 16 17 L13.5 5 10.5 19"},
    BoxIconRow{Icon::shortcutLock, kGridGlyphPen,
               "K5 10.5 19 20.5 2 A8 3.5 16 13.5 0 180 L8 8.5 8 10.5 L16 8.5 16 10.5"},
    BoxIconRow{Icon::shortcutSettings, kGridGlyphPen,
               "E12 12 3 L18 12 21 12 L16.242640687119284 16.242640687119284 18.36396103067893 18.36396103067893 "
               "L12 18 12 21 L7.757359312880715 16.242640687119284 5.636038969321072 18.36396103067893 L6 12 3 "
               "12.000000000000002 L7.757359312880714 7.757359312880715 5.636038969321071 5.636038969321072 "
               "L11.999999999999998 6 11.999999999999998 3 L16.242640687119284 7.757359312880714 "
               "18.363961030678926 5.636038969321071 E12 12 6"},
    BoxIconRow{Icon::palette, kGridGlyphPen, "E12 12 9 E8 9.5 1.2 E12 7 1.2 E16 9.5 1.2 E14 16 2"},
    BoxIconRow{Icon::language, kGridGlyphPen, "E12 12 9 I8 3 16 21 L3 12 21 12"},
    BoxIconRow{Icon::shortcutLineChart, kGridGlyphPen, "P3 17 9 11 13 15 21 7 L3 21 21 21"},
    BoxIconRow{Icon::shortcutChevronRight, kGridGlyphPen, "P9 6 15 12 9 18"},
    BoxIconRow{Icon::chevronDown, kGridGlyphPen, "P6 9 12 15 18 9"},
    BoxIconRow{Icon::shortcutEdit, kGridGlyphPen, "G4 20 5 15.5 15.5 5 19 8.5 8.5 19 L13 7.5 16.5 11"},
    BoxIconRow{Icon::restore, kGridGlyphPen, "A4 4 20 20 120 300 P4 4.5 7.6 6.8 9.5 3"},
    BoxIconRow{Icon::shortcutClose, kGridGlyphPen, "L6 6 18 18 L18 6 6 18"},
    BoxIconRow{Icon::shortcutCheck, kGridGlyphPen, "P5 12.5 10 17.5 19 7"},
    // The trade result (on the 24-unit grid).
    BoxIconRow{Icon::resultCheck, kTradeResultPen, "P5 12.5 10 17.5 19 7"},
    BoxIconRow{Icon::resultCross, kTradeResultPen, "L6.5 6.5 17.5 17.5 L17.5 6.5 6.5 17.5"},
    BoxIconRow{Icon::resultErrorOutline, kTradeResultPen, "E12 12 9 L12 7 12 13 D12 16.5"},
    BoxIconRow{Icon::resultClock, kTradeResultPen, "E12 12 9 P12 7 12 12 15.5 14"},
    BoxIconRow{Icon::business, kTradeResultPen, "R4 8 8 12 R12 4 8 16 L15 8 17 8 L15 12 17 12 L7 12 9 12"},
    BoxIconRow{Icon::resultSave, kTradeResultPen, "L12 4 12 15 P7.5 10.5 12 15 16.5 10.5 P5 16 5 20 19 20 19 16"},
    BoxIconRow{Icon::share, kTradeResultPen, "E17 6 2.5 E7 12 2.5 E17 18 2.5 L9.2 10.8 14.8 7.2 L9.2 13.2 14.8 16.8"},
    // The desktop bars.
    BoxIconRow{Icon::barBank, kDesktopBarPen,
               "G0.12 0.36 0.5 0.14 0.88 0.36 L0.26 0.46 0.26 0.72 L0.5 0.46 0.5 0.72 L0.74 0.46 0.74 0.72 L0.12 "
               "0.84 0.88 0.84"},
    BoxIconRow{Icon::barWallet, kDesktopBarPen, "K0.12 0.26 0.88 0.8 0.1 L0.2 0.26 0.66 0.14 K0.6 0.44 0.88 0.62 0.05"},
    BoxIconRow{Icon::gear, kDesktopBarPen, "S0.5 0.5 0.28 0.42 8 E0.5 0.5 0.27 E0.5 0.5 0.1"},
    BoxIconRow{Icon::barChevronDown, kDesktopBarPen, "P0.25 0.38 0.5 0.62 0.75 0.38"},
    BoxIconRow{Icon::arrowUpRight, kDesktopBarPen, "L0.25 0.75 0.75 0.25 P0.38 0.25 0.75 0.25 0.75 0.62"},
    BoxIconRow{Icon::arrowDownLeft, kDesktopBarPen, "L0.75 0.25 0.25 0.75 P0.25 0.38 0.25 0.75 0.62 0.75"},
    // The media and web pages.
    BoxIconRow{Icon::lineClose, kLineGlyphPen, "L0.22 0.22 0.78 0.78 L0.78 0.22 0.22 0.78"},
    BoxIconRow{Icon::back, kLineGlyphPen, "P0.62 0.2 0.32 0.5 0.62 0.8"},
    BoxIconRow{Icon::linePlay, kLineGlyphPen, "N F G0.3 0.2 0.82 0.5 0.3 0.8"},
    BoxIconRow{Icon::pause, kLineGlyphPen, "N F R0.28 0.2 0.16 0.6 H0.28 0.2 0.16 0.6"},
    BoxIconRow{Icon::brokenImage, kLineGlyphPen,
               "K0.12 0.18 0.88 0.82 0.06 P0.12 0.724 0.4088 0.468 0.5912 0.628 0.88 0.532 E0.6672 0.3592 0.0608 "
               "L0.1 0.1 0.9 0.9"},
    BoxIconRow{Icon::globe, kLineGlyphPen, "U0.1 0.1 0.1 0.1 W0.1 0.1 0.1 0.1 U0.28 0 0.28 0 L0 0.5 1 0.5 L0.5 0 0.5 1"},
    BoxIconRow{Icon::brokenLink, kLineGlyphPen,
               "T0.5 0.5 -45 O-0.45 -0.12 0.4 0.24 0.12 T0.5 0.5 -45 O0.05 -0.12 0.4 0.24 0.12 T0.5 0.5 -45 L0 "
               "-0.2 0 -0.34 T0.5 0.5 -45 L0 0.2 0 0.34"},
    BoxIconRow{Icon::lineError, kLineGlyphPen, "I0.1 0.1 0.9 0.9 L0.5 0.292 0.5 0.564 N F E0.5 0.692 0.048"},
    // The chart controls.
    BoxIconRow{Icon::chartChevronDown, kChartGlyphPen, "M0.28 0.4 J0.5 0.62 J0.72 0.4"},
    BoxIconRow{Icon::chartCheck, kChartGlyphPen, "M0.2 0.52 J0.42 0.72 J0.8 0.3"},
    BoxIconRow{Icon::chartCandlestick, kChartGlyphPen,
               "L0.32 0.12 0.32 0.3 L0.32 0.68 0.32 0.88 N F K0.22 0.3 0.42000000000000004 0.68 0 V L0.68 0.2 0.68 "
               "0.38 L0.68 0.62 0.68 0.8 N F K0.5800000000000001 0.38 0.78 0.62 0"},
    BoxIconRow{Icon::chartLine, kChartGlyphPen, "M0.12 0.72 J0.38 0.44 J0.58 0.6 J0.88 0.26"},
    BoxIconRow{Icon::chartTune, kChartGlyphPen,
               "N F E0.68 0.22 0.11 E0.3 0.5 0.11 E0.56 0.78 0.11 V M0.12 0.22 J0.88 0.22 M0.12 0.5 J0.88 0.5 "
               "M0.12 0.78 J0.88 0.78"},
    BoxIconRow{Icon::chartGrid, kChartGlyphPen,
               "o0.14 0.14 0.86 0.86 0.08 M0.38 0.14 J0.38 0.86 M0.14 0.38 J0.86 0.38 M0.62 0.14 J0.62 0.86 M0.14 "
               "0.62 J0.86 0.62"},
    BoxIconRow{Icon::barChart, kChartGlyphPen,
               "N F K0.2 0.56 0.36 0.84 0 K0.42 0.36 0.58 0.84 0 K0.64 0.18 0.8 0.84 0"},
    BoxIconRow{Icon::chartCross, kChartGlyphPen, "M0.26 0.26 J0.74 0.74 M0.74 0.26 J0.26 0.74"},
    BoxIconRow{Icon::chartPlus, kChartGlyphPen, "M0.5 0.2 J0.5 0.8 M0.2 0.5 J0.8 0.5"},
    BoxIconRow{Icon::chartErrorOutline, kChartGlyphPen, "N F E0.5 0.69 0.055 V e0.5 0.5 0.4 0.4 M0.5 0.3 J0.5 0.54"},
    // The docking workspace: the pins on a 24 grid from the corner, the rest
    // in halves of the side from the centre.
    BoxIconRow{Icon::pin, kDockGlyphPen, "Y0 0 24 M8 3 J16 3 J15 10 J18 14 J6 14 J9 10 Z L12 14 12 21"},
    BoxIconRow{Icon::pinFilled, kDockGlyphPen, "Y0 0 24 F M8 3 J16 3 J15 10 J18 14 J6 14 J9 10 Z L12 14 12 21"},
    BoxIconRow{Icon::dockMore, kDockGlyphPen, "Y0.5 0.5 2 N F E-0.55 0 0.13 0 0 0.13 0.55 0 0.13"},
    BoxIconRow{Icon::dockClose, kDockGlyphPen, "Y0.5 0.5 2 L-0.45 -0.45 0.45 0.45 0.45 -0.45 -0.45 0.45"},
    BoxIconRow{Icon::dockPlus, kDockGlyphPen, "Y0.5 0.5 2 L0 -0.6 0 0.6 -0.6 0 0.6 0"},
    BoxIconRow{Icon::dockChevronDown, kDockGlyphPen, "Y0.5 0.5 2 P-0.45 -0.2 0 0.25 0.45 -0.2"},
    BoxIconRow{Icon::dockLayout, kDockGlyphPen,
               "Y0.5 0.5 2 r-0.84 -0.84 0.72 0.936 1 r0.12 -0.84 0.72 0.504 1 r-0.84 0.336 0.72 0.504 1 r0.12 -0.096 "
               "0.72 0.936 1"},
    // The debug console's socket actions, on a 20 grid.
    BoxIconRow{Icon::debugRefresh, kDebugActionPen, "Y0 0 20 A4 4 16 16 60 290 M13.5 2.5 J17 5.5 J12.5 7"},
    BoxIconRow{Icon::networkCheck, kDebugActionPen, "Y0 0 20 A2 5 18 21 45 90 A5 8 15 18 45 90 D10 15.5 M12 15 J14 17 J18 12.5"},
    BoxIconRow{Icon::debugLinkOff, kDebugActionPen, "Y0 0 20 r2 7 7 6 3 r11 7 7 6 3 L3 3 17 17"},
    BoxIconRow{Icon::heart, kDebugActionPen,
               "Y0 0 20 M10 17 C2 11 2 4.5 6.5 4.5 C8.5 4.5 10 6.5 10 6.5 C10 6.5 11.5 4.5 13.5 4.5 C18 4.5 18 11 10 17"},
    BoxIconRow{Icon::debugClock, kDebugActionPen, "Y0 0 20 I3 3 17 17 L10 10 10 6 L10 10 13 12"},
    // The form fields: carets filled without a pen, their far corners
    // measured back from the square's far edges.
    BoxIconRow{Icon::fieldArrowDown, kFieldGlyphPen, "N F M0.28 0.38 J~0.28 0.38 J0.5 0.62 Z"},
    BoxIconRow{Icon::fieldArrowUp, kFieldGlyphPen, "N F M0.28 0.62 J~0.28 0.62 J0.5 0.38 Z"},
    BoxIconRow{Icon::fieldArrowLeft, kFieldGlyphPen, "N F M0.62 0.28 J0.62 ~0.28 J0.38 0.5 Z"},
    BoxIconRow{Icon::fieldArrowRight, kFieldGlyphPen, "N F M0.38 0.28 J0.38 ~0.28 J0.62 0.5 Z"},
    BoxIconRow{Icon::fieldSearch, kFieldGlyphPen, "I0.18 0.18 0.64 0.64 L0.59 0.59 ~0.16 ~0.16"},
    BoxIconRow{Icon::fieldClear, kFieldGlyphPen, "L0.28 0.28 ~0.28 ~0.28 L~0.28 0.28 0.28 ~0.28"},
    // The candle chart's controls: each line a stroke of its own.
    BoxIconRow{Icon::klinePen, kChartGlyphPen,
               "M0.18 0.82 J0.22 0.62 J0.68 0.16 J0.84 0.32 J0.38 0.78 J0.18 0.82 | M0.58 0.26 J0.74 0.42"},
    BoxIconRow{Icon::klineUndo, kChartGlyphPen,
               "M0.3 0.2 J0.14 0.36 J0.3 0.52 | M0.14 0.36 J0.6 0.36 C0.92 0.36 0.92 0.82 0.6 0.82 J0.34 0.82"},
    BoxIconRow{Icon::klineClear, kChartGlyphPen,
               "M0.18 0.26 J0.82 0.26 | M0.4 0.26 J0.42 0.14 J0.58 0.14 J0.6 0.26 | M0.26 0.26 J0.32 0.86 J0.68 0.86 "
               "J0.74 0.26"},
    // Eight teeth as a sixteen-point star; the hub in a plain pen of a tenth.
    BoxIconRow{Icon::klineGear, kChartGlyphPen, "*0.5 0.5 0.46 0.34 16 k1.2 10 E0.5 0.5 0.13"},
    BoxIconRow{Icon::klineOpenInFull, kChartGlyphPen,
               "M0.56 0.14 J0.86 0.14 J0.86 0.44 | M0.86 0.14 J0.56 0.44 | M0.14 0.56 J0.14 0.86 J0.44 0.86 | M0.14 "
               "0.86 J0.44 0.56"},
    // A filled disc with the tick in the mark colour over it.
    BoxIconRow{Icon::klineCheckCircle, kChartGlyphPen, "N F I0.06 0.06 0.94 0.94 c M0.3 0.52 J0.44 0.66 J0.72 0.36"},
    BoxIconRow{Icon::klineLineChart, kChartGlyphPen, "M0.12 0.76 J0.38 0.46 J0.56 0.62 J0.88 0.24"},
    BoxIconRow{Icon::klineHorizontalRule, kChartGlyphPen, "M0.12 0.5 J0.88 0.5"},
    BoxIconRow{Icon::klineVerticalSwap, kChartGlyphPen,
               "M0.34 0.84 J0.34 0.16 | M0.2 0.3 J0.34 0.16 J0.48 0.3 | M0.66 0.16 J0.66 0.84 | M0.52 0.7 J0.66 0.84 "
               "J0.8 0.7"},
    // Wicks in a plain pen, bodies filled 0.1 either side of the wick (the
    // numbers as that sum rounds).
    BoxIconRow{Icon::klineCandlestick, kChartGlyphPen,
               "k1.2 11 L0.32 0.12 0.32 0.3 L0.32 0.7 0.32 0.88 N F K0.22 0.3 0.42000000000000004 0.7 0 V k1.2 11 "
               "L0.68 0.2 0.68 0.38 L0.68 0.62 0.68 0.8 N F K0.5800000000000001 0.38 0.78 0.62 0"},
    BoxIconRow{Icon::klineMonthGrid, kChartGlyphPen,
               "K0.14 0.14 0.86 0.86 0.08 L0.38 0.14 0.38 0.86 L0.14 0.38 0.86 0.38 L0.62 0.14 0.62 0.86 L0.14 0.62 "
               "0.86 0.62"},
    BoxIconRow{Icon::klineBarChart, kChartGlyphPen,
               "M0.14 0.86 J0.86 0.86 L0.28 0.76 0.28 0.5 L0.5 0.76 0.5 0.2 L0.72 0.76 0.72 0.38"},
    // The assets screens, on a 16 grid centred in the box.
    BoxIconRow{Icon::assetsArrowDown, kAssetsGlyphPen, "g16 L8 2 8 13 P3.5 8.5 8 13 12.5 8.5"},
    BoxIconRow{Icon::assetsArrowUp, kAssetsGlyphPen, "g16 L8 14 8 3 P3.5 7.5 8 3 12.5 7.5"},
    BoxIconRow{Icon::assetsTransfer, kAssetsGlyphPen,
               "g16 L2 5.5 14 5.5 P11 2.5 14 5.5 11 8.5 L14 10.5 2 10.5 P5 7.5 2 10.5 5 13.5"},
    BoxIconRow{Icon::assetsRefresh, kAssetsGlyphPen, "g16 A2.5 2.5 13.5 13.5 60 290 P9.5 1.2 11.2 3.4 8.8 4.9"},
    BoxIconRow{Icon::assetsCalendar, kAssetsGlyphPen, "g16 K2 3.5 14 14 1.5 L2 7 14 7 L5.5 2 5.5 5 L10.5 2 10.5 5"},
    BoxIconRow{Icon::assetsClose, kAssetsGlyphPen, "g16 L4 4 12 12 L12 4 4 12"},
    BoxIconRow{Icon::assetsReceipt, kAssetsGlyphPen,
               "g16 M3 1.5 J13 1.5 J13 14.5 J11.3 13.2 J9.6 14.5 J8 13.2 J6.4 14.5 J4.7 13.2 J3 14.5 Z L5.5 5 10.5 5 "
               "L5.5 8 10.5 8"},
    BoxIconRow{Icon::assetsChevronDown, kAssetsGlyphPen, "g16 P4 6 8 10 12 6"},
    BoxIconRow{Icon::assetsSearch, kAssetsGlyphPen, "g16 I2.5 2.5 11 11 L10.2 10.2 14 14"},
    BoxIconRow{Icon::assetsGrid, kAssetsGlyphPen,
               "g16 K2.5 2.5 7 7 1 K2.5 9 7 13.5 1 K9 2.5 13.5 7 1 K9 9 13.5 13.5 1"},
    BoxIconRow{Icon::assetsCircle, kAssetsGlyphPen, "g16 I3 3 13 13"},
    // The backtest replay's controls, on the 24 grid.
    BoxIconRow{Icon::replayPlay, kTradeResultPen, "N F M8 5 J19 12 J8 19 Z"},
    BoxIconRow{Icon::replayPause, kTradeResultPen, "N F R6 5 4 14 R14 5 4 14"},
    BoxIconRow{Icon::replaySkipNext, kTradeResultPen, "N F M6 6 J14.5 12 J6 18 Z R16 6 2.5 12"},
    BoxIconRow{Icon::replayStop, kTradeResultPen, "N F R6 6 12 12"},
    BoxIconRow{Icon::replayTune, kTradeResultPen, "F L3 6 21 6 E15 6 2 L3 12 21 12 E8 12 2 L3 18 21 18 E13 18 2"},
    BoxIconRow{Icon::replayFollow, kTradeResultPen, "L12 3 12 15 P7 10 12 15 17 10 L4 20 20 20"},
    BoxIconRow{Icon::replayRemove, kTradeResultPen, "L4 7 20 7 L9 4 15 4 r6.5 7 11 13 1.5"},
    // The composition editor, on the 24 grid (arrow heads at the numbers
    // their sums round to).
    BoxIconRow{Icon::compositionCandles, kTradeResultPen, "L7 3 7 21 L17 3 17 21 R4.5 7 5 9 R14.5 6 5 7"},
    BoxIconRow{Icon::compositionLogin, kTradeResultPen, "P14 4 20 4 20 20 14 20 L3 12 14 12 L14 12 10 15 L14 12 10 9"},
    BoxIconRow{Icon::compositionLogout, kTradeResultPen, "P14 4 20 4 20 20 14 20 L8 12 3 12 L3 12 7 9 L3 12 7 15"},
    BoxIconRow{Icon::compositionCompare, kTradeResultPen,
               "L4 8 20 8 L20 8 16 11 L20 8 16 5 L20 16 4 16 L4 16 8 13 L4 16 8 19"},
    BoxIconRow{Icon::compositionFunnel, kTradeResultPen, "G3 4 21 4 14 13 14 20 10 18 10 13"},
    BoxIconRow{Icon::compositionClock, kTradeResultPen, "E12 12 8.5 L12 7 12 12 L12 12 16 14"},
    BoxIconRow{Icon::compositionSliders, kTradeResultPen, "L4 7 20 7 L4 17 20 17 E9 7 2.5 E15 17 2.5"},
    BoxIconRow{Icon::compositionChart, kTradeResultPen, "P3 18 9 11 13 15 21 6 P3 21 21 21"},
    BoxIconRow{Icon::compositionAddChart, kTradeResultPen, "P3 18 9 11 13 15 17 10 L19 2 19 8 L16 5 22 5"},
    BoxIconRow{Icon::compositionAdd, kTradeResultPen, "L12 5 12 19 L5 12 19 12"},
    BoxIconRow{Icon::compositionRemove, kTradeResultPen, "L5 12 19 12"},
    BoxIconRow{Icon::compositionAddBox, kTradeResultPen, "r4 4 16 16 3 L12 8 12 16 L8 12 16 12"},
    BoxIconRow{Icon::compositionTree, kTradeResultPen,
               "R3 4 6 5 R15 4 6 5 R15 15 6 5 P9 6.5 15 6.5 P12 6.5 12 17.5 15 17.5"},
    BoxIconRow{Icon::compositionChecklist, kTradeResultPen, "P3 7 5 9 8 5 P3 16 5 18 8 14 L11 7 21 7 L11 16 21 16"},
    BoxIconRow{Icon::compositionSave, kTradeResultPen, "G4 4 17 4 20 7 20 20 4 20 R8 13 8 7"},
    BoxIconRow{Icon::compositionClose, kTradeResultPen, "L6 6 18 18 L18 6 6 18"},
    BoxIconRow{Icon::compositionInfo, kTradeResultPen, "E12 12 9 L12 11 12 17 L12 7.5 12 7.6"},
    BoxIconRow{Icon::compositionUndo, kTradeResultPen,
               "M5 10 C10 5 21 6 18 18 L5 10 5.7 5.1000000000000005 L5 10 9.899999999999999 9.3"},
    BoxIconRow{Icon::compositionRedo, kTradeResultPen,
               "M19 10 C14 5 3 6 6 18 L19 10 14.1 9.3 L19 10 18.299999999999997 5.1000000000000005"},
    BoxIconRow{Icon::compositionCopy, kTradeResultPen, "R8 8 12 12 P5 16 4 16 4 4 16 4 16 5"},
    BoxIconRow{Icon::compositionBin, kTradeResultPen, "L4 6 20 6 L10 3 14 3 G6 6 7 21 17 21 18 6"},
    BoxIconRow{Icon::compositionFit, kTradeResultPen,
               "P4 9 4 4 9 4 P15 4 20 4 20 9 P20 15 20 20 15 20 P9 20 4 20 4 15"},
    BoxIconRow{Icon::compositionArrange, kTradeResultPen, "R3 4 7 6 R14 4 7 6 R8.5 14 7 6"},
    BoxIconRow{Icon::compositionSubject, kTradeResultPen, "L4 6 20 6 L4 11 16 11 L4 16 20 16 L4 21 12 21"},
    BoxIconRow{Icon::compositionPencil, kTradeResultPen, "G4 20 5 15 16 4 20 8 9 19"},
    BoxIconRow{Icon::compositionUnlink, kTradeResultPen, "A2 8 12 16 90 180 A12 8 22 16 -90 180 L10 4 14 20"},
    BoxIconRow{Icon::compositionFunction, kTradeResultPen, "P17 4 13 4 11 20 7 20 L8 11 16 11"},
    BoxIconRow{Icon::compositionPlay, kTradeResultPen, "G7 4 19 12 7 20"},
    BoxIconRow{Icon::compositionCheck, kTradeResultPen, "P4 12 10 18 20 6"},
    // The optimisation surface's toolbar: a cube seen from above a corner
    // with an arrow turning round it, and four corners about a dot.
    BoxIconRow{Icon::surfaceRotate, kSurfaceToolPen,
               "Y0 0 16 M8 3.5 J12 5.5 J12 10 J8 12 J4 10 J4 5.5 Z M4 5.5 J8 7.5 J12 5.5 M8 7.5 J8 12 "
               "A1 1 15 15 200 120"},
    BoxIconRow{Icon::surfaceCentre, kSurfaceToolPen,
               "Y0 0 16 L2 2 5.5 2 2 2 2 5.5 14 2 10.5 2 14 2 14 5.5 14 14 10.5 14 14 14 14 10.5 2 14 5.5 14 "
               "2 14 2 10.5 F E8 8 1.8"},
    BoxIconRow{Icon::stepperMinus, kStepperPen, "Y0 0 15 L3 7.5 12 7.5"},
    BoxIconRow{Icon::stepperPlus, kStepperPen, "Y0 0 15 L3 7.5 12 7.5 7.5 3 7.5 12"},
    // The bottom status bar: two candles, corners pointing out (enter
    // full screen) or in (leave it), three sliders.
    BoxIconRow{Icon::statusBarCandles, kStatusBarPen,
               "L0.3 0.12 0.3 0.88 0.7 0.2 0.7 0.8 F K0.2 0.3 0.4 0.7 0 0.6 0.35 0.8 0.6 0"},
    BoxIconRow{Icon::statusBarEnterFullScreen, kStatusBarPen,
               "L0.15 0.15 0.4 0.15 0.15 0.15 0.15 0.4 0.85 0.15 0.6 0.15 0.85 0.15 0.85 0.4 0.15 0.85 0.4 0.85 "
               "0.15 0.85 0.15 0.6 0.85 0.85 0.6 0.85 0.85 0.85 0.85 0.6"},
    BoxIconRow{Icon::statusBarExitFullScreen, kStatusBarPen,
               "L0.4 0.4 0.15 0.4 0.4 0.4 0.4 0.15 0.6 0.4 0.85 0.4 0.6 0.4 0.6 0.15 0.4 0.6 0.15 0.6 0.4 0.6 "
               "0.4 0.85 0.6 0.6 0.85 0.6 0.6 0.6 0.6 0.85"},
    BoxIconRow{Icon::statusBarTune, kStatusBarPen,
               "L0.12 0.25 0.88 0.25 F E0.65 0.25 0.08 V L0.12 0.5 0.88 0.5 F E0.3 0.5 0.08 V L0.12 0.75 0.88 0.75 "
               "F E0.55 0.75 0.08"},
    // The financial calendar's buttons: a calendar sheet, an arrow up, a
    // chevron back.
    BoxIconRow{Icon::calendarButtonCalendar, kCalendarButtonPen, "Y0 0 16 r1 2 14 13 3 L1 6 15 6 5 0 5 3 11 0 11 3"},
    BoxIconRow{Icon::calendarButtonUp, kCalendarButtonPen, "Y0 0 16 L8 16 8 0 8 0 2 6 8 0 14 6"},
    BoxIconRow{Icon::calendarButtonBack, kCalendarButtonPen, "Y0 0 16 L12 1 4 8 4 8 12 15"},
    // A five-pointed star filling the box's shorter side, its first point
    // up, its inner points at 0.43 of its outer radius; the menus' inside
    // a box one pixel in at 16 px.
    BoxIconRow{Icon::favoriteStar, kFavoriteStarPen, "g2 @1 1 1 0.43 10 -90"},
    BoxIconRow{Icon::favoriteStarFilled, kFavoriteStarPen, "g2 F @1 1 1 0.43 10 -90"},
    BoxIconRow{Icon::quoteMenuStar, kFavoriteStarPen, "W0.0625 0.0625 0.0625 0.0625 g2 @1 1 1 0.43 10 -90"},
    BoxIconRow{Icon::quoteMenuStarFilled, kFavoriteStarPen, "W0.0625 0.0625 0.0625 0.0625 g2 F @1 1 1 0.43 10 -90"},
    // The body, the flap over its top and the clasp on its right side.
    BoxIconRow{Icon::accountWallet, kAccountWalletPen,
               "Y0 0 24 K3 6.5 21 20 2.5 M5 6.5 J15.5 3.5 J17 6.5 K15 11 21 15.5 1.2 F E17.6 13.25 0.6"},
    BoxIconRow{Icon::countryCheck, kCountryCheckPen, "M0.2 0.52 J0.42 0.72 J0.82 0.3"},
    // The lids as one stroke from the left corner round to it, the iris.
    BoxIconRow{Icon::passwordEye, kPasswordEyePen, "Y0 0 24 M2 12 Q12 1 22 12 Q12 23 2 12 E12 12 3.2"},
    BoxIconRow{Icon::passwordEyeStruck, kPasswordEyePen, "Y0 0 24 M2 12 Q12 1 22 12 Q12 23 2 12 E12 12 3.2 L4 3 20 21"},
    // The marks inside the box inset by a seventh (a quarter on the badge).
    BoxIconRow{Icon::kycCheck, kKycStatusPen, "W0.14 0.14 0.14 0.14 M0 0.5 J0.38 ~0.12 J1 0.14"},
    BoxIconRow{Icon::kycCheckOnBadge, kKycStatusPen,
               "N F I0 0 1 1 c W0.26 0.26 0.26 0.26 M0 0.5 J0.38 ~0.12 J1 0.14"},
    BoxIconRow{Icon::kycRefresh, kKycStatusPen,
               "W0.14 0.14 0.14 0.14 A0 0 1 1 60 300 L0.75 0.07 0.53 0.02 L0.75 0.07 0.73 0.27"},
    BoxIconRow{Icon::kycClose, kKycStatusPen, "W0.14 0.14 0.14 0.14 L0 0 1 1 L1 0 0 1"},
    // Two lobes from the bottom tip up to the dip and back, its control
    // points just outside the square.
    BoxIconRow{Icon::detailFavorite, kDetailFavoritePen,
               "M0.5 ~0.08 C-0.05 0.55 0.1 -0.05 0.5 0.28 C~0.1 -0.05 ~-0.05 0.55 0.5 ~0.08"},
    BoxIconRow{Icon::detailFavoriteFilled, kDetailFavoritePen,
               "N F M0.5 ~0.08 C-0.05 0.55 0.1 -0.05 0.5 0.28 C~0.1 -0.05 ~-0.05 0.55 0.5 ~0.08"},
    BoxIconRow{Icon::watchlistSearch, plainPenOf(1.4), "Y0 0 14 I2.5 2.5 9.5 9.5 L8.6 8.6 11.5 11.5"},
    BoxIconRow{Icon::watchlistCategoryOpen, plainPenOf(1.4), "Y0.5 0.5 7 P-3.5 -1.5 0 2 3.5 -1.5"},
    BoxIconRow{Icon::watchlistCategoryClosed, plainPenOf(1.4), "Y0.5 0.5 7 P-1.5 -3.5 2 0 -1.5 3.5"},
    BoxIconRow{Icon::sectionTabsChevronLeft, roundPenOf(1.6), "Y0 0 17 M11 3.5 J6 8.5 J11 13.5"},
    BoxIconRow{Icon::sectionTabsChevronRight, roundPenOf(1.6), "Y0 0 17 M6 3.5 J11 8.5 J6 13.5"},
    // Three quarters of a circle, then the arrow head at its open end.
    BoxIconRow{Icon::marketRefresh, kMarketRefreshPen, "Y0 0 14 A2.5 2.5 11.5 11.5 90 270 M7 0.8 J9.4 2.5 J7 4.2"},
    BoxIconRow{Icon::marketplaceHeart, plainPenOf(1.4),
               "Y0 0 18 M9 15.5 C3 11 1.5 8 1.5 6 C1.5 3.5 3.5 1.8 5.6 1.8 C7.1 1.8 8.3 2.6 9 3.8 C9.7 2.6 10.9 1.8 "
               "12.4 1.8 C14.5 1.8 16.5 3.5 16.5 6 C16.5 8 15 11 9 15.5"},
    BoxIconRow{Icon::marketplaceHeartFilled, plainPenOf(1.4),
               "Y0 0 18 F M9 15.5 C3 11 1.5 8 1.5 6 C1.5 3.5 3.5 1.8 5.6 1.8 C7.1 1.8 8.3 2.6 9 3.8 C9.7 2.6 10.9 "
               "1.8 12.4 1.8 C14.5 1.8 16.5 3.5 16.5 6 C16.5 8 15 11 9 15.5"},
    // Two overlapping sheets.
    BoxIconRow{Icon::marketplaceCopy, plainPenOf(1.3), "Y0 0 14 r4.5 1.5 8 9 1.5 r1.5 4.5 8 9 1.5"},
    BoxIconRow{Icon::detailBack, roundPenOf(2.2), "Y0.5 0.5 52 M4 -9 J-5 0 J4 9"},
    BoxIconRow{Icon::runtimeDesktop, kQuantGlyphPen, "O0.1 0.16 0.8 0.52 0.06 L0.5 0.68 0.5 0.82 L0.32 0.84 0.68 0.84"},
    // The chip, its die and three pins on each side.
    BoxIconRow{Icon::runtimeCpu, kQuantGlyphPen,
               "O0.26 0.26 0.48 0.48 0.06 O0.4 0.4 0.2 0.2 0.02 L0.38 0.1 0.38 0.26 L0.38 0.74 0.38 0.9 L0.1 0.38 "
               "0.26 0.38 L0.74 0.38 0.9 0.38 L0.5 0.1 0.5 0.26 L0.5 0.74 0.5 0.9 L0.1 0.5 0.26 0.5 L0.74 0.5 0.9 "
               "0.5 L0.62 0.1 0.62 0.26 L0.62 0.74 0.62 0.9 L0.1 0.62 0.26 0.62 L0.74 0.62 0.9 0.62"},
    // A memory stick: its board, four contacts and two chips.
    BoxIconRow{Icon::runtimeMemory, kQuantGlyphPen,
               "O0.1 0.3 0.8 0.34 0.04 L0.26 0.64 0.26 0.78 L0.42 0.64 0.42 0.78 L0.58 0.64 0.58 0.78 L0.74 0.64 "
               "0.74 0.78 L0.24 0.42 0.36 0.42 L0.46 0.42 0.58 0.42"},
    // The flask's outline and rim, and its liquid in a tint of the ink.
    BoxIconRow{Icon::researchFlask, roundPenOf(1.4),
               "Y0 0 17 M6.5 2.5 J6.5 7 J2.8 13.4 Q2.2 14.6 3.6 14.6 J13.4 14.6 Q14.8 14.6 14.2 13.4 J10.5 7 J10.5 "
               "2.5 L5.5 2.5 11.5 2.5 N f0.45 M4.6 10.4 J12.4 10.4 J13.6 13.2 J3.4 13.2 Z"},
    BoxIconRow{Icon::marketNavigationSearch, kMarketSearchPen, "Y0 0 16 I3 3 11 11 L10 10 13.5 13.5"},
    // A five-pointed star, its first point up; a magnifier.
    BoxIconRow{Icon::marketPageStar, roundPenOf(3.2), "Y0 0 44 @22 23 17 7.5 10 -90"},
    BoxIconRow{Icon::marketPageSearch, roundPenOf(3.2), "Y0 0 44 E19 19 11 L27.5 27.5 37 37"},
    BoxIconRow{Icon::sidebarChevronDown, roundPenOf(1.5), "M0 0.25 J0.5 0.75 J1 0.25"},
    BoxIconRow{Icon::sidebarChevronRight, roundPenOf(1.5), "M0.25 0 J0.75 0.5 J0.25 1"},
    BoxIconRow{Icon::tradeFormChevronUp, kTradeFormChevronPen, "M0.28 0.61 J0.5 0.39 J0.72 0.61"},
    BoxIconRow{Icon::tradeFormChevronDown, kTradeFormChevronPen, "M0.28 0.39 J0.5 0.61 J0.72 0.39"},
    // A rounded square half a pixel inside the box; ticked, filled in the
    // ink with the tick over it in the mark colour.
    BoxIconRow{Icon::datasetCheck, plainPenOf(1.2), "Y0 0 14 r0.5 0.5 13 13 3"},
    BoxIconRow{Icon::datasetCheckTicked, plainPenOf(1.2),
               "Y0 0 14 F r0.5 0.5 13 13 3 W0 0 0 0 m1.6 P0.22 0.52 0.42 0.72 0.78 0.3"},
    BoxIconRow{Icon::workbenchSelectTick, plainPenOf(1.8), "Y0 0 14 M2 7 J5.5 10.5 J12 3.5"},
    BoxIconRow{Icon::menuCopy, roundPenOf(3), "Y0 0 40 r6 12 20 22 3 P14 8 14 5 34 5 34 27 30 27"},
    BoxIconRow{Icon::menuReply, roundPenOf(3), "Y0 0 40 M34 32 C32 18 24 15 16 15 P22 7 12 15 22 23"},
    BoxIconRow{Icon::menuRemove, roundPenOf(3), "Y0 0 40 L6 10 34 10 L16 5 24 5 P10 10 12 35 28 35 30 10"},
    BoxIconRow{Icon::accountRadio, plainPenOf(1.5), "Y0 0 16 I2 2 14 14"},
    BoxIconRow{Icon::accountRadioChosen, plainPenOf(1.5), "Y0 0 16 I2 2 14 14 N F I5 5 11 11"},
    BoxIconRow{Icon::appearanceRadio, plainPenOf(1.5), "Y0 0 18 I1 1 17 17"},
    BoxIconRow{Icon::appearanceRadioChosen, plainPenOf(1.5), "Y0 0 18 I1 1 17 17 N F I5 5 13 13"},
    BoxIconRow{Icon::choiceRing, plainPenOf(1.5), "Y0 0 24 I1 1 23 23"},
    // The language list's tick is placed in the disc, the option lists' in
    // the whole box.
    BoxIconRow{Icon::languageChosen, plainPenOf(1.5), "Y0 0 24 N F I1 1 23 23 m2 M7.16 12 J10.68 15.52 J16.84 8.92"},
    BoxIconRow{Icon::optionChosen, plainPenOf(1.5),
               "Y0 0 24 N F I1 1 23 23 W0 0 0 0 m2 M0.3 0.52 J0.44 0.66 J0.71 0.37"},
    BoxIconRow{Icon::snackBarCheck, plainPenOf(1.8),
               "Y0 0 20 I1 1 19 19 W0 0 0 0 m1.8 M0.28 0.52 J0.44 0.68 J0.74 0.36"},
    BoxIconRow{Icon::alertDialogClose, roundEndPenOf(1.8), "Y0.5 0.5 32 L-6 -6 6 6 L6 -6 -6 6"},
    BoxIconRow{Icon::alertBoxClose, roundEndPenOf(1.6), "L0.15 0.15 0.85 0.85 L0.85 0.15 0.15 0.85"},
    BoxIconRow{Icon::dialogFrameClose, roundEndPenOf(1.6), "L0.32 0.32 0.68 0.68 L0.68 0.32 0.32 0.68"},
    // The ring inside the pen's reach of the square's edge; the minute hand
    // up, the hour hand right.
    BoxIconRow{Icon::alertClock, kAlertClockPen, "E0.5 0.5 0.45 L0.5 0.5 0.5 0.2 L0.5 0.5 0.72 0.5"},
    BoxIconRow{Icon::detailRefresh, roundEndPenOf(1.8), "Y0.5 0.5 30 A-7 -7 7 7 60 300 L6 -8 8 -3"},
    BoxIconRow{Icon::detailRefreshing, roundEndPenOf(1.8), "Y0.5 0.5 30 A-8 -8 8 8 90 270"},
    BoxIconRow{Icon::chartSymbol, kChartSymbolPen, "M0.1 0.75 J0.38 0.45 J0.6 0.62 J0.9 0.25 L0.1 ~0.08 ~0.1 ~0.08"},
    BoxIconRow{Icon::indicatorSpanner, roundEndPenOf(4.5), "Y0 0 32 L8 24 18 14 N F e21 11 7 7 x22 2 6 8"},
    BoxIconRow{Icon::detailTraderPerson, plainPenOf(1), "Y0 0 44 N F I15 9 29 23 h8 26 36 50 0 180"},
};

static_assert(rowsFollowTheEnum(kBoxIconRows, kFirstBoxIcon),
              "one box row for each box icon, in the order of the enum");
static_assert(kBoxIconRows.size() == static_cast<std::size_t>(kFirstSvgIcon) - static_cast<std::size_t>(kFirstBoxIcon),
              "a box row for every icon up to the SVG rows");

const BoxIconRow &rowOf(Icon icon)
{
    return kBoxIconRows[static_cast<std::size_t>(icon) - static_cast<std::size_t>(kFirstBoxIcon)];
}

const BoxOutline &outlineOf(Icon icon)
{
    static const std::array<BoxOutline, kBoxIconRows.size()> outlines = [] {
        std::array<BoxOutline, kBoxIconRows.size()> read;
        for (std::size_t i = 0; i < kBoxIconRows.size(); ++i)
            read[i] = BoxOutline::fromText(kBoxIconRows[i].text).value();
        return read;
    }();
    return outlines[static_cast<std::size_t>(icon) - static_cast<std::size_t>(kFirstBoxIcon)];
}

} // namespace

std::size_t boxIconCount()
{
    return kBoxIconRows.size();
}

QColor markOver(const QColor &ink)
{
    return ink.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
}

void paintBoxIcon(QPainter &painter, const QRectF &box, Icon icon, const QColor &color)
{
    paintBoxIcon(painter, box, icon, color, markOver(color));
}

void paintBoxIcon(QPainter &painter, const QRectF &box, Icon icon, const QColor &color, const QColor &mark)
{
    const BoxIconPen &pen = rowOf(icon).pen;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (pen.onGrid) {
        painter.translate(box.topLeft());
        painter.scale(box.width() / 24.0, box.height() / 24.0);
        painter.setPen(QPen(color, pen.width, Qt::SolidLine, pen.cap, pen.join));
        outlineOf(icon).paint(painter, QRectF(0, 0, 1, 1), color, mark);
    } else {
        const qreal shorter = std::min(box.width(), box.height());
        const qreal side = pen.onShorterSide ? shorter : box.width();
        painter.setPen(QPen(color, std::max(pen.width, pen.units * (side / pen.sideDivisor)), Qt::SolidLine,
                            pen.cap, pen.join));
        const QRectF square(box.center().x() - shorter / 2, box.center().y() - shorter / 2, shorter, shorter);
        outlineOf(icon).paint(painter, pen.inCentredSquare ? square : box, color, mark);
    }
    painter.restore();
}

QIcon boxIcon(Icon icon, const QColor &color, int size)
{
    if (rowOf(icon).pen.paintsDevicePixels) {
        QIcon drawn;
        for (const int ratio : {1, 2}) {
            QPixmap pixmap(size * ratio, size * ratio);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            paintBoxIcon(painter, QRectF(0, 0, size * ratio, size * ratio), icon, color);
            painter.end();
            pixmap.setDevicePixelRatio(ratio);
            drawn.addPixmap(pixmap);
        }
        return drawn;
    }
    return paintedIcon(size, [&](QPainter &painter, qreal side) {
        paintBoxIcon(painter, QRectF(0, 0, side, side), icon, color);
    });
}

QPixmap boxIconPixmap(Icon icon, int size, const QColor &color, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintBoxIcon(painter, QRectF(0, 0, size, size), icon, color);
    return pixmap;
}

QIcon sharpBoxIcon(Icon icon, const QColor &color, int size)
{
    return QIcon(boxIconPixmap(icon, size, color, 2));
}

QIcon singleScaleBoxIcon(Icon icon, const QColor &color, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintBoxIcon(painter, QRectF(0, 0, side, side), icon, color);
    painter.end();
    return QIcon(pixmap);
}

QIcon paintedIcon(int size, const std::function<void(QPainter &painter, qreal side)> &paint)
{
    QIcon drawn;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(painter, size);
        painter.end();
        drawn.addPixmap(pixmap);
    }
    return drawn;
}

} // namespace tavrin
