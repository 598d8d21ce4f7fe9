/*
 * Makes the header labels and value cells of the market lists and places them in rows, so that
 * both get the same alignment and side space.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_table_cells.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QBoxLayout>

namespace tavrin {

namespace {

constexpr int kCellSpace = 4;

} // namespace

ColumnLabel::ColumnLabel(QString label, QWidget *parent)
    : ChromeLabel(std::move(label), 9.5, &TradeDeskPalette::muted, parent)
{
    setAlignment(Qt::AlignCenter);
}

ChromeNumber *cellText(const QString &text, const CellTextStyle &style, const QVariant &identity, QWidget *parent)
{
    auto *cell = new ChromeNumber(10, Qt::AlignCenter, parent);
    cell->setWeight(style.bold ? 700 : 500);
    cell->setAnimate(style.animate);
    cell->setValue(text, style.color, identity);
    return cell;
}

// The space is the cell's own margin and replaces any it had; two neighbouring texts stay at least
// 8 px apart. With flex 3 and 2, a 500 px row without gaps splits into 300 and 200 px, size limits
// permitting.
void addCell(QBoxLayout *row, QWidget *cell, int flex)
{
    cell->setContentsMargins(kCellSpace, 0, kCellSpace, 0);
    row->addWidget(cell, flex);
}

} // namespace tavrin
