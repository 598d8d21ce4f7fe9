/*
 * Looks the bootstrap up in the container at each call and keeps nothing, so without a registered
 * one currentService() gives null instead of failing.
 */
#include "app/quant/presentation/controllers/quant_screen_service.h"

#include "app/utils/container/dependency_container.h"

namespace tavrin {

std::shared_ptr<QuantScreenBootstrap> QuantScreenBootstrap::registered()
{
    return DependencyContainer::instance().tryFind<QuantScreenBootstrap>();
}

std::shared_ptr<QuantScreenService> QuantScreenBootstrap::currentService()
{
    const std::shared_ptr<QuantScreenBootstrap> bootstrap = registered();
    return bootstrap ? bootstrap->service() : nullptr;
}

} // namespace tavrin
