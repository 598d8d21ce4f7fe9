#pragma once

#include "app/services/global/account_backend_fixture.h"

#include "app/services/wallet/wallet_service.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/json/json_parser.h"

#include <QHash>

#include <memory>

namespace tavrin::test {

// The wallet's three reads served by the local back end from answers the
// test writes: the user status, the spot wallet and the pilot application
// ("data" of each envelope, given as JSON text; at first an account not
// opened and an empty wallet), with a count of how often each was asked.
// The user record holds a signed-in user.
class WalletFixture : public AccountBackendFixture {
protected:
    static constexpr char kStatus[] = "public/get-user-status";
    static constexpr char kWallet[] = "fund/get-spot-wallet";
    static constexpr char kPilot[] = "pilot/get-applye-status";

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        storeUser(QStringLiteral("u-1"));
        AppConfig::Endpoints scripted = endpoints;
        scripted.api = backend.origin().toString() + QStringLiteral("/scripted");
        applyEndpoints(scripted);
        for (const char *read : {kStatus, kWallet, kPilot}) {
            const QString name = QString::fromLatin1(read);
            answers[name] = name == QLatin1String(kStatus) ? QStringLiteral(R"({"openStatus":0})") : QStringLiteral("{}");
            backend.routes().add("POST", QStringLiteral("/scripted/app-api/v1/") + name,
                                 [this, name](const BackendRequest &) {
                                     ++asked[name];
                                     return BackendResponse::json(JsonObject{
                                         {QStringLiteral("code"), 0},
                                         {QStringLiteral("data"), Json::parse(QByteArrayView(answers[name].toUtf8()))}});
                                 });
        }
    }

    void answer(const char *read, const char *json) { answers[QString::fromLatin1(read)] = QString::fromUtf8(json); }
    int timesAsked(const char *read) const { return asked.value(QString::fromLatin1(read)); }

    // A service that is not registered: no events, no first loads.
    std::shared_ptr<WalletService> makeWallet(WalletService::Options options = {})
    {
        return std::make_shared<WalletService>(std::move(options));
    }

    // Registers a service, which starts it, and lets its first loads (the
    // user status and the wallet) finish.
    std::shared_ptr<WalletService> startWallet(WalletService::Options options = {})
    {
        auto wallet = DependencyContainer::instance().put<WalletService>(makeWallet(std::move(options)));
        EXPECT_TRUE(waitUntil([&] { return wallet->userStatus()() && wallet->walletDetail()(); }));
        return wallet;
    }

    // Delivers the events fired so far.
    void deliver() { clock.runPending(); }

    QHash<QString, QString> answers;
    QHash<QString, int> asked;
};

} // namespace tavrin::test
