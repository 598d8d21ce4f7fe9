#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/modules/market/list/detail/page/market_detail_page.h"
#include "app/routes/route_definition.h"

#include <QMetaType>

namespace tavrin {

// What opens the market detail page: the row the caller shows and the
// market it belongs to.
struct MarketDetailRequest {
    MarketListItem item;
    MarketType market = MarketType::crypto;
};

// The route of the market detail page. Its binding makes the page's logic
// and registers it under the instrument's tag, so the logic starts with the
// route and is closed when the route goes.
class MarketDetailRoute {
public:
    static QString routeName() { return QStringLiteral("/market/detail"); }

    static RouteDefinition route(DependencyContainer &container, MarketDetailPage::Options options = {});
    static void binding(DependencyContainer &container, const QVariant &arguments);

    MarketDetailRoute() = delete;
};

} // namespace tavrin

Q_DECLARE_METATYPE(tavrin::MarketDetailRequest)
