/*
 * Lays out a label and a value in one row; both are ChromeLabel children that restyle themselves,
 * so the row handles no theme or language events.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/data_line.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QHBoxLayout>

namespace tavrin {

DataLine::DataLine(QString label, QString value, QWidget *parent)
    : QWidget(parent), label_(new ChromeLabel(std::move(label), 10.5, &TradeDeskPalette::muted, this)),
      value_(new ChromeLabel(std::move(value), 10.5, &TradeDeskPalette::text, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(label_, 1);
    row->addWidget(value_);
    value_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
}

// Passes through setSource, which returns early for an equal text and otherwise changes the text
// without touching font or colour.
void DataLine::setValue(QString value) { value_->setSource(std::move(value)); }

} // namespace tavrin
