/*
 * Turns row counts, widths and market figures into plain values for the views to draw, with no
 * widgets and no stored state. IndexList asks for a strip layout on each rebuild and placement,
 * while index panels and industry tiles ask for the look of one row or board. Results are returned
 * by value, except the sparkline shapes, which are static arrays.
 */
#include "app/modules/market/stock/view_models/stock_workspace_rules.h"

#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

namespace {

// The plus is chosen by the value itself, not by its shortened text, so 0.004 at two decimals
// reads +0.00. Zero gets no sign.
QString signedFixed(const Decimal &value, int decimals)
{
    const QString text = decimalFixedText(value, decimals);
    return value > Decimal() ? QStringLiteral("+") + text : text;
}

} // namespace

IndexStripLayout IndexStripLayout::of(int rows, double width, double divider)
{
    IndexStripLayout layout;
    // Columns and panel width stay 0 here, so a caller must rule out the placeholder before it
    // divides by columns.
    if (rows <= 0)
        return layout;
    if (width >= wrapMinWidth) {
        layout.kind = Kind::wrap;
        layout.columns = std::clamp(rows, 1, 5);
        // Only the gaps between panels are taken off: seven rows at width 1000 give five columns
        // of (1000 - 48) / 5 = 190.4.
        layout.panelWidth = (width - wrapGap * (layout.columns - 1)) / layout.columns;
    } else if (rows <= 3) {
        layout.kind = Kind::equal;
        layout.columns = rows;
        layout.panelWidth = (width - divider * (rows - 1)) / rows;
    } else {
        layout.kind = Kind::scroll;
        layout.columns = 3;
        // Three panels and two dividers fill the visible width; further rows get the same panel
        // width beyond it.
        layout.panelWidth = (width - 2 * divider) / 3;
    }
    return layout;
}

IndexPanelLook IndexPanelLook::of(const MarketListItem &row)
{
    IndexPanelLook look;
    look.price = row.ask;
    look.change = decimalRounded(row.change, 4);
    look.percent = decimalRounded(row.percent, 2);
    const Decimal zero;
    // The tests use the rounded figures: a percent of 0.004 has become 0.00 and is no rise.
    if (look.percent > zero)
        look.tone = Tone::rise;
    else if (look.change < zero)
        look.tone = Tone::fall;
    look.rising = !(look.percent < zero);
    look.changeText = signedFixed(look.change, 2);
    look.percentText = signedFixed(look.percent, 2) + u'%';
    return look;
}

const std::array<double, 10> &IndexPanelLook::shape(bool rising)
{
    static const std::array<double, 10> up{0.72, 0.62, 0.67, 0.48, 0.55, 0.36, 0.42, 0.18, 0.26, 0.08};
    static const std::array<double, 10> down{0.18, 0.28, 0.22, 0.42, 0.36, 0.56, 0.48, 0.72, 0.64, 0.86};
    return rising ? up : down;
}

IndustryBoardLook IndustryBoardLook::of(const Decimal &percent)
{
    IndustryBoardLook look;
    const Decimal zero;
    if (percent > zero) {
        look.tone = Tone::rise;
        look.caption = QStringLiteral("Momentum building");
        look.momentum = QStringLiteral("Leading");
        look.description = QStringLiteral(
            "Sector breadth is expanding and this board is attracting the strongest move in the stock workspace.");
    } else if (percent < zero) {
        look.tone = Tone::fall;
        look.caption = QStringLiteral("Risk-off rotation");
        look.momentum = QStringLiteral("Under Pressure");
        look.description = QStringLiteral(
            "This board is trading under pressure. Open the basket to inspect the names driving the drawdown.");
    } else {
        look.caption = QStringLiteral("Watching for direction");
        look.momentum = QStringLiteral("Balanced");
        look.description = QStringLiteral("This board is trading flat for now. Open the basket to see where "
                                          "participation is building inside the group.");
    }
    look.percentText = signedFixed(percent, 2) + u'%';
    return look;
}

CalendarFlags CalendarFlags::of(const QStringList &flags, bool compact)
{
    const qsizetype limit = compact ? 4 : 5;
    CalendarFlags shown;
    shown.shown = flags.mid(0, limit);
    // The signed subtraction may go below zero: three flags against a limit of 5 give -2 and so 0,
    // while seven when compact give four shown and 3 more.
    shown.more = int(std::max<qsizetype>(0, flags.size() - limit));
    return shown;
}

} // namespace tavrin
