#pragma once

// The demo user of an in-process local back end signed in for real, as the
// terminal does: the endpoints from a configuration file that names the
// back end, the default store and the user store in a folder, and a token
// from the back end's sign-in.

#include "app/config/app_config.h"
#include "app/config/app_config_file.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/global/endpoint_switch.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/json/json_writer.h"
#include "app/utils/storage/key_value_store.h"
#include "backend/server/backend_server.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace tavrin {

struct BenchSignedIn {
    KeyValueStore *store = nullptr;
    std::shared_ptr<UserInfoService> users;
    // As applied; a bench may move the API below a prefix of its own.
    AppConfig::Endpoints endpoints;
};

// The user store registered and read as the signed-in account's; the
// lookup stays until the bench clears it.
inline BenchSignedIn benchSignIn(const BackendServer &backend, const QTemporaryDir &folder, const QString &userId)
{
    const QString config = folder.filePath(QStringLiteral("terminal.json"));
    QFile file(config);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(Json::compact(JsonValue(JsonObject{{QStringLiteral("apiOrigin"), backend.origin().toString()},
                                                  {QStringLiteral("basicAuthToken"), backend.settings().basicAuthToken()}})));
    file.close();
    BenchSignedIn signedIn;
    signedIn.endpoints = AppConfigFile::load(config).endpoints();
    applyEndpoints(signedIn.endpoints);
    signedIn.store = QCoro::waitFor(KeyValueStore::openDefaultContainer(folder.filePath(QStringLiteral("store.json"))));
    signedIn.users = std::make_shared<UserInfoService>(*signedIn.store, std::make_shared<MemoryCredentialStore>());
    DependencyContainer::instance().put<UserInfoService>(signedIn.users);
    AccountStateReader::setRegisteredLookup([users = signedIn.users.get()] { return users; });
    LoginDTO login;
    login.username = backend.settings().demoUser.username;
    login.password = backend.settings().demoUser.password;
    const AuthTokenDTO token = QCoro::waitFor(AuthUtil::instance().getLoginToken(login)).data;
    signedIn.users->setToken(token.accessToken, token.tokenType, token.refreshToken, token.expiresIn);
    signedIn.users->updateOne(UserStoreKey::id, userId);
    return signedIn;
}

} // namespace tavrin
