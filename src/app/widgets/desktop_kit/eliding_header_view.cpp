/*
 * Cuts each title to its section's width less the padding on both sides, and puts the cut text
 * into the option Qt paints the section from.
 */
#include "eliding_header_view.h"

#include <QFontMetrics>
#include <QStyleOptionHeader>

#include <algorithm>

namespace tavrin {

ElidingHeaderView::ElidingHeaderView(Qt::Orientation orientation, int sectionPadding, QWidget *parent)
    : QHeaderView(orientation, parent), sectionPadding_(sectionPadding)
{
    setTextElideMode(Qt::ElideRight);
}

QString ElidingHeaderView::shownTitle(int logicalIndex) const
{
    if (!model())
        return {};
    const QString title = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    // A section 100 wide with padding 8 leaves 84; one narrower than its padding leaves 0, not a
    // negative width.
    const int room = std::max(0, sectionSize(logicalIndex) - 2 * sectionPadding_);
    return fontMetrics().elidedText(title, textElideMode(), room);
}

void ElidingHeaderView::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->text = shownTitle(logicalIndex);
}

} // namespace tavrin
