/*
 * Puts a market's quote list and its closed-market notice in one column over a controller taken
 * from the container. The constructor builds the list on that controller, then follows the page
 * service's open flags, and a change of them runs syncNotice. The notice shows by the controller's
 * own answer, while its text comes from the page service.
 */
#include "app/modules/market/list/views/market_list_without_page_widget.h"

#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/detail/page/market_detail_route.h"
#include "app/modules/market/list/view_models/market_list_layout.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/services/page/page_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/container/view_held_controller.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/alerts/market_close_alert_widget.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tavrin {

MarketListWithoutPageWidget::MarketListWithoutPageWidget(MarketType market, Options options, QWidget *parent)
    : QWidget(parent), market_(market), options_(options),
      logic_(MarketListLogic::obtain(DependencyContainer::instance(), market, options.focusList))
{
    setObjectName(QStringLiteral("marketListWithoutPage"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 4, 0, 0);
    column_->setSpacing(4);
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    // Without a page service the row style is chosen from a null pointer. The row callback
    // captures the market by value and calls a static method, so it needs nothing of this widget.
    list_ = new QuoteListView(*logic_, MarketListLayout::rowStyle(pages.get(), market_),
                              [market](const MarketListItem &item) { openDetail(item, market); }, this);
    list_->setEmbedded(options_.embedded);
    column_->addWidget(list_, options_.embedded ? 0 : 1);
    if (pages) {
        statusWatch_ = pages->marketOpenFlags().subscribe([this](const auto &) { syncNotice(); });
    }
    // Also run once here, so the notice is settled when there is no page service to follow.
    syncNotice();
}

MarketListWithoutPageWidget::~MarketListWithoutPageWidget()
{
    // The tag must be built from the same market and focus flag the controller was obtained with.
    // The body runs before the members go, so logic_ is still held here.
    releaseWhenViewsAreGone(DependencyContainer::instance(), logic_,
                            MarketListLogic::containerTag(market_, options_.focusList));
}

void MarketListWithoutPageWidget::openDetail(const MarketListItem &item, MarketType market)
{
    const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>();
    if (!navigation)
        return;
    MarketDetailRequest request;
    request.item = item;
    request.market = market;
    navigation->push(MarketDetailRoute::routeName(), QVariant::fromValue(request));
}

QString MarketListWithoutPageWidget::noticeText() const
{
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    return pages ? pages->getMarketIsOpenNotice(market_) : QString();
}

void MarketListWithoutPageWidget::syncNotice()
{
    notice_.sync(options_.showInlineCloseNotice && !logic_->marketIsOpen(), *column_, [this] { return noticeText(); });
}

void MarketListWithoutPageWidget::changeEvent(QEvent *event)
{
    // The notice holds text already translated, so a new language means fetching it again.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        notice_.retext(*column_, [this] { return noticeText(); });
}

} // namespace tavrin
