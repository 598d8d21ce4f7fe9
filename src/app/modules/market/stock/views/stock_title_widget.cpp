/*
 * Stacks a translated heading over a child widget, which it takes over as its own child, so
 * callers can pass one without a parent.
 */
#include "app/modules/market/stock/views/stock_title_widget.h"

#include "app/modules/market/stock/views/stock_panel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

StockTitleWidget::StockTitleWidget(const QString &titleKey, QWidget *child, QWidget *parent, double childPadding)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLabel *heading = StockPanel::keyText(titleKey, 16, 700, this);
    heading->setObjectName(QStringLiteral("stockSectionTitle"));
    column->addWidget(heading);
    auto *inset = new QVBoxLayout;
    // Layout margins are whole numbers, so a fraction is cut off: 6.8 becomes 6.
    const int side = int(childPadding);
    inset->setContentsMargins(side, 0, side, 0);
    child->setParent(this);
    inset->addWidget(child);
    column->addLayout(inset);
}

} // namespace tavrin
