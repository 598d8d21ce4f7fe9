#include "app/routes/route_navigator.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/views/compact_home_face.h"
#include "app/modules/home/views/desktop_store_scope.h"
#include "app/modules/home/views/fake_home_services.h"
#include "app/modules/home/views/home_view.h"
#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QStackedWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace tavrin {
namespace {

// One block of memory that stays mapped after it is freed and is then
// filled with a pattern, as glibc's MALLOC_PERTURB_ does, so that a face
// touching its freed controller fails every time instead of now and then.
struct PoisonedArena {
    static constexpr std::byte poison{0xA5};

    bool isPoisoned() const
    {
        return std::all_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(used),
                           [](std::byte b) { return b == poison; });
    }

    alignas(std::max_align_t) std::array<std::byte, 2048> bytes{};
    std::size_t used = 0;
    bool freed = false;
    bool freedUnderALiveFace = false;
    QPointer<CompactHomeFace> face;
};

template <typename T>
struct PoisoningAllocator {
    using value_type = T;

    explicit PoisoningAllocator(PoisonedArena &arena) : arena(&arena) {}
    template <typename U>
    PoisoningAllocator(const PoisoningAllocator<U> &other) : arena(other.arena)
    {
    }

    T *allocate(std::size_t n)
    {
        const std::size_t size = n * sizeof(T);
        if (arena->used != 0 || size > arena->bytes.size())
            throw std::bad_alloc();
        arena->used = size;
        return reinterpret_cast<T *>(arena->bytes.data());
    }
    void deallocate(T *, std::size_t)
    {
        std::memset(arena->bytes.data(), std::to_integer<int>(PoisonedArena::poison), arena->used);
        arena->freed = true;
        arena->freedUnderALiveFace = !arena->face.isNull();
    }
    template <typename U>
    bool operator==(const PoisoningAllocator<U> &other) const
    {
        return arena == other.arena;
    }

    PoisonedArena *arena;
};

// The home route as the application binds it (its controller registered by
// the binding, its page holding the controller) over hand-set services.
class RoutePageTeardownTest : public ::testing::Test {
protected:
    RoutePageTeardownTest() { KeyTranslator::install(); }

    // A new window's navigator, with the home pushed over the start page.
    void openHome()
    {
        arena = PoisonedArena{};
        if (!area)
            area = std::make_unique<QStackedWidget>();
        std::vector<RouteDefinition> routes;
        routes.push_back({QStringLiteral("/start"), [](const QVariant &) { return std::make_unique<QWidget>(); }, {}});
        routes.push_back({QStringLiteral("/home"),
                          [this](const QVariant &) {
                              auto view = std::make_unique<HomeView>(
                                  HomeView::Parts{.controller = container.find<HomeController>(), .services = services});
                              arena.face = view->compactFace();
                              return view;
                          },
                          [this](DependencyContainer &c, const QVariant &) {
                              c.lazyPut<HomeController>([this] {
                                  return std::allocate_shared<HomeController>(PoisoningAllocator<HomeController>(arena));
                              });
                          }});
        navigator = std::make_unique<RouteNavigator>(area.get(), std::move(routes), container);
        navigator->push(QStringLiteral("/start"));
        navigator->push(QStringLiteral("/home"));
    }

    static void deleteLaterPages() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    test::DesktopStoreScope storeScope;
    VirtualClock clock;
    Clock::Override useClock{clock};
    PoisonedArena arena;
    DependencyContainer container;
    std::shared_ptr<test::FakeHomeServices> services = std::make_shared<test::FakeHomeServices>();
    std::unique_ptr<QStackedWidget> area;
    std::unique_ptr<RouteNavigator> navigator;
};

// The route's controller is disposed when the route leaves the stack, and
// the page, deleted later, holds the last reference: the controller goes
// while the page is being destroyed, before the page's faces.
TEST_F(RoutePageTeardownTest, APageTornDownAfterItsRouteLeftLeavesItsFreedControllerAlone)
{
    struct Case {
        const char *name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"popped", [this] { navigator->back(); deleteLaterPages(); }},
        {"signed out", [this] { navigator->replaceAll(QStringLiteral("/start")); deleteLaterPages(); }},
        {"window closed", [this] { navigator.reset(); area.reset(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openHome();
        ASSERT_FALSE(arena.face.isNull()) << "the home starts on its compact face";
        EXPECT_TRUE(container.find<HomeController>()->hasPageView());

        c.leave();
        EXPECT_TRUE(arena.face.isNull());
        ASSERT_TRUE(arena.freed);
        EXPECT_TRUE(arena.freedUnderALiveFace) << "the controller goes before the face";
        EXPECT_TRUE(arena.isPoisoned()) << "nothing wrote to the freed controller";
    }
}

} // namespace
} // namespace tavrin
