#include "app/modules/market/stock/industry_detail/views/industry_detail_route.h"

#include "app/modules/market/stock/industry_detail/controllers/industry_detail_logic.h"
#include "app/modules/market/stock/industry_detail/views/industry_detail_page.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

namespace tavrin {

void IndustryDetailRoute::binding(DependencyContainer &container, const QVariant &arguments)
{
    const auto request = arguments.value<IndustryDetailRequest>();
    container.put(std::make_shared<IndustryDetailLogic>(request.industryId));
}

RouteDefinition IndustryDetailRoute::route(DependencyContainer &container)
{
    return {
        routeName(),
        [&container](const QVariant &arguments) -> std::unique_ptr<QWidget> {
            const auto request = arguments.value<IndustryDetailRequest>();
            return std::make_unique<IndustryDetailPage>(container.find<IndustryDetailLogic>(), request.industryName);
        },
        &IndustryDetailRoute::binding,
    };
}

void IndustryDetailRoute::open(const QString &industryId, const QString &industryName)
{
    if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
        navigation->push(routeName(), QVariant::fromValue(IndustryDetailRequest{industryId, industryName}));
}

} // namespace tavrin
