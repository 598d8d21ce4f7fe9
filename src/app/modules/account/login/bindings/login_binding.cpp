#include "app/modules/account/login/bindings/login_binding.h"

#include "app/modules/account/login/controllers/login_logic.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

void LoginBinding::dependencies(DependencyContainer &container, const QVariant &)
{
    container.lazyPut<LoginLogic>([&container] { return std::make_shared<LoginLogic>(container); });
}

} // namespace tavrin
