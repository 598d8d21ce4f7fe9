#include "app/modules/market/stock/financial_calendar/views/financial_calendar_route.h"

#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"
#include "app/modules/market/stock/financial_calendar/controllers/more_logic.h"
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_page.h"
#include "app/modules/market/stock/financial_calendar/views/more_page.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

namespace tavrin {

namespace {

QString dayTag(const FinancialCalendarRequest &request)
{
    return toString(request.type) + u'-' + request.day.toString(Qt::ISODate);
}

void goBack()
{
    if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
        navigation->back();
}

} // namespace

RouteDefinition FinancialCalendarRoute::route(DependencyContainer &container)
{
    return {
        routeName(),
        [&container](const QVariant &arguments) -> std::unique_ptr<QWidget> {
            const auto request = arguments.value<FinancialCalendarRequest>();
            return std::make_unique<FinancialCalendarPage>(
                container.find<FinancialCalendarLogic>(toString(request.type)),
                FinancialCalendarPage::Actions{&FinancialCalendarRoute::openDay, &goBack});
        },
        [](DependencyContainer &container, const QVariant &arguments) {
            const auto request = arguments.value<FinancialCalendarRequest>();
            container.put(std::make_shared<FinancialCalendarLogic>(request.type), {.tag = toString(request.type)});
        },
    };
}

RouteDefinition FinancialCalendarRoute::dayRoute(DependencyContainer &container)
{
    return {
        dayRouteName(),
        [&container](const QVariant &arguments) -> std::unique_ptr<QWidget> {
            const auto request = arguments.value<FinancialCalendarRequest>();
            return std::make_unique<MorePage>(container.find<MoreLogic>(dayTag(request)), &goBack);
        },
        [](DependencyContainer &container, const QVariant &arguments) {
            const auto request = arguments.value<FinancialCalendarRequest>();
            container.put(std::make_shared<MoreLogic>(request.day, request.type), {.tag = dayTag(request)});
        },
    };
}

void FinancialCalendarRoute::open(FinancialCalendarType type)
{
    if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
        navigation->push(routeName(), QVariant::fromValue(FinancialCalendarRequest{type, {}}));
}

void FinancialCalendarRoute::openDay(QDate day, FinancialCalendarType type)
{
    if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
        navigation->push(dayRouteName(), QVariant::fromValue(FinancialCalendarRequest{type, day}));
}

} // namespace tavrin
