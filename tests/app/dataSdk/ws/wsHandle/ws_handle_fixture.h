#pragma once

#include "app/dataSdk/utils/http_app_state.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/json/json_value.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/notice/app_notice.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace tavrin::test {

struct RecordedNotice {
    QString text;
    std::chrono::milliseconds duration;
};

class FakeNotice final : public AppNotice {
public:
    void showNotice(const QString &text, std::chrono::milliseconds duration) override
    {
        shown.push_back({text, duration});
    }
    std::vector<RecordedNotice> shown;
};

class FakeNavigation final : public AppNavigation {
public:
    void push(const QString &routeName, const QVariant &) override { stack.push_back(routeName); }
    void replaceAll(const QString &routeName, const QVariant &) override { stack = {routeName}; }
    bool back() override { return false; }
    QString currentRouteName() const override { return stack.empty() ? QString() : stack.back(); }
    std::vector<QString> stack{QStringLiteral("/home"), QStringLiteral("/market")};
};

// The global state's signed-in flag; signing out clears the stored user,
// as the application's clean-up does.
class FakeAppState final : public HttpAppState {
public:
    explicit FakeAppState(UserInfoService &users) : users_(users) {}
    QString languageTag() const override { return QStringLiteral("en-US"); }
    bool isSignedIn() const override { return signedIn; }
    void setSignedOut() override
    {
        ++signOutCount;
        signedIn = false;
        users_.removeUserInfo();
    }
    bool signedIn = false;
    int signOutCount = 0;

private:
    UserInfoService &users_;
};

// The short class name of an event ("OrderRefreshEvent").
inline std::string eventName(const AppEvent &event)
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(typeid(event).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : typeid(event).name();
    std::free(demangled);
    const auto colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The world of the frame handlers: a virtual clock, the process container
// with a stored user, the global state, navigation and notices, and a
// recorder of every event on the bus.
class WsHandleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
        users = std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>());
        appState = std::make_shared<FakeAppState>(*users);
        DependencyContainer &container = DependencyContainer::instance();
        container.put<UserInfoService>(users);
        container.put<HttpAppState>(appState);
        container.put<AppNavigation>(navigation);
        container.put<AppNotice>(notices);
        recorder = eventBus().subscribeAll([this](const EventBus::EventPtr &event) { events.push_back(event); });
    }

    void TearDown() override
    {
        recorder.cancel();
        DependencyContainer::instance().reset();
    }

    void signIn(const QString &userId = QStringLiteral("u-1"))
    {
        users->setToken(QStringLiteral("access-1"), QStringLiteral("Bearer"), QStringLiteral("refresh-1"), 7200);
        users->updateOne(UserStoreKey::id, userId);
        appState->signedIn = true;
    }

    static JsonObject frame(const char *json) { return Json::parse(QByteArrayView(json)).asObject(); }

    // Runs a handler as the connection's receive loop does: a failure
    // drops the frame. Answers whether the frame was taken.
    template <typename Handle>
    bool deliver(Handle handle, const JsonObject &frame)
    {
        try {
            handle(frame);
        } catch (const std::exception &) {
            return false;
        }
        return true;
    }

    // The names of the events delivered so far (queued ones are delivered first).
    std::vector<std::string> firedNames()
    {
        clock.runPending();
        std::vector<std::string> names;
        for (const EventBus::EventPtr &event : events)
            names.push_back(eventName(*event));
        return names;
    }

    // The only delivered event, of class E; fails the test otherwise.
    template <typename E>
    const E &only()
    {
        clock.runPending();
        EXPECT_EQ(events.size(), 1u);
        const E *event = events.empty() ? nullptr : dynamic_cast<const E *>(events.front().get());
        if (!event)
            throw std::logic_error("the only event is not of the expected class");
        return *event;
    }

    QTemporaryDir dir;
    VirtualClock clock;
    Clock::Override clockOverride{clock};
    std::unique_ptr<KeyValueStore> store;
    std::shared_ptr<UserInfoService> users;
    std::shared_ptr<FakeAppState> appState;
    std::shared_ptr<FakeNavigation> navigation = std::make_shared<FakeNavigation>();
    std::shared_ptr<FakeNotice> notices = std::make_shared<FakeNotice>();
    Subscription recorder;
    std::vector<EventBus::EventPtr> events;
};

} // namespace tavrin::test
