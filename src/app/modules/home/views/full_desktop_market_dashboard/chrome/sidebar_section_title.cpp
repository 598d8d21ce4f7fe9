/*
 * Lays out the title as a child label and paints the arrow and the rule around it, so the layout
 * margins must keep both places free.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/sidebar_section_title.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int kHeight = 34;
constexpr int kArrowWidth = 12;

} // namespace

SidebarSectionTitle::SidebarSectionTitle(QString title, QWidget *parent)
    : QWidget(parent), title_(new ChromeLabel(std::move(title), 12, &TradeDeskPalette::text, this))
{
    setFixedHeight(kHeight);
    title_->setWeight(QFont::Bold);
    auto *row = new QHBoxLayout(this);
    // The left margin is 11 + 12 + 5 = 28 px, past the arrow's column; the bottom pixel is left to
    // the rule, which lies at y = 33.
    row->setContentsMargins(11 + kArrowWidth + 5, 0, 11, 1);
    row->addWidget(title_, 1, Qt::AlignVCenter);
}

void SidebarSectionTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A 9 px arrow in the middle of its column.
    const QPointF arrow(11 + kArrowWidth / 2.0, height() / 2.0);
    // The centre is (17, 17), so the icon fills 12.5 to 21.5 both ways.
    paintBoxIcon(painter, QRectF(arrow - QPointF(4.5, 4.5), QSizeF(9, 9)), Icon::sidebarChevronDown,
                 TradeDeskPalette::muted(this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), TradeDeskPalette::line(this));
}

} // namespace tavrin
