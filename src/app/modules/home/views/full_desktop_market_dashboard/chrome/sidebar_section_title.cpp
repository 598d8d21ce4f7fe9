#include "app/modules/home/views/full_desktop_market_dashboard/chrome/sidebar_section_title.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr int kHeight = 34;
constexpr int kArrowWidth = 12;

} // namespace

void paintChevron(QPainter &painter, const QPointF &centre, qreal size, Qt::ArrowType direction, const QColor &color)
{
    const qreal h = size / 2;
    QPainterPath path;
    switch (direction) {
    case Qt::DownArrow:
        path.moveTo(centre + QPointF(-h, -h / 2));
        path.lineTo(centre + QPointF(0, h / 2));
        path.lineTo(centre + QPointF(h, -h / 2));
        break;
    case Qt::LeftArrow:
        path.moveTo(centre + QPointF(h / 2, -h));
        path.lineTo(centre + QPointF(-h / 2, 0));
        path.lineTo(centre + QPointF(h / 2, h));
        break;
    default:
        path.moveTo(centre + QPointF(-h / 2, -h));
        path.lineTo(centre + QPointF(h / 2, 0));
        path.lineTo(centre + QPointF(-h / 2, h));
        break;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

SidebarSectionTitle::SidebarSectionTitle(QString title, QWidget *parent)
    : QWidget(parent), title_(new ChromeLabel(std::move(title), 12, &TradeDeskPalette::text, this))
{
    setFixedHeight(kHeight);
    title_->setWeight(QFont::Bold);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(11 + kArrowWidth + 5, 0, 11, 1);
    row->addWidget(title_, 1, Qt::AlignVCenter);
}

void SidebarSectionTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintChevron(painter, QPointF(11 + kArrowWidth / 2.0, height() / 2.0), 9, Qt::DownArrow,
                 TradeDeskPalette::muted(this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), TradeDeskPalette::line(this));
}

} // namespace tavrin
