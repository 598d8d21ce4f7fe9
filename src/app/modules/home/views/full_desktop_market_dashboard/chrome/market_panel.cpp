/*
 * Stacks a fixed title row, a one-pixel gap and the child in a column, and paints the rule into
 * that gap. The widgets passed in become children of the panel, which then owns them.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/chrome/market_panel.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Free at the right of the title row for the dock frame's grip and buttons.
constexpr int kFrameControls = 82;

} // namespace

MarketPanel::MarketPanel(QWidget *child, QString title, QWidget *trailing, bool translate, QWidget *parent)
    : PanelSurface(parent), child_(child), title_(new ChromeLabel(std::move(title), 12, &TradeDeskPalette::text))
{
    title_->setWeight(QFont::Bold);
    title_->setTranslated(translate);
    auto *column = flushColumn(this);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("marketPanelTitle"));
    header->setFixedHeight(titleHeight);
    auto *row = new QHBoxLayout(header);
    // In a 400 px panel, the 11 px left and 82 px right margins leave 307 px for the title and the
    // trailing view.
    row->setContentsMargins(11, 0, kFrameControls, 0);
    row->setSpacing(6);
    title_->setParent(header);
    // The title takes the spare width, which pushes the trailing view to the right end at its own
    // size.
    row->addWidget(title_, 1, Qt::AlignVCenter);
    if (trailing) {
        trailing->setParent(header);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    column->addWidget(header);
    // Keeps y = 34 free for the rule from paintEvent(); without it the child would lie over the
    // line.
    column->addSpacing(1);
    if (child_)
        column->addWidget(child_, 1);
    else
        column->addStretch(1);
}

void MarketPanel::setTitle(QString title) { title_->setSource(std::move(title)); }

void MarketPanel::paintEvent(QPaintEvent *event)
{
    // The surface is painted first, so that it does not cover the rule.
    PanelSurface::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(0, titleHeight, width(), 1), TradeDeskPalette::line(this));
}

} // namespace tavrin
