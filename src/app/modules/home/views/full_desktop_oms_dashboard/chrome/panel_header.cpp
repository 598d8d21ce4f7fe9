#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_header.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tavrin {

PanelHeader::PanelHeader(QString title, QWidget *parent)
    : QWidget(parent), title_(new ChromeLabel(std::move(title), 13, &TradeDeskPalette::text, this))
{
    setFixedHeight(height);
    title_->setWeight(QFont::Bold);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(13, 0, 13, 1);
    row->addWidget(title_, 1, Qt::AlignVCenter);
}

void PanelHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, rect().bottom(), width(), 1), TradeDeskPalette::line(this));
}

} // namespace tavrin
