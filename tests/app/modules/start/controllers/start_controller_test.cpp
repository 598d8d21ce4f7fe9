#include "app/modules/start/controllers/start_controller.h"

#include "app/services/account/account_state_reader.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class StoredUser final : public AccountStateReader {
public:
    std::optional<JsonValue> storedUserId() const override { return id; }
    std::optional<QString> storedAccessToken() const override { return token; }

    std::optional<JsonValue> id;
    std::optional<QString> token;
};

// Records the route moves, and the sign-in among them, in order.
class RecordingNavigation final : public AppNavigation {
public:
    explicit RecordingNavigation(QStringList &log) : log_(log) {}
    void push(const QString &name, const QVariant &) override { log_ << QStringLiteral("push ") + name; }
    void replaceAll(const QString &name, const QVariant &) override { log_ << QStringLiteral("replaceAll ") + name; }
    bool back() override { return false; }
    QString currentRouteName() const override { return QStringLiteral("/start"); }

private:
    QStringList &log_;
};

class StartControllerTest : public ::testing::Test {
protected:
    void start()
    {
        container.put<StartController>(std::make_shared<StartController>(
            user, navigation, [this] { log << QStringLiteral("signIn"); }));
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    StoredUser user;
    QStringList log;
    RecordingNavigation navigation{log};
    DependencyContainer container;
};

TEST_F(StartControllerTest, RoutesByTheStoredUserExactlyAfterTheBootWait)
{
    struct Case {
        const char *name;
        std::optional<JsonValue> id;
        std::optional<QString> token;
        QStringList expected;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, {QStringLiteral("replaceAll /login")}},
        // The global service may already have signed this id in; the start
        // screen still asks for a sign-in and leaves the flag alone.
        {"id without token", JsonValue(QStringLiteral("1001")), std::nullopt, {QStringLiteral("replaceAll /login")}},
        {"token without id", std::nullopt, QStringLiteral("access"), {QStringLiteral("replaceAll /login")}},
        {"null id", JsonValue(), QStringLiteral("access"), {QStringLiteral("replaceAll /login")}},
        {"both stored", JsonValue(QStringLiteral("1001")), QStringLiteral("access"),
         {QStringLiteral("signIn"), QStringLiteral("replaceAll /home")}},
        {"numeric id", JsonValue(1001), QStringLiteral("access"),
         {QStringLiteral("signIn"), QStringLiteral("replaceAll /home")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        container.reset();
        log.clear();
        user.id = c.id;
        user.token = c.token;
        start();
        clock.advanceBy(3299ms);
        EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral(", ")).toStdString();
        clock.advanceBy(1ms);
        EXPECT_EQ(log, c.expected);
        clock.advanceBy(10s);
        EXPECT_EQ(log, c.expected) << "the decision is made once";
    }
}

TEST_F(StartControllerTest, ReadsTheStoredUserWhenTheWaitEndsAndNothingAfterItsRouteCloses)
{
    start();
    clock.advanceBy(3000ms);
    // Signed in during the wait (as by the debug console): the decision
    // sees the record as it is at the end of the wait.
    user.id = JsonValue(QStringLiteral("7"));
    user.token = QStringLiteral("access");
    clock.advanceBy(300ms);
    EXPECT_EQ(log, QStringList({QStringLiteral("signIn"), QStringLiteral("replaceAll /home")}));

    log.clear();
    container.reset();
    start();
    clock.advanceBy(1000ms);
    container.reset();
    EXPECT_EQ(clock.pendingTimers(), 0u);
    clock.advanceBy(5000ms);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
} // namespace tavrin
