#pragma once

#include <QVariant>

#include <memory>

namespace tavrin {

class DependencyContainer;
class KycLogic;

// The identity verification route's binding: registers the controller
// lazily, over the signed-in account's services and the registered web
// page opener. A page shown without the route registers its own.
class KycBinding {
public:
    static void dependencies(DependencyContainer &container, const QVariant &arguments);
    // The registered controller, registered first when none is.
    static std::shared_ptr<KycLogic> logic(DependencyContainer &container);

    KycBinding() = delete;
};

} // namespace tavrin
