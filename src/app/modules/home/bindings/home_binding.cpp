/*
 * Hands the container a maker instead of a finished controller, so this call builds none; the
 * route's arguments are not used.
 */
#include "app/modules/home/bindings/home_binding.h"

#include "app/modules/home/controllers/home_controller.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

void HomeBinding::dependencies(DependencyContainer &container, const QVariant &)
{
    container.lazyPut<HomeController>([] { return std::make_shared<HomeController>(); });
}

} // namespace tavrin
