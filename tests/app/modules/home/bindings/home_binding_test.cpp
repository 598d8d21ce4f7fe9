/*
 * Registers the home controller in a container of its own and checks that lookups share one
 * initialized controller, while a HomeView built from that container alone throws.
 */
#include "app/modules/home/bindings/home_binding.h"

#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/views/home_view.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(HomeBindingTest, TheControllerIsMadeAtItsFirstLookupAndTheHomeNeedsItsServices)
{
    DependencyContainer container;
    HomeBinding::dependencies(container, {});
    EXPECT_TRUE(container.isRegistered<HomeController>());
    const auto controller = container.find<HomeController>();
    EXPECT_TRUE(controller->isInitialized());
    EXPECT_EQ(controller->pageIndex()(), 0);
    // Both lookups must give the same object, or two users would hold separate page indexes.
    EXPECT_EQ(container.find<HomeController>(), controller);
    // Without the global, notification-count and page services there is no home.
    EXPECT_THROW(HomeView view(container), StateError);
}

} // namespace
} // namespace tavrin
