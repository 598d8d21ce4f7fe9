#include "backend/demo/backend_settings.h"

namespace tavrin {

QString BackendSettings::basicAuthToken() const
{
    return QString::fromLatin1((clientId + QLatin1Char(':') + clientSecret).toUtf8().toBase64());
}

BackendSettings BackendSettings::demo()
{
    BackendSettings settings;
    settings.clientId = QStringLiteral("tavrin-app");
    settings.clientSecret = QStringLiteral("demo-01");
    settings.communityClientId = QStringLiteral("shdjdf-eflrxgeej-pqqezd");
    settings.demoUser = {QStringLiteral("demo@tavrin.test"), QStringLiteral("DemoPass1"),
                         QStringLiteral("+8613800000001"), QStringLiteral("Name of your first school?"),
                         QStringLiteral("Riverside")};
    settings.passwordWorkFactor = PasswordHash::WorkFactor::interactive();
    settings.accessTokenLifetimeSeconds = 7200;
    settings.refreshTokenLifetimeSeconds = 30 * 24 * 3600;
    settings.oneTimeCode = QStringLiteral("123456");
    settings.marketSeed = 20240101;
    settings.signInPause = std::chrono::seconds(1);
    // Several pages of records under most record types.
    settings.demoLedgerHistory = 1200;
    settings.secondUser = DemoUser{QStringLiteral("trader2@tavrin.test"), QStringLiteral("DemoPass2"),
                                   QStringLiteral("+8613800000002"), QString(), QString()};
    // Several pages of closed trades.
    settings.demoClosedTrades = 250;
    // The run monitor's day of orders, with a partial close.
    settings.demoTradingDay = true;
    return settings;
}

BackendSettings BackendSettings::inProcess()
{
    BackendSettings settings = demo();
    settings.passwordWorkFactor = PasswordHash::WorkFactor::cheapest();
    // Tests sign in wrongly on purpose and at once again.
    settings.signInPause = std::chrono::milliseconds(0);
    // Tests that count on the ledger's figures keep the short one; those
    // that page through it ask for a history.
    settings.demoLedgerHistory = 0;
    settings.secondUser.reset();
    settings.demoClosedTrades = 0;
    settings.demoTradingDay = false;
    return settings;
}

} // namespace tavrin
