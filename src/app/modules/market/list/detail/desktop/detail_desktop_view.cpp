/*
 * Builds its panels once and moves the same widgets between three columns as the page is resized.
 * The constructor makes the columns, then the panels with a first parent, then the page's layout,
 * and ends in arrange(), which each resize calls again. arrange() applies the new sizes every time
 * but takes the columns apart only when their panel lists have changed. panel() maps the
 * arrangement's names to widgets and gives null for a panel that was not made, which its callers
 * skip.
 */
#include "app/modules/market/list/detail/desktop/detail_desktop_view.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_action_panel.h"
#include "app/modules/market/list/detail/desktop/detail_chart_card.h"
#include "app/modules/market/list/detail/desktop/detail_depth_panel.h"
#include "app/modules/market/list/detail/desktop/detail_order_book_panel.h"
#include "app/modules/market/list/detail/desktop/detail_position_panel.h"
#include "app/modules/market/list/detail/desktop/detail_scroll_area.h"
#include "app/modules/market/list/detail/desktop/detail_stats_panel.h"
#include "app/modules/market/list/detail/desktop/detail_trader_panel.h"
#include "app/modules/market/list/detail/desktop/detail_workspace_header.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using Arrangement = DetailDesktopArrangement;

QVBoxLayout *columnLayout(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// Deletes the layout items only, not the widgets they hold: a widget belongs to its parent widget,
// so the panels survive and can be added again.
void empty(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0))
        delete item;
}

} // namespace

DetailDesktopView::DetailDesktopView(Parts parts, QWidget *parent)
    : QWidget(parent), logic_(parts.logic), hasDepth_(parts.logic.hasDepth())
{
    setObjectName(QStringLiteral("market-detail-desktop"));
    header_ = new DetailWorkspaceHeader(parts.logic, parts.pageService, parts.onBack, this);

    auto *leftContent = new QWidget;
    leftRow_ = new QHBoxLayout(leftContent);
    leftRow_->setContentsMargins(0, 0, 0, 0);
    leftRow_->setSpacing(int(Arrangement::orderBookGap));
    auto *mainColumn = new QWidget(leftContent);
    leftMain_ = columnLayout(mainColumn);
    bookColumn_ = new QWidget(leftContent);
    leftBook_ = columnLayout(bookColumn_);
    // Each column keeps its own height and sits at the top when the other is taller; the main
    // column takes the spare width.
    leftRow_->addWidget(mainColumn, 1, Qt::AlignTop);
    leftRow_->addWidget(bookColumn_, 0, Qt::AlignTop);
    auto *rightContent = new QWidget;
    right_ = columnLayout(rightContent);
    leftScroll_ = detailScrollArea(leftContent, this);
    rightScroll_ = detailScrollArea(rightContent, this);
    leftScroll_->setObjectName(QStringLiteral("market-detail-left-column"));

    chart_ = new DetailChartCard(parts.logic, parts.pageService, parts.container, mainColumn);
    if (parts.holdings)
        positions_ = new DetailPositionPanel(parts.logic, parts.holdings, parts.pageService, mainColumn);
    // Tests what order-book mode tests apart from the width, since the width can change later
    // while the panel is made only here.
    if (hasDepth_ && parts.logic.market() == MarketType::crypto)
        orderBook_ = new DetailOrderBookPanel(parts.logic, bookColumn_);
    traders_ = new DetailTraderPanel(parts.logic, rightContent);
    action_ = new DetailActionPanel(parts.logic, parts.pageService, parts.onTrade, rightContent);
    if (hasDepth_)
        depth_ = new DetailDepthPanel(parts.logic, parts.pageState, rightContent);
    stats_ = new DetailStatsPanel(parts.logic, rightContent);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(int(Arrangement::marginLeft), int(Arrangement::marginTop), int(Arrangement::marginRight),
                             int(Arrangement::marginBottom));
    page->setSpacing(int(Arrangement::headerGap));
    page->addWidget(header_);
    auto *row = new QHBoxLayout;
    row->setSpacing(int(Arrangement::columnGap));
    row->addWidget(leftScroll_, 1);
    row->addWidget(rightScroll_, 0);
    page->addLayout(row, 1);
    arrange();
}

DetailDesktopView::~DetailDesktopView() = default;

QWidget *DetailDesktopView::panel(DetailDesktopPanel which) const
{
    switch (which) {
    case DetailDesktopPanel::chart:
        return chart_;
    case DetailDesktopPanel::positions:
        return positions_;
    case DetailDesktopPanel::orderBook:
        return orderBook_;
    case DetailDesktopPanel::traders:
        return traders_;
    case DetailDesktopPanel::action:
        return action_;
    case DetailDesktopPanel::depth:
        return depth_;
    case DetailDesktopPanel::stats:
        return stats_;
    }
    return nullptr;
}

void DetailDesktopView::fillColumn(QVBoxLayout *column, const QList<DetailDesktopPanel> &panels, double gap)
{
    QWidget *owner = column->parentWidget();
    bool first = true;
    for (DetailDesktopPanel which : panels) {
        QWidget *shown = panel(which);
        // A panel that was not made takes neither a place nor a gap, since first changes only
        // after this test.
        if (!shown)
            continue;
        if (!first)
            column->addSpacing(int(gap));
        first = false;
        if (shown->parentWidget() != owner)
            shown->setParent(owner);
        column->addWidget(shown);
        // arrange() has hidden the panels, and setParent() hides a widget too, so each placed one
        // has to be shown again.
        shown->show();
    }
    // Takes up the spare height at the bottom, so the panels stay together at the top.
    column->addStretch(1);
}

void DetailDesktopView::arrange()
{
    const auto next = Arrangement::of(width(), height(), logic_.market(), hasDepth_);
    // Compared before arrangement_ is overwritten. Going from 1200 to 1190 wide changes no list;
    // going from 1200 to 1170 with an order book does, as it leaves order-book mode.
    const bool moved = !arranged_ || next.leftColumn != arrangement_.leftColumn ||
                       next.orderBookColumn != arrangement_.orderBookColumn ||
                       next.rightColumn != arrangement_.rightColumn;
    arrangement_ = next;
    arranged_ = true;
    header_->setNarrow(next.narrowHeader);
    chart_->setChartHeight(next.chartHeight);
    if (orderBook_)
        orderBook_->setPanelHeight(next.orderBookPanelHeight);
    rightScroll_->setFixedWidth(int(next.rightColumnWidth));
    bookColumn_->setFixedWidth(int(next.orderBookColumnWidth));
    if (!moved)
        return;
    // The made panels are all hidden first because the new lists may leave one out, as order-book
    // mode does with the depth panel; only those placed below are shown again.
    for (QWidget *each : {static_cast<QWidget *>(chart_), static_cast<QWidget *>(positions_),
                          static_cast<QWidget *>(orderBook_), static_cast<QWidget *>(traders_),
                          static_cast<QWidget *>(action_), static_cast<QWidget *>(depth_),
                          static_cast<QWidget *>(stats_)}) {
        if (each)
            each->hide();
    }
    // All three layouts are emptied before any is filled, so that old spacers and stretches go and
    // no layout still holds a panel that another one takes.
    empty(leftMain_);
    empty(leftBook_);
    empty(right_);
    fillColumn(leftMain_, next.leftColumn, Arrangement::columnGap);
    fillColumn(leftBook_, next.orderBookColumn, Arrangement::rightPanelGap);
    fillColumn(right_, next.rightColumn, Arrangement::rightPanelGap);
    // An empty column is hidden, as its fixed width would otherwise still take room beside the
    // chart.
    bookColumn_->setVisible(!next.orderBookColumn.isEmpty());
}

QList<QWidget *> DetailDesktopView::shownPanels(const QList<DetailDesktopPanel> &panels) const
{
    QList<QWidget *> shown;
    for (DetailDesktopPanel which : panels)
        if (QWidget *each = panel(which))
            shown.append(each);
    return shown;
}

void DetailDesktopView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

} // namespace tavrin
