/*
 * Builds the start controller from services found in the container and puts it back there.
 */
#include "app/modules/start/bindings/start_binding.h"

#include "app/modules/start/controllers/start_controller.h"
#include "app/services/global/global_service.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

namespace tavrin {

void StartBinding::dependencies(DependencyContainer &container, const QVariant &)
{
    const auto users = container.find<UserInfoService>();
    const auto navigation = container.find<AppNavigation>();
    // Held weakly, so the sign-in callback does not prolong the service's life; if the service is
    // gone when the callback runs, nothing happens.
    const std::weak_ptr<GlobalService> global = container.find<GlobalService>();
    auto controller = std::make_shared<StartController>(*users, *navigation, [global] {
        if (const auto service = global.lock())
            service->setSignedIn(true);
    });
    container.put<StartController>(std::move(controller));
}

} // namespace tavrin
