#pragma once

#include "app/routes/route_definition.h"

#include <QMetaType>
#include <QString>

namespace tavrin {

class DependencyContainer;

// What opens an industry's page: the board's id and name.
struct IndustryDetailRequest {
    QString industryId;
    QString industryName;
};

// The route of an industry's stock list. Its binding registers the page's
// controller, so it starts with the route and is closed when the route goes.
class IndustryDetailRoute {
public:
    static QString routeName() { return QStringLiteral("/market/industry"); }

    static RouteDefinition route(DependencyContainer &container);
    static void binding(DependencyContainer &container, const QVariant &arguments);
    // Pushes the page over the current one (nothing without navigation).
    static void open(const QString &industryId, const QString &industryName);

    IndustryDetailRoute() = delete;
};

} // namespace tavrin

Q_DECLARE_METATYPE(tavrin::IndustryDetailRequest)
