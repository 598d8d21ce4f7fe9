/*
 * Drives a RouteNavigator over a real QStackedWidget and DependencyContainer and checks that
 * pages, registrations and openers' results follow the route stack. The fixture's bindings
 * register controllers that write their init and close hooks to a shared journal, so the order of
 * set-up and disposal can be compared as a list. No event loop runs here: posted events and
 * deferred deletions are delivered by hand, which lets a test look at the state before and after
 * them.
 */
#include "app/routes/route_navigator.h"

#include "app/utils/container/lifecycle.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoroTask>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrin {
namespace {

// A page controller that notes its hooks.
class PageLogic : public Lifecycle {
public:
    // Keeps a reference to the journal, which must therefore outlive the controller.
    explicit PageLogic(QStringList &journal, QString name) : journal_(journal), name_(std::move(name)) {}

protected:
    void onInit() override { journal_.append(QStringLiteral("init ") + name_); }
    void onClose() override { journal_.append(QStringLiteral("close ") + name_); }

private:
    QStringList &journal_;
    QString name_;
};

// The container looks controllers up by type, so each role needs a class of its own even though
// the behaviour is the same.
class HomeLogic : public PageLogic {
    using PageLogic::PageLogic;
};
class PilotLogic : public PageLogic {
    using PageLogic::PageLogic;
};
class AccountService : public PageLogic {
    using PageLogic::PageLogic;
};

// Deferred deletions wait for an event loop; naming the event type delivers them at once.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class RouteNavigatorTest : public ::testing::Test {
protected:
    RouteNavigatorTest()
    {
        // Makes a page factory that stores the name and the arguments on the widget, so a test can
        // tell which page is shown and what it was given.
        auto page = [](const QString &name) {
            return [name](const QVariant &arguments) {
                auto widget = std::make_unique<QWidget>();
                widget->setObjectName(name);
                widget->setProperty("arguments", arguments);
                return widget;
            };
        };
        std::vector<RouteDefinition> routes;
        routes.push_back({QStringLiteral("/start"), page(QStringLiteral("start")), {}});
        routes.push_back({QStringLiteral("/home"), page(QStringLiteral("home")),
                          [this](DependencyContainer &c, const QVariant &) {
                              // Lazy, so the controller is made at the first find, while the
                              // account service below is initialised during the binding. That is
                              // why the journal shows account before home.
                              c.lazyPut<HomeLogic>([this] { return std::make_shared<HomeLogic>(journal, QStringLiteral("home")); });
                              c.put(std::make_shared<AccountService>(journal, QStringLiteral("account")), {.permanent = true});
                          }});
        routes.push_back({QStringLiteral("/pilot/home"), page(QStringLiteral("pilot")),
                          [this](DependencyContainer &c, const QVariant &arguments) {
                              const QString tag = arguments.toMap().value(QStringLiteral("tag")).toString();
                              // The tag is captured when the factory is registered, so a factory
                              // that outlives its route keeps the tag of that first opening.
                              c.lazyPut<PilotLogic>([this, tag] { return std::make_shared<PilotLogic>(journal, QStringLiteral("pilot ") + tag); },
                                                    {.recreate = true});
                          }});
        routes.push_back({QStringLiteral("/broken"), page(QStringLiteral("broken")),
                          [this](DependencyContainer &c, const QVariant &) {
                              // Registers something before throwing, so that the navigator has a
                              // half-done binding to undo.
                              c.put(std::make_shared<HomeLogic>(journal, QStringLiteral("half-bound")));
                              throw StateError(QStringLiteral("binding failed"));
                          }});
        navigator = std::make_unique<RouteNavigator>(&area, std::move(routes), container);
        subscription = navigator->currentRoute().subscribe([this](const QString &name) { routesShown << name; });
    }

    ~RouteNavigatorTest() override
    {
        // Cancelled first, so that routes removed during teardown are no longer recorded.
        subscription.cancel();
        // The navigator goes while the area and the container it works on still exist. The posted
        // events after it resume openers still waiting, and the page widgets are deleted last.
        navigator.reset();
        QCoreApplication::sendPostedEvents();
        processDeferredDeletes();
    }

    QString shownPage() const { return area.currentWidget() ? area.currentWidget()->objectName() : QString(); }

    // Members are destroyed in reverse order, so the journal outlives the container and the
    // controllers it may still hold.
    QStringList journal;
    QStringList routesShown;
    DependencyContainer container;
    QStackedWidget area;
    std::unique_ptr<RouteNavigator> navigator;
    Subscription subscription;
};

TEST_F(RouteNavigatorTest, PushShowsThePageAndBackDisposesTheRoute)
{
    navigator->push(QStringLiteral("/start"));
    navigator->push(QStringLiteral("/home"), QVariantMap{{QStringLiteral("from"), QStringLiteral("start")}});
    EXPECT_EQ(shownPage(), QStringLiteral("home"));
    EXPECT_EQ(navigator->arguments().toMap().value(QStringLiteral("from")), QStringLiteral("start"));
    EXPECT_EQ(area.currentWidget()->property("arguments"), navigator->arguments());
    EXPECT_EQ(navigator->routeNames(), QStringList({QStringLiteral("/start"), QStringLiteral("/home")}));
    // Creates the lazy controller; without this there would be nothing for back to close, and no
    // home entries in the journal.
    container.find<HomeLogic>();

    // A QPointer becomes null when its widget is destroyed, so the later check proves that the
    // page was deleted and not merely hidden.
    const QPointer<QWidget> home = area.currentWidget();
    EXPECT_TRUE(navigator->back());
    EXPECT_EQ(shownPage(), QStringLiteral("start"));
    EXPECT_EQ(navigator->currentRoute().value(), QStringLiteral("/start"));
    EXPECT_FALSE(container.isRegistered<HomeLogic>());
    EXPECT_TRUE(container.isRegistered<AccountService>()) << "permanent registrations outlive the route";
    EXPECT_EQ(journal, QStringList({QStringLiteral("init account"), QStringLiteral("init home"), QStringLiteral("close home")}));
    processDeferredDeletes();
    EXPECT_TRUE(home.isNull());

    EXPECT_FALSE(navigator->back()) << "the last route stays";
    EXPECT_EQ(navigator->depth(), 1);
    // The refused back published nothing, and neither did subscribing before the first push.
    EXPECT_EQ(routesShown, QStringList({QStringLiteral("/start"), QStringLiteral("/home"), QStringLiteral("/start")}));
}

TEST_F(RouteNavigatorTest, ReplaceAllClearsTheStackBeforeTheNewBindingRuns)
{
    navigator->push(QStringLiteral("/home"));
    // Holding the shared pointer keeps the old controller's memory in use, so it can be asked
    // whether it was closed and its address cannot be reused by the new one.
    const auto firstHome = container.find<HomeLogic>();
    navigator->push(QStringLiteral("/start"));
    journal.clear();
    routesShown.clear();

    navigator->replaceAll(QStringLiteral("/home"));
    EXPECT_EQ(navigator->routeNames(), QStringList{QStringLiteral("/home")});
    // A single announcement: the routes uncovered while the stack is cleared are not published.
    EXPECT_EQ(routesShown, QStringList{QStringLiteral("/home")});
    // The old controller was closed before the binding registered a fresh one.
    EXPECT_TRUE(firstHome->isClosed());
    const auto secondHome = container.find<HomeLogic>();
    EXPECT_NE(secondHome, firstHome);
    // No second account entry appears, although the binding ran again: the permanent service
    // already registered stays in place.
    EXPECT_EQ(journal, QStringList({QStringLiteral("close home"), QStringLiteral("init home")}));

    navigator->replace(QStringLiteral("/start"));
    EXPECT_EQ(navigator->routeNames(), QStringList{QStringLiteral("/start")});
    EXPECT_TRUE(secondHome->isClosed());
    // The replaced pages have left the area already, although their deferred deletions have not
    // been delivered.
    EXPECT_EQ(area.count(), 1);
}

TEST_F(RouteNavigatorTest, RecreatedControllersAreFreshOnReturn)
{
    navigator->push(QStringLiteral("/start"));
    navigator->push(QStringLiteral("/pilot/home"), QVariantMap{{QStringLiteral("tag"), QStringLiteral("a")}});
    const auto first = container.find<PilotLogic>();
    navigator->back();
    EXPECT_TRUE(first->isClosed());
    // With recreate, back closes the instance but keeps the registration, so a later find can
    // build a new one.
    EXPECT_TRUE(container.isRegistered<PilotLogic>());

    navigator->push(QStringLiteral("/pilot/home"), QVariantMap{{QStringLiteral("tag"), QStringLiteral("b")}});
    const auto second = container.find<PilotLogic>();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->isClosed());
    // The second controller is new but still tagged a: the first registration survived, and its
    // factory is used rather than the one that captured b.
    EXPECT_EQ(journal, QStringList({QStringLiteral("init pilot a"), QStringLiteral("close pilot a"), QStringLiteral("init pilot a")}));
}

TEST_F(RouteNavigatorTest, TheOpenerReceivesTheResultInALaterTurn)
{
    navigator->push(QStringLiteral("/start"));
    std::optional<QVariant> detailResult;
    std::optional<QVariant> replacedResult;
    // The name is taken by value so that it lives in the coroutine across the wait. The lambda
    // holds the captures and the optionals take the results, so both must outlive a suspended
    // task.
    auto open = [&](QString name, std::optional<QVariant> &into) -> QCoro::Task<> {
        into = co_await navigator->push(name);
    };
    // A QCoro task starts at once, so /home is already on the stack when back is called.
    QCoro::Task<> detail = open(QStringLiteral("/home"), detailResult);
    navigator->back(true);
    EXPECT_FALSE(detailResult.has_value()) << "never inside the navigation call";
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(detailResult.has_value());
    EXPECT_EQ(*detailResult, QVariant(true));

    // Removed without `back`, and with the navigator itself.
    std::optional<QVariant> endedResult;
    QCoro::Task<> replaced = open(QStringLiteral("/home"), replacedResult);
    // Removes /home without a result; its opener still resumes, with an invalid QVariant.
    navigator->replaceAll(QStringLiteral("/start"));
    QCoro::Task<> ended = open(QStringLiteral("/home"), endedResult);
    navigator.reset();
    QCoreApplication::sendPostedEvents();
    // Both openers must have resumed before the optionals are dereferenced below.
    ASSERT_TRUE(replacedResult.has_value() && endedResult.has_value());
    EXPECT_FALSE(replacedResult->isValid());
    EXPECT_FALSE(endedResult->isValid());
}

TEST_F(RouteNavigatorTest, FailedOpeningsLeaveTheStackAsItWas)
{
    navigator->push(QStringLiteral("/start"));
    EXPECT_THROW(navigator->push(QStringLiteral("/nowhere")), ArgumentError);
    // The name is checked before the stack is cleared, otherwise /start would be lost.
    EXPECT_THROW(navigator->replaceAll(QStringLiteral("/nowhere")), ArgumentError);
    EXPECT_THROW(navigator->push(QStringLiteral("/broken")), StateError);
    EXPECT_EQ(navigator->routeNames(), QStringList{QStringLiteral("/start")});
    EXPECT_EQ(area.count(), 1);
    // What the failed binding registered went with it.
    EXPECT_FALSE(container.isRegistered<HomeLogic>());
    // The controller put by the failed binding had been initialised, so undoing it has to close it
    // as well as unregister it.
    EXPECT_EQ(journal, QStringList({QStringLiteral("init half-bound"), QStringLiteral("close half-bound")}));

    // Registrations after the failure belong to the route still on top.
    container.put(std::make_shared<HomeLogic>(journal, QStringLiteral("start's")));
    // Disposes the old /start together with the controller registered while it was on top; the new
    // /start has no binding to register another.
    navigator->replaceAll(QStringLiteral("/start"));
    EXPECT_FALSE(container.isRegistered<HomeLogic>());
}

TEST_F(RouteNavigatorTest, APageMayCloseItselfFromItsOwnHandler)
{
    navigator->push(QStringLiteral("/start"));
    navigator->pushPage({QStringLiteral("/dialog"), [this](const QVariant &) {
                             auto button = std::make_unique<QPushButton>(QStringLiteral("Close"));
                             // back runs inside the button's own click signal. Deleting the page
                             // there and then would destroy the sender while it is still emitting,
                             // so its deletion has to wait.
                             QObject::connect(button.get(), &QPushButton::clicked, button.get(), [this] { navigator->back(); });
                             return button;
                         }, {}});
    auto *button = qobject_cast<QPushButton *>(area.currentWidget());
    ASSERT_NE(button, nullptr);
    const QPointer<QPushButton> guard = button;
    button->click();
    EXPECT_EQ(shownPage(), QStringLiteral("start"));
    // The page is gone from view already, but the widget itself is freed here, after the click has
    // returned.
    processDeferredDeletes();
    EXPECT_TRUE(guard.isNull());
}

TEST(RouteTableTest, NamesAreUnique)
{
    QStackedWidget area;
    DependencyContainer container;
    auto page = [](const QVariant &) { return std::make_unique<QWidget>(); };
    std::vector<RouteDefinition> routes{{QStringLiteral("/a"), page, {}}, {QStringLiteral("/a"), page, {}}};
    // A repeated name is refused when the navigator is built, before any route is opened.
    EXPECT_THROW(RouteNavigator(&area, std::move(routes), container), ArgumentError);
}

} // namespace
} // namespace tavrin
