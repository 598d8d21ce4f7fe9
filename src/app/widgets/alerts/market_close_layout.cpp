/*
 * Stores the notice text for the market-closed layouts and appends their close control to a row.
 */
#include "app/widgets/alerts/market_close_layout.h"

#include "app/widgets/alerts/alert_close_box.h"

#include <QHBoxLayout>

namespace tavrin {

MarketCloseLayout::MarketCloseLayout(QString notice, QWidget *parent) : AlertView(parent), notice_(std::move(notice)) {}

void MarketCloseLayout::addCloseBox(QHBoxLayout &row, int gap, AlertIconLook look, std::function<void()> onClose)
{
    // Returning here leaves out the gap too, so the row ends with its content.
    if (!onClose)
        return;
    close_ = new AlertCloseBox(look, std::move(onClose), this);
    row.addSpacing(gap);
    row.addWidget(close_, 0, Qt::AlignVCenter);
}

} // namespace tavrin
