/*
 * Gives each user record test a fresh UserInfoService over a store file in its own temporary
 * folder, an in-memory credential store, and hooks that count sign-outs and collect language
 * codes. SetUp resets AppConfig before it sets the endpoint, and TearDown resets it again so that
 * the setting does not reach the next test. Tests read the file back through persistedBytes, which
 * flushes the store first.
 */
#pragma once

#include "app/config/app_config.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/user/user_info_hooks.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tavrin::test {

class RecordingHooks : public UserInfoHooks {
public:
    int signOuts = 0;
    QStringList languages;
    void signOut() override { ++signOuts; }
    void applyRecordLanguage(const QString &code) override { languages << code; }
};

// A user record service over a store in a temporary folder and an
// in-memory credential store.
class UserInfoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppConfig::resetForTesting();
        AppConfig::Endpoints endpoints;
        endpoints.api = QStringLiteral("https://api.example.com/tavrin-bff-app");
        AppConfig::setEndpoints(endpoints);
        store = runTask(KeyValueStore::open(storePath()));
        service = std::make_unique<UserInfoService>(*store, credentials);
        service->setHooks(&hooks);
    }
    void TearDown() override { AppConfig::resetForTesting(); }

    QString storePath() const { return dir.filePath(QStringLiteral("store.json")); }
    // The store's file once every change so far is in it.
    QByteArray persistedBytes()
    {
        runTask(store->flush());
        QFile file(storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order, so the service goes before the hooks and the store
    // it was given, and the folder goes last.
    QTemporaryDir dir;
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::unique_ptr<KeyValueStore> store;
    RecordingHooks hooks;
    std::unique_ptr<UserInfoService> service;
};

} // namespace tavrin::test
