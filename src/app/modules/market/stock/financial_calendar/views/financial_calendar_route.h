#pragma once

#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_type.h"
#include "app/routes/route_definition.h"

#include <QDate>
#include <QMetaType>

namespace tavrin {

class DependencyContainer;

// What opens a calendar's page, or one day of it.
struct FinancialCalendarRequest {
    FinancialCalendarType type = FinancialCalendarType::economic;
    QDate day; // only for a day's page
};

// The routes of the calendar timeline and of one day's events. Their
// bindings register the pages' controllers, which go with the routes.
class FinancialCalendarRoute {
public:
    static QString routeName() { return QStringLiteral("/market/calendar"); }
    static QString dayRouteName() { return QStringLiteral("/market/calendar/day"); }

    static RouteDefinition route(DependencyContainer &container);
    static RouteDefinition dayRoute(DependencyContainer &container);
    // Push the pages over the current one (nothing without navigation).
    static void open(FinancialCalendarType type);
    static void openDay(QDate day, FinancialCalendarType type);

    FinancialCalendarRoute() = delete;
};

} // namespace tavrin

Q_DECLARE_METATYPE(tavrin::FinancialCalendarRequest)
