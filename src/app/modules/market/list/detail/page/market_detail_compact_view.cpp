/*
 * Assembles the narrow page from a title bar, a stack of scrollable lists and a trade bar. The
 * constructor looks up the optional trader, news and route services once, and their presence
 * decides which parts are built. After that, subscriptions rebuild the trader and news lists and
 * update the closed notice in place, while the page state carries the selected tab. Tab ids, stack
 * indices and the selected tab share one numbering: 0 for the info list and 1 for the news.
 */
#include "app/modules/market/list/detail/page/market_detail_compact_view.h"

#include "app/modules/market/list/detail/controllers/detail_page_routes.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/controllers/news_views.h"
#include "app/modules/market/list/detail/controllers/trader_card_views.h"
#include "app/modules/market/list/detail/desktop/detail_closed_notice.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/desktop/detail_scroll_area.h"
#include "app/modules/market/list/detail/page/compact_depth_block.h"
#include "app/modules/market/list/detail/page/compact_stock_info_row.h"
#include "app/modules/market/list/detail/page/compact_summary_card.h"
#include "app/modules/market/list/detail/page/compact_trade_bar.h"
#include "app/modules/market/list/detail/page/market_detail_page_rules.h"
#include "app/modules/market/list/detail/page/market_detail_page_state.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/services/page/page_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/date/date_format.h"
#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/pull_to_refresh/pull_to_refresh.h"
#include "app/widgets/shimmer/shimmer_box.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int sideMargin = 12;
constexpr int sectionGap = 12;
// Distance from the end of the news list, in scroll bar units, at which the next page is
// requested.
constexpr int newsPagingReach = 100;

// Three blocks standing in for the trader cards while they load.
QWidget *traderPlaceholders(QWidget *parent)
{
    const ScreenAdapter &screen = ScreenAdapter::instance();
    return new ShimmerBox(
        {.radius = 12, .blocks = 3, .blockHeight = screen.scaledHeight(72), .gap = screen.scaledHeight(12)}, parent);
}

QPushButton *barButton(const QString &glyph, QWidget *parent)
{
    auto *button = new QPushButton(glyph, parent);
    // One scaled value serves both sides, so the button stays square at any scale.
    const int side = int(ScreenAdapter::instance().scaledWidth(42));
    button->setFixedSize(side, side);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The lookups read parts_.container, so parts_ has to stay declared before the three service
// members. A service registered after this point does not appear in an existing view, since the
// pointers are not looked up again.
MarketDetailCompactView::MarketDetailCompactView(Parts parts, QWidget *parent)
    : QWidget(parent), parts_(std::move(parts)), traderViews_(parts_.container.tryFind<TraderCardViews>()),
      newsViews_(parts_.container.tryFind<NewsViews>()), routes_(parts_.container.tryFind<DetailPageRoutes>())
{
    setObjectName(QStringLiteral("market-detail-compact"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar(routes_.get()));

    // Has to match the condition in buildAppBar(), or the tabs and the stacked pages would no
    // longer line up.
    const bool withNews = isStockFamily(parts_.logic.market()) && newsViews_;
    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildInfoList());
    if (withNews)
        pages_->addWidget(buildNewsList());
    // The selected tab may be 1 from elsewhere while this view has no news page; min(1, 0) then
    // shows the info list. The stored selection is left as it is.
    pages_->setCurrentIndex(std::min(parts_.state.selectedTab().value(), pages_->count() - 1));
    // The stretch gives the spare height to the pages, which keeps the trade bar at the bottom on
    // either tab.
    column->addWidget(pages_, 1);

    tradeBar_ = new CompactTradeBar(parts_.logic, parts_.pageService, parts_.onTrade, this);
    column->addWidget(tradeBar_);
}

MarketDetailCompactView::~MarketDetailCompactView() = default;

// Runs before pages_ exists. The tab handler uses it only on a click, by which time the
// constructor has set it.
QWidget *MarketDetailCompactView::buildAppBar(DetailPageRoutes *routes)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("compact-detail-app-bar"));
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(16, 8, 0, 4);
    auto *row = new QHBoxLayout;
    title_ = new QLabel(detailTitle(parts_.logic.market(), parts_.logic.listItem()), bar);
    // Otherwise QLabel would guess the format and could render a name containing tags as rich
    // text.
    title_->setTextFormat(Qt::PlainText);
    title_->setObjectName(QStringLiteral("compact-detail-title"));
    QFont titleFont = detailFont(this, 18, 700);
    title_->setFont(titleFont);
    row->addWidget(title_, 1);
    if (routes) {
        auto *favourites = barButton(QStringLiteral("☆"), bar);
        connect(favourites, &QPushButton::clicked, this, [this] {
            // After the current frame, when the page is still there.
            QMetaObject::invokeMethod(this, [this] { if (routes_) routes_->openFocusListPage(); }, Qt::QueuedConnection);
        });
        row->addWidget(favourites);
        row->addSpacing(8);
        auto *search = barButton(QStringLiteral("⌕"), bar);
        connect(search, &QPushButton::clicked, this, [this] { routes_->openSearchPage(false); });
        // Asked once, while the bar is built; a later change of the answer does not show or hide
        // the button.
        search->setVisible(routes->offersSearchPage());
        row->addWidget(search);
        row->addSpacing(int(ScreenAdapter::instance().scaledWidth(16)));
    } else {
        row->addSpacing(16);
    }
    column->addLayout(row);
    if (isStockFamily(parts_.logic.market()) && newsViews_) {
        auto *tabs = new QHBoxLayout;
        auto *group = new QButtonGroup(bar);
        const QString keys[] = {QStringLiteral("Info"), QStringLiteral("News")};
        for (int i = 0; i < 2; ++i) {
            auto *tab = new QPushButton(keyText(keys[i]), bar);
            tab->setCheckable(true);
            // The button group reports clicks only, so this initial check does not write back to
            // the page state.
            tab->setChecked(parts_.state.selectedTab().value() == i);
            tab->setObjectName(QStringLiteral("compact-detail-tab-%1").arg(i));
            group->addButton(tab, i);
            tabs->addWidget(tab);
        }
        tabs->addStretch(1);
        connect(group, &QButtonGroup::idClicked, this, [this](int index) {
            // pageNewsNearEnd() decides by this state and not by the visible page, so both have to
            // change together.
            parts_.state.setSelectedTab(index);
            pages_->setCurrentIndex(index);
        });
        column->addLayout(tabs);
    }
    return bar;
}

QWidget *MarketDetailCompactView::buildInfoList()
{
    auto *content = new QWidget;
    infoColumn_ = new QVBoxLayout(content);
    infoColumn_->setContentsMargins(sideMargin, 4, sideMargin, sectionGap);
    infoColumn_->setSpacing(sectionGap);
    MarketDetailLogic &logic = parts_.logic;
    // Exactly one of summary_ and stockRow_ is set; the accessor of the other returns null.
    if (usesSummaryCard(logic.market()))
        infoColumn_->addWidget(summary_ = new CompactSummaryCard(logic, content));
    else
        infoColumn_->addWidget(stockRow_ = new CompactStockInfoRow(logic, content));
    // Called after the info block is in the column and before the chart is added, because the
    // notice goes in at index 1.
    syncClosedNotice();
    if (parts_.pageService)
        subscriptions_.push_back(parts_.pageService->marketStatus().subscribe([this](const auto &) { syncClosedNotice(); }));
    if (logic.hasKline()) {
        KlineChartWidgetsOptions options;
        // Market and ticker together form the key, so equal tickers in different markets get
        // different keys.
        options.key = QStringLiteral("market-detail-chart-") + value(logic.market()).toString() + u'-' + logic.ticker();
        options.showVol = logic.market() == MarketType::crypto;
        infoColumn_->addWidget(new KlineChartWidgets(logic.allowTimeType(), logic.instrument(), options,
                                                     content, &parts_.container));
    }
    if (logic.hasDepth())
        infoColumn_->addWidget(depth_ = new CompactDepthBlock(logic, parts_.state, content));
    if (traderViews_) {
        infoColumn_->addWidget(traderViews_->createTraderHeader(content));
        // The cards have a container of their own, so rebuildTraders() can replace them without
        // knowing their position in the info column.
        auto *traders = new QWidget(content);
        traderColumn_ = new QVBoxLayout(traders);
        traderColumn_->setContentsMargins(0, 0, 0, 0);
        infoColumn_->addWidget(traders);
        rebuildTraders();
        subscriptions_.push_back(logic.topTraders().subscribe([this](const auto &) { rebuildTraders(); }));
        subscriptions_.push_back(logic.topTradersLoading().subscribe([this](bool) { rebuildTraders(); }));
    }
    // Takes up the spare height, so a short page keeps its sections at the top instead of
    // spreading them out.
    infoColumn_->addStretch(1);
    infoScroll_ = detailScrollArea(content, this);
    infoScroll_->setObjectName(QStringLiteral("compact-detail-info"));
    return infoScroll_;
}

void MarketDetailCompactView::syncClosedNotice()
{
    // Only a notice that is not yet in the column is inserted below, so repeated status changes do
    // not add it twice.
    closedNotice_.sync(infoColumn_->parentWidget(), parts_.pageService.get(), parts_.logic.market());
    // Under the info block, above the chart.
    if (QWidget *alert = closedNotice_.widget(); alert && infoColumn_->indexOf(alert) < 0)
        infoColumn_->insertWidget(1, alert);
}

// Replaces the whole list whenever the traders or their loading flag change. It needs traderViews_
// and traderColumn_, which buildInfoList() has checked and set before the first call.
void MarketDetailCompactView::rebuildTraders()
{
    // Null on the first call, where delete does nothing. Later, deleting the widget also takes it
    // out of its layout.
    delete traderList_;
    traderList_ = nullptr;
    const QList<TraderData> &traders = parts_.logic.topTraders().value();
    QWidget *host = traderColumn_->parentWidget();
    // Placeholders appear only while there is nothing to show: a reload with four known traders
    // keeps their cards. An empty list that is not loading goes to createTraderCardList().
    if (parts_.logic.topTradersLoading().value() && traders.isEmpty())
        traderList_ = traderPlaceholders(host);
    else
        traderList_ = traderViews_->createTraderCardList(traders, host);
    traderColumn_->addWidget(traderList_);
}

// Called only when newsViews_ is present, which rebuildNews() relies on. The column has to be set
// before that first rebuild.
QWidget *MarketDetailCompactView::buildNewsList()
{
    auto *content = new QWidget;
    newsColumn_ = new QVBoxLayout(content);
    newsColumn_->setContentsMargins(sideMargin, 4, sideMargin, sectionGap);
    newsScroll_ = detailScrollArea(content, this);
    newsScroll_->setObjectName(QStringLiteral("compact-detail-news"));
    rebuildNews();
    newsPull_ = new PullToRefresh(newsScroll_, [this] { return parts_.logic.onRefresh(); });
    subscriptions_.push_back(parts_.logic.newsList().subscribe([this](const auto &) { rebuildNews(); }));
    subscriptions_.push_back(parts_.logic.newsFinished().subscribe([this](bool) { rebuildNews(); }));
    // Connected after the first rebuild, so filling the list initially does not reach the paging
    // check.
    connect(newsScroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { pageNewsNearEnd(); });
    return newsScroll_;
}

void MarketDetailCompactView::rebuildNews()
{
    // takeAt() hands over the layout item but not its widget, so both are deleted. The trailing
    // stretch has no widget, and deleting its null pointer does nothing.
    while (QLayoutItem *item = newsColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget *host = newsColumn_->parentWidget();
    for (const NewsItem &news : parts_.logic.newsList().value()) {
        NewsRowContent row;
        row.title = news.title;
        row.author = news.create_by;
        row.coverImageUrl = news.cover_img;
        row.description = news.description;
        row.timeText = formattedRelativeTime(news.time, {.longShowTime = false, .sortShowTime = true});
        // Copied into the click handler, because news refers to a list entry that may be gone when
        // the row is clicked.
        const QString id = news.id;
        newsColumn_->addWidget(newsViews_->createNewsRow(row, [this, id] { newsViews_->openNewsDetail(id); }, host));
    }
    // The footer shows the end text once the news is finished and an ellipsis while more can
    // follow.
    auto *footer = new QLabel(parts_.logic.newsFinished().value() ? keyText(QStringLiteral("BottomEnd"))
                                                                  : QStringLiteral("…"),
                              host);
    footer->setAlignment(Qt::AlignCenter);
    const int space = int(ScreenAdapter::instance().scaledHeight(32));
    footer->setContentsMargins(0, space, 0, space);
    newsColumn_->addWidget(footer);
    newsColumn_->addStretch(1);
}

// Runs on each change of the scroll position. With a maximum of 900, a position of 800 asks for
// more news and 799 does not.
void MarketDetailCompactView::pageNewsNearEnd()
{
    const QScrollBar *bar = newsScroll_->verticalScrollBar();
    // The tab check matters because a scroll bar can also move when its content or size changes,
    // even while the info list is the one on show.
    if (parts_.state.selectedTab().value() == 1 && bar->maximum() - bar->value() <= newsPagingReach)
        startDetached(parts_.logic.getNews(), QStringLiteral("detail news page"));
}

} // namespace tavrin
