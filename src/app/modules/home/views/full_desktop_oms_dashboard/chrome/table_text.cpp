/*
 * Feeds a cell's fields to the ChromeNumber base; the alignment is read in the constructor only,
 * so setCell does not change it.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/table_text.h"

namespace tavrin {

namespace {

Qt::Alignment alignmentOf(bool alignEnd) { return (alignEnd ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter; }

} // namespace

TableText::TableText(const Cell &cell, QWidget *parent) : ChromeNumber(10.5, alignmentOf(cell.alignEnd), parent)
{
    setCell(cell);
}

void TableText::setCell(const Cell &cell)
{
    // Set before the value, so this very change already follows the cell's own flag.
    setAnimate(cell.animate);
    setValue(cell.text, cell.color, cell.identity);
}

} // namespace tavrin
