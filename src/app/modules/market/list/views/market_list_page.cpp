#include "app/modules/market/list/views/market_list_page.h"

#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/views/market_list_without_page_widget.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/pull_to_refresh/pull_to_refresh.h"
#include "app/widgets/visibility/visibility_watcher.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tavrin {

MarketListPage::MarketListPage(MarketType market, QWidget *parent) : MarketListPage(market, Options{}, parent) {}

MarketListPage::MarketListPage(MarketType market, Options options, QWidget *parent)
    : QWidget(parent), market_(market)
{
    setObjectName(value(market).toString() + (options.focusList ? QStringLiteral("FocusPage") : QStringLiteral("Page")));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    list_ = new MarketListWithoutPageWidget(
        market, {.focusList = options.focusList, .showInlineCloseNotice = options.showInlineCloseNotice}, this);
    column->addWidget(list_, 1);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(0, 4, 0, 4);
    spinner_ = new ProgressRing(ProgressRing::Look{.diameter = 20, .stroke = 2.5}, this);
    // The ring keeps its room while hidden: a load that starts or ends then
    // leaves the list's size alone, where a list that grew and shrank would
    // repaint every card on screen with each page.
    QSizePolicy keep = spinner_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    spinner_->setSizePolicy(keep);
    footer->addStretch();
    footer->addWidget(spinner_);
    footer->addStretch();
    column->addLayout(footer);

    MarketListLogic &logic = list_->logic();
    spinner_->setVisible(logic.loading()());
    loadingWatch_ = logic.loading().subscribe([this](bool loading) { spinner_->setVisible(loading); });

    QuoteListView *view = list_->listView();
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == list_->listView()->verticalScrollBar()->maximum())
            loadMore();
    });
    view->viewport()->installEventFilter(this);
    // The reload is not waited for: the pull ends at once and the spinner
    // below the rows shows the first page coming.
    pull_ = new PullToRefresh(view, ProgressRing::Look{.stroke = 2.5},
                              PullToRefresh::atOnce([this] { list_->logic().refreshData(); }));
    watcher_ = new VisibilityWatcher(this, [this](double fraction) {
        list_->logic().handleVisibilityChanged(fraction > 0.5);
    });
}

MarketListPage::~MarketListPage() = default;

bool MarketListPage::eventFilter(QObject *watched, QEvent *event)
{
    // Scrolling on past the end asks for the next page too, so a first page
    // that does not fill the view still leads on.
    if (event->type() == QEvent::Wheel && watched == list_->listView()->viewport()) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QScrollBar *bar = list_->listView()->verticalScrollBar();
        if (wheel->angleDelta().y() < 0 && bar->value() == bar->maximum())
            loadMore();
    }
    return QWidget::eventFilter(watched, event);
}

void MarketListPage::loadMore()
{
    startDetached(list_->logic().getList(), QStringLiteral("the quote list's next page"));
}

} // namespace tavrin
