#pragma once

#include "app/modules/account/login/views/login_flow_pages.h"
#include "app/routes/route_definition.h"

#include <QString>

#include <vector>

namespace tavrin {

// The route table of the application, in its fixed order. Each page's row
// joins it when that page is built; until then its name is unknown to the
// navigator, which refuses it.
class AppPages {
public:
    // What the pages need of the settings.
    struct Settings {
        // The operator's name, in the start screen's footer.
        QString companyName;
        // The pages of the sign-in page's flow dialog (sign-up, password
        // recovery); a flow without its page does not open.
        LoginFlowPages loginFlows = {};
    };

    static std::vector<RouteDefinition> routes(const Settings &settings);

    AppPages() = delete;
};

} // namespace tavrin
