#include "app/routes/app_pages.h"

#include "app/modules/start/bindings/start_binding.h"
#include "app/modules/start/views/start_view.h"

namespace tavrin {

std::vector<RouteDefinition> AppPages::routes(const Settings &settings)
{
    std::vector<RouteDefinition> table;
    table.push_back({QStringLiteral("/start"),
                     [company = settings.companyName](const QVariant &) { return std::make_unique<StartView>(company); },
                     &StartBinding::dependencies});
    return table;
}

} // namespace tavrin
