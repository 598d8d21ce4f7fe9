/*
 * Follows registrations through their life in the container: put, lazyPut or create adds one under
 * a type and an optional tag, find returns its instance, making and starting it if need be, and
 * remove, release or reset closes it. The journal is the main evidence, as it shows which hooks
 * ran, how often and in what order. No route is current in these tests, so a registration stays
 * until one of those calls takes it away.
 */
#include "app/utils/container/dependency_container.h"

#include "app/utils/errors/exceptions.h"

#include "container_fixture.h"

namespace tavrin {
namespace {

using namespace test;
using DependencyContainerTest = ContainerFixture;

TEST_F(DependencyContainerTest, PutStartsAtOnceAndTheFirstRegistrationWins)
{
    const auto first = make(QStringLiteral("first"));
    EXPECT_EQ(container.put(first), first);
    EXPECT_TRUE(first->isInitialized());

    // A second instance under the same type and tag is dropped unstarted.
    const auto second = make(QStringLiteral("second"));
    // The return value is the instance held by the container, which may differ from the argument;
    // a caller must go on with the returned one.
    EXPECT_EQ(container.put(second), first);
    EXPECT_FALSE(second->isInitialized());
    EXPECT_EQ(container.find<Recorded>(), first);

    // A tag is a registration of its own.
    const auto tagged = make(QStringLiteral("tagged"));
    EXPECT_EQ(container.put(tagged, {.tag = QStringLiteral("old")}), tagged);
    EXPECT_EQ(container.find<Recorded>(QStringLiteral("old")), tagged);
    EXPECT_EQ(journal, QStringList({QStringLiteral("init first"), QStringLiteral("init tagged")}));

    // Objects without hooks are held as they are.
    container.put(std::make_shared<Plain>(Plain{7}));
    EXPECT_EQ(container.find<Plain>()->value, 7);
}

TEST_F(DependencyContainerTest, MissingRegistrationsAreNamedInTheFailure)
{
    EXPECT_FALSE(container.isRegistered<Recorded>());
    EXPECT_EQ(container.tryFind<Recorded>(), nullptr);
    try {
        // The lookup names both the type and the tag, and the message has to quote both.
        container.find<Recorded>(QStringLiteral("ApiProviderOld"));
        FAIL() << "find of a missing type must throw";
    } catch (const StateError &error) {
        EXPECT_EQ(error.toString(),
                  QStringLiteral("Bad state: \"tavrin::test::Recorded\" with tag \"ApiProviderOld\" is not registered"));
    }
}

TEST_F(DependencyContainerTest, LazyFactoryMakesOneInstanceOnFirstFind)
{
    int made = 0;
    container.lazyPut<Recorded>(factory<Recorded>(QStringLiteral("lazy"), &made));
    EXPECT_TRUE(container.isRegistered<Recorded>());
    EXPECT_EQ(made, 0);

    const auto found = container.find<Recorded>();
    EXPECT_EQ(container.find<Recorded>(), found);
    EXPECT_EQ(made, 1);
    // One entry after two finds: the instance is started when it is made, not each time it is
    // found.
    EXPECT_EQ(journal, QStringList{QStringLiteral("init lazy")});

    // `put` over an unmade lazy registration returns the lazy instance.
    container.lazyPut<Other>(factory<Other>(QStringLiteral("lazy other")));
    const auto ignored = std::make_shared<Other>(journal, QStringLiteral("ignored"));
    EXPECT_EQ(container.put(ignored)->name(), QStringLiteral("lazy other"));
    EXPECT_FALSE(ignored->isInitialized());
}

TEST_F(DependencyContainerTest, CreateMakesAndStartsANewInstanceOnEveryFind)
{
    int made = 0;
    container.create<Recorded>(factory<Recorded>(QStringLiteral("made"), &made), QStringLiteral("group-1"));
    const auto a = container.find<Recorded>(QStringLiteral("group-1"));
    const auto b = container.find<Recorded>(QStringLiteral("group-1"));
    EXPECT_NE(a, b);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(a->isInitialized() && b->isInitialized());

    // Made while no route was current: closed with the registration.
    EXPECT_TRUE(container.remove<Recorded>(QStringLiteral("group-1")));
    // One removal closes both, so the container keeps track of the instances it makes for such a
    // registration, not just the latest.
    EXPECT_TRUE(a->isClosed() && b->isClosed());
}

TEST_F(DependencyContainerTest, RemoveClosesOnceAndPermanentOnesNeedForce)
{
    const auto service = make(QStringLiteral("service"));
    container.put(service, {.permanent = true});
    // The result tells whether a registration was removed: false here because it is permanent, and
    // false again below once nothing is left to remove.
    EXPECT_FALSE(container.remove<Recorded>());
    EXPECT_TRUE(container.isRegistered<Recorded>());
    EXPECT_FALSE(service->isClosed());

    // The empty braces stand for no tag; the second argument is the force that a permanent
    // registration needs.
    EXPECT_TRUE(container.remove<Recorded>({}, true));
    EXPECT_FALSE(container.isRegistered<Recorded>());
    EXPECT_FALSE(container.remove<Recorded>({}, true));
    EXPECT_EQ(journal, QStringList({QStringLiteral("init service"), QStringLiteral("close service")}));

    // An unmade lazy registration goes without hooks.
    container.lazyPut<Other>(factory<Other>(QStringLiteral("never made")));
    EXPECT_TRUE(container.remove<Other>());
    EXPECT_EQ(journal.size(), 2);
}

TEST_F(DependencyContainerTest, ReleaseRemovesAnInstanceOnlyWhenTheContainerIsLeftItsOnlyHolder)
{
    auto first = container.put(make(QStringLiteral("shared")));
    auto second = container.find<Recorded>();
    // Clears the caller's pointer even though the registration stays. The container and `second`
    // still hold the instance, so it is not closed until `second` is released too.
    container.release(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_TRUE(container.isRegistered<Recorded>()) << "another view still holds it";
    EXPECT_FALSE(second->isClosed());
    // A weak pointer does not count as a holder, so it can watch the instance without keeping it
    // registered.
    const std::weak_ptr<Recorded> watched = second;
    container.release(second);
    EXPECT_FALSE(container.isRegistered<Recorded>());
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(journal, QStringList({QStringLiteral("init shared"), QStringLiteral("close shared")}));

    // A permanent registration, and one under another tag, stay.
    auto service = container.put(make(QStringLiteral("service")), {.permanent = true});
    auto tagged = container.put(make(QStringLiteral("tagged")), {.tag = QStringLiteral("t")});
    container.release(service);
    container.release(tagged);
    EXPECT_TRUE(container.isRegistered<Recorded>());
    EXPECT_TRUE(container.isRegistered<Recorded>(QStringLiteral("t")));
    container.release(tagged, QStringLiteral("t"));
    EXPECT_FALSE(container.isRegistered<Recorded>(QStringLiteral("t")));
}

TEST_F(DependencyContainerTest, HooksMayRegisterAndRemoveOthers)
{
    const auto outer = make(QStringLiteral("outer"));
    // Runs while put(outer) is still under way, so the container must allow its registrations to
    // change during a hook.
    outer->whileStarting = [&] { container.put(std::make_shared<Other>(journal, QStringLiteral("inner"))); };
    outer->whileClosing = [&] {
        // The closing registration is gone already: this is a new one.
        EXPECT_FALSE(container.isRegistered<Recorded>());
        // Works only because the closing registration is taken out before its hook runs; were it
        // still there, the first registration would win and the successor would be dropped.
        container.put(make(QStringLiteral("successor")));
        container.remove<Other>();
    };
    container.put(outer);
    EXPECT_TRUE(container.find<Other>()->isInitialized());

    container.remove<Recorded>();
    EXPECT_EQ(container.find<Recorded>()->name(), QStringLiteral("successor"));
    // The successor starts and the inner service closes while the outer one is still inside its
    // close hook, whose own entry was written first.
    EXPECT_EQ(journal, QStringList({QStringLiteral("init outer"), QStringLiteral("init inner"), QStringLiteral("close outer"),
                                    QStringLiteral("init successor"), QStringLiteral("close inner")}));
}

TEST_F(DependencyContainerTest, FailingOrSelfDependentFactoriesKeepTheRegistration)
{
    int attempts = 0;
    // Fails on the first call and succeeds on the second. The failed find must leave the factory
    // registered, or the retry would have nothing to call.
    container.lazyPut<Recorded>([&]() -> std::shared_ptr<Recorded> {
        if (++attempts == 1)
            throw StateError(QStringLiteral("not yet"));
        return make(QStringLiteral("second try"));
    });
    EXPECT_THROW(container.find<Recorded>(), StateError);
    EXPECT_EQ(container.find<Recorded>()->name(), QStringLiteral("second try"));

    // Asks for its own type while being made. The nested find throws instead of calling the
    // factory again without end, and the error passes out through the outer find.
    container.lazyPut<Other>([&] {
        container.find<Other>();
        return std::make_shared<Other>(journal, QStringLiteral("loop"));
    });
    EXPECT_THROW(container.find<Other>(), StateError);
    EXPECT_TRUE(container.isRegistered<Other>());

    // A null result counts as a failure, so the caller gets an exception and not a null pointer.
    container.lazyPut<Third>([]() -> std::shared_ptr<Third> { return nullptr; });
    EXPECT_THROW(container.find<Third>(), StateError);
}

TEST_F(DependencyContainerTest, ResetClosesEverythingNewestFirst)
{
    container.put(make(QStringLiteral("a")), {.permanent = true});
    container.lazyPut<Other>(factory<Other>(QStringLiteral("b")));
    container.put(std::make_shared<Third>(journal, QStringLiteral("c")));
    // Makes b last, so the order of making is a, c, b while the order of registration is a, b, c.
    // Closing newest first by registration gives c, b, a; by making it would give b, c, a. The
    // reset also takes the permanent one.
    container.find<Other>();
    journal.clear();

    container.reset();
    EXPECT_EQ(container.registrationCount(), 0U);
    // Registration order, not the order of making, decides.
    EXPECT_EQ(journal, QStringList({QStringLiteral("close c"), QStringLiteral("close b"), QStringLiteral("close a")}));
}

} // namespace
} // namespace tavrin
