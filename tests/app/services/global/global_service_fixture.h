/*
 * Builds a small world around the global service, so a test can sign in, sign out and move time
 * without real screens, waiting or the user's own files. SetUp fills the process-wide container
 * but makes no service: a test first stores the user it wants, then calls start, because a stored
 * session is picked up when the service starts. TearDown empties the container before the store
 * goes.
 */
#pragma once

#include "app/services/credentials/memory_credential_store.h"
#include "app/services/global/global_service.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace tavrin::test {

// Records every navigation call as "<verb> <route>".
class RecordingNavigation final : public AppNavigation {
public:
    void push(const QString &routeName, const QVariant &) override { calls << QStringLiteral("push ") + routeName; }
    void replaceAll(const QString &routeName, const QVariant &) override
    {
        calls << QStringLiteral("replaceAll ") + routeName;
    }
    bool back() override
    {
        calls << QStringLiteral("back");
        return false;
    }
    QString currentRouteName() const override { return {}; }
    QStringList calls;
};

// The world of the global service: the process container with the user
// record service over the default store in a temporary folder, a recording
// navigation, and virtual time.
class GlobalServiceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Comes before the open, so that the store opened next is the one in this test's own
        // folder.
        KeyValueStore::resetDefaultContainerForTesting();
        store = runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("store.json"))));
        users = std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>());
        DependencyContainer &container = DependencyContainer::instance();
        container.put<UserInfoService>(users);
        container.put<AppNavigation>(navigation);
    }

    void TearDown() override
    {
        // The container goes first, so services close while the user record and the store beneath
        // it still exist.
        DependencyContainer::instance().reset();
        service.reset();
        users.reset();
        KeyValueStore::resetDefaultContainerForTesting();
    }

    // Without the token the stored id alone does not sign in at start.
    void storeUser(const QString &id, bool withToken = true)
    {
        if (withToken)
            users->setToken(QStringLiteral("access-") + id, QStringLiteral("Bearer"), QStringLiteral("refresh"), 7200);
        users->updateOne(UserStoreKey::id, id);
    }

    // Makes the service and registers it, which starts it.
    void start(GlobalService::Options options)
    {
        service = std::make_shared<GlobalService>(std::move(options));
        DependencyContainer::instance().put<GlobalService>(service, {.permanent = true});
    }

    QTemporaryDir dir;
    VirtualClock clock;
    // Declared after the clock it points to: members are destroyed in reverse, so the override
    // ends first.
    Clock::Override clockOverride{clock};
    // Not owned; unusable once TearDown has reset the default container.
    KeyValueStore *store = nullptr;
    std::shared_ptr<UserInfoService> users;
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
    std::shared_ptr<GlobalService> service;
};

} // namespace tavrin::test
