/*
 * Supplies the container's `KycLogic`, either lazily through the route or at once when a page asks
 * for it and none is registered.
 */
#include "app/modules/kyc/bindings/kyc_binding.h"

#include "app/modules/kyc/controllers/kyc_logic.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

namespace {

std::shared_ptr<KycLogic> makeLogic(DependencyContainer &container)
{
    return std::make_shared<KycLogic>(KycLogic::Services::fromContainer(container));
}

} // namespace

void KycBinding::dependencies(DependencyContainer &container, const QVariant &)
{
    // The lambda keeps a reference to the container, which must therefore still exist when the
    // controller is first made.
    container.lazyPut<KycLogic>([&container] { return makeLogic(container); });
}

std::shared_ptr<KycLogic> KycBinding::logic(DependencyContainer &container)
{
    if (auto registered = container.tryFind<KycLogic>())
        return registered;
    return container.put<KycLogic>(makeLogic(container));
}

} // namespace tavrin
