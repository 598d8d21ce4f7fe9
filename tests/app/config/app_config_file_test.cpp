/*
 * Checks how a JSON settings file becomes the app's endpoints and other settings, and how bad
 * content is refused. A test writes JSON into its own temporary directory, loads it into an
 * AppConfigFile value and compares that value's fields. Loading before anything is written gives
 * the shipped defaults, which several tests keep as a baseline. Loading alone fills only the
 * returned value; install() passes it on to the static AppConfig, which the fixture resets after
 * every test.
 */
#include "app/config/app_config_file.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace tavrin {
namespace {

// Gives each test a fresh directory and a path in it at which no file exists until write() is
// called.
class AppConfigFileTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a usable
    // directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // AppConfig's state is static and outlives the fixture, so a set installed by one test would
    // otherwise be seen by the next.
    void TearDown() override { AppConfig::resetForTesting(); }

    // Replaces the whole file, since WriteOnly truncates; keys from an earlier write in the same
    // test do not linger. The QFile is closed, and so flushed, when it goes out of scope, so a
    // load after the call reads the full content.
    QString write(const QByteArray &content)
    {
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Must stay declared before path, whose initialiser reads it: members are initialised in order
    // of declaration.
    QTemporaryDir dir;
    const QString path = dir.filePath(AppConfigFile::fileName());
};

TEST_F(AppConfigFileTest, MissingFileGivesShippedPlaceholders)
{
    const AppConfigFile config = AppConfigFile::load(path);
    const AppConfig::Endpoints &endpoints = config.endpoints();
    // The shipped file only carries reserved, unreachable names: the real
    // values, and the secret client credentials, come from the user's file.
    for (const QString &address : {endpoints.api, endpoints.authApi, endpoints.webSocket,
                                   endpoints.webSocketAuthApi, endpoints.appHelpOrigin,
                                   config.communityApi(), config.crashReportEndpoint(),
                                   config.staticResourceOrigin()})
        EXPECT_TRUE(QUrl(address).host().endsWith(QLatin1String(".invalid"))) << qPrintable(address);
    // The placeholder has 18 bytes, which base64 turns into 18 / 3 * 4 = 24 characters with no
    // padding.
    EXPECT_EQ(QByteArray::fromBase64(endpoints.basicAuthToken.toLatin1()), "placeholder:secret");
    EXPECT_EQ(endpoints.basicAuthToken.size(), 24);
}

// One origin is enough to derive the HTTP service addresses and the socket address, each by a
// fixed path added to it.
TEST_F(AppConfigFileTest, ApiOriginGivesEveryServiceAddress)
{
    struct Case {
        const char *origin;
        const char *base;   // what the http services hang off
        const char *socket; // the WebSocket address
    };
    // The second case shows the normalising: the host is lower-cased and the trailing slash
    // dropped, while port 8443 is kept. The socket scheme follows the origin's, https giving wss
    // and http giving ws.
    const Case cases[] = {
        {"https://api.example.com", "https://api.example.com", "wss://api.example.com/tavrin-bff-socket/ws"},
        {"https://API.Example.com:8443/", "https://api.example.com:8443", "wss://api.example.com:8443/tavrin-bff-socket/ws"},
        {"http://127.0.0.1:18080", "http://127.0.0.1:18080", "ws://127.0.0.1:18080/tavrin-bff-socket/ws"},
    };
    for (const Case &c : cases) {
        write(QByteArray("{\"apiOrigin\": \"") + c.origin + "\"}");
        const AppConfig::Endpoints endpoints = AppConfigFile::load(path).endpoints();
        const QString base = QString::fromLatin1(c.base);
        EXPECT_EQ(endpoints.api, base + QStringLiteral("/tavrin-bff-app")) << c.origin;
        EXPECT_EQ(endpoints.authApi, base + QStringLiteral("/tavrin-auth")) << c.origin;
        EXPECT_EQ(endpoints.webSocketAuthApi, base + QStringLiteral("/tavrin-bff-socket")) << c.origin;
        EXPECT_EQ(endpoints.webSocket, QString::fromLatin1(c.socket)) << c.origin;
    }
}

TEST_F(AppConfigFileTest, FileOverridesKeyByKey)
{
    // Loaded before the write below, so it holds the values used when no file exists.
    const AppConfigFile defaults = AppConfigFile::load(path);
    // Surrounding spaces and a trailing slash are there to be stripped, and the unknown key must
    // be ignored rather than refused.
    write(R"({"basicAuthToken": "dGF2cmluLWFwcDpkZW1vLTAx", "communityApi": "https://c.example.com",
              "companyName": " Example Brokerage AG ", "staticResourceOrigin": "http://127.0.0.1:9/",
              "unknownKey": 1})");
    const AppConfigFile config = AppConfigFile::load(path);

    // Only the token is changed in the copy, so comparing whole sets also proves that the other
    // endpoints kept their defaults.
    AppConfig::Endpoints expected = defaults.endpoints();
    expected.basicAuthToken = QStringLiteral("dGB2ktipMCXclUdcWR1tZKDq");
    EXPECT_EQ(config.endpoints(), expected);
    EXPECT_EQ(config.communityApi(), QStringLiteral("https://c.example.com"));
    EXPECT_EQ(config.crashReportEndpoint(), defaults.crashReportEndpoint());
    EXPECT_EQ(defaults.companyName(), QStringLiteral("Tavrin Markets Ltd."));
    EXPECT_EQ(config.companyName(), QStringLiteral("Example Brokerage AG"));
    EXPECT_EQ(config.staticResourceOrigin(), QStringLiteral("http://127.0.0.1:9"));
}

// A present but unusable value makes the load throw; it does not fall back to the default as an
// absent key does.
TEST_F(AppConfigFileTest, MalformedFileFailsNamingTheFile)
{
    // Apart from the first two, which are cut short or not an object, each entry spoils a single
    // key. An origin may not carry a path, user info or a query, and needs a supported scheme.
    // Session domains must be an array of non-empty bare host names, without scheme, port,
    // wildcard or empty label.
    const char *malformed[] = {
        "{\"apiOrigin\": ",
        "[]",
        "{\"apiOrigin\": 5}",
        "{\"apiOrigin\": \"ftp://api.example.com\"}",
        "{\"apiOrigin\": \"https://api.example.com/tavrin-bff-app\"}",
        "{\"apiOrigin\": \"https://user@api.example.com\"}",
        "{\"apiOrigin\": \"https://api.example.com?x=1\"}",
        "{\"appHelpOrigin\": \"help.example.com\"}",
        "{\"basicAuthToken\": null}",
        "{\"crashReportEndpoint\": true}",
        "{\"companyName\": 1}",
        "{\"staticResourceOrigin\": \"https://static.example.com/images\"}",
        "{\"webSessionDomains\": \"example.com\"}",
        "{\"webSessionDomains\": [1]}",
        "{\"webSessionDomains\": [\"\"]}",
        "{\"webSessionDomains\": [\"https://example.com\"]}",
        "{\"webSessionDomains\": [\"example.com:443\"]}",
        "{\"webSessionDomains\": [\"*.example.com\"]}",
        "{\"webSessionDomains\": [\"example..com\"]}",
    };
    for (const char *content : malformed) {
        write(content);
        try {
            AppConfigFile::load(path);
            ADD_FAILURE() << "accepted " << content;
        } catch (const FormatException &error) {
            // The message has to hold the full path, so that the user can tell which file to mend.
            EXPECT_TRUE(error.message().contains(path)) << qPrintable(error.toString());
        }
    }
}

// Spaces are trimmed, letters lower-cased and a leading dot dropped, with the order kept; without
// the key the list is empty.
TEST_F(AppConfigFileTest, WebSessionDomainsAreNormalisedHostNames)
{
    EXPECT_TRUE(AppConfigFile::load(path).webSessionDomains().isEmpty());
    write(R"({"webSessionDomains": [" Example.COM ", ".pay.example.net", "shop.localhost"]})");
    EXPECT_EQ(AppConfigFile::load(path).webSessionDomains(),
              QStringList({QStringLiteral("example.com"), QStringLiteral("pay.example.net"),
                           QStringLiteral("shop.localhost")}));
}

TEST_F(AppConfigFileTest, TheCommunityInviteIsASettingOfItsOwn)
{
    EXPECT_EQ(AppConfigFile::load(path).communityInviteUrl(), QStringLiteral("https://discord.gg/tavrin-trader"));
    write(R"({"communityInviteUrl": " https://chat.example.com/join "})");
    const AppConfigFile config = AppConfigFile::load(path);
    EXPECT_EQ(config.communityInviteUrl(), QStringLiteral("https://chat.example.com/join"));
    // The static getter returns the configured invite only once install() has run.
    config.install();
    EXPECT_EQ(AppConfig::communityInviteUrl(), QStringLiteral("https://chat.example.com/join"));
    write(R"({"communityInviteUrl": 5})");
    EXPECT_THROW(AppConfigFile::load(path), FormatException);
}

// Installing fills the production set without choosing it as the one in use.
TEST_F(AppConfigFileTest, InstallMakesTheFileTheProductionSet)
{
    write(R"({"apiOrigin": "https://api.example.com", "communityApi": "https://c.example.com",
              "webSessionDomains": ["example.com"]})");
    const AppConfigFile config = AppConfigFile::load(path);
    config.install();

    EXPECT_EQ(AppConfig::productionEndpoints(), config.endpoints());
    EXPECT_EQ(AppConfig::communityApi(), QStringLiteral("https://c.example.com"));
    EXPECT_EQ(AppConfig::staticResourceOrigin(), config.staticResourceOrigin());
    EXPECT_EQ(AppConfig::webSessionDomains(), QStringList{QStringLiteral("example.com")});
    // The six endpoint fields stay unset until start-up applies the set.
    EXPECT_FALSE(AppConfig::isSet());
    EXPECT_THROW(AppConfig::api(), StateError);
}

// The development set exists only when devApiOrigin is given. Plain http is accepted for loopback
// hosts alone, while https may name another host.
TEST_F(AppConfigFileTest, DevelopmentSetIsLoopbackOverPlainHttpAndAbsentWhenNotConfigured)
{
    const AppConfigFile defaults = AppConfigFile::load(path);
    EXPECT_EQ(defaults.developmentEndpoints(), std::nullopt);
    EXPECT_TRUE(defaults.debugConsolePassword().isEmpty());

    struct Case {
        const char *settings;
        const char *api;  // of the development set; null: no set
        const char *help;
    };
    // Without a help origin the API origin stands in for it, as in the second and third cases. In
    // the last, a blank API origin counts as not configured, so there is no set even though a help
    // origin is given.
    const Case accepted[] = {
        {R"({"devApiOrigin": "http://127.0.0.1:48080", "devAppHelpOrigin": "http://localhost:48080/"})",
         "http://127.0.0.1:48080", "http://localhost:48080"},
        {R"({"devApiOrigin": "http://[::1]:48080"})", "http://[::1]:48080", "http://[::1]:48080"},
        {R"({"devApiOrigin": "https://dev.example.com"})", "https://dev.example.com", "https://dev.example.com"},
        {R"({"devApiOrigin": " ", "devAppHelpOrigin": "http://127.0.0.1:1"})", nullptr, nullptr},
    };
    for (const Case &c : accepted) {
        SCOPED_TRACE(c.settings);
        write(c.settings);
        const std::optional<AppConfig::Endpoints> development = AppConfigFile::load(path).developmentEndpoints();
        // Stops the test on a mismatch, so the fields below are never read from an empty optional.
        ASSERT_EQ(development.has_value(), c.api != nullptr);
        if (!development)
            continue;
        EXPECT_EQ(development->api, QString::fromLatin1(c.api) + QStringLiteral("/tavrin-bff-app"));
        EXPECT_EQ(development->authApi, QString::fromLatin1(c.api) + QStringLiteral("/tavrin-auth"));
        EXPECT_EQ(development->webSocketAuthApi, QString::fromLatin1(c.api) + QStringLiteral("/tavrin-bff-socket"));
        EXPECT_TRUE(development->webSocket.endsWith(QStringLiteral("/tavrin-bff-socket/ws")));
        EXPECT_EQ(development->appHelpOrigin, QString::fromLatin1(c.help));
        // These files set no token of their own, so the development set carries the default one.
        EXPECT_EQ(development->basicAuthToken, defaults.endpoints().basicAuthToken);
    }

    // Each entry pairs the settings with the key the error must name. A private network address is
    // not loopback, so http is refused there too, and the help origin is held to the same rule.
    // The console password is refused as a JSON number, though a string is accepted further down.
    const std::pair<const char *, const char *> refused[] = {
        {R"({"devApiOrigin": "http://192.168.1.20:48080"})", "devApiOrigin"},
        {R"({"devApiOrigin": "http://dev.example.com"})", "devApiOrigin"},
        {R"({"devApiOrigin": "http://127.0.0.1:1", "devAppHelpOrigin": "http://help.example.com"})", "devAppHelpOrigin"},
        {R"({"devApiOrigin": "ws://127.0.0.1:1"})", "devApiOrigin"},
        {R"({"debugConsolePassword": 12345678901})", "debugConsolePassword"},
    };
    for (const auto &[settings, key] : refused) {
        SCOPED_TRACE(settings);
        write(settings);
        try {
            AppConfigFile::load(path);
            ADD_FAILURE() << "accepted";
        } catch (const FormatException &error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(key))) << qPrintable(error.toString());
            EXPECT_TRUE(error.message().contains(path)) << qPrintable(error.toString());
        }
    }

    // Both development settings must also reach the static AppConfig through install().
    write(R"({"devApiOrigin": "http://127.0.0.1:48080", "debugConsolePassword": "abcdefghijk"})");
    const AppConfigFile config = AppConfigFile::load(path);
    config.install();
    EXPECT_EQ(AppConfig::developmentEndpoints(), config.developmentEndpoints());
    EXPECT_EQ(AppConfig::debugConsolePassword(), QStringLiteral("abcdefghijk"));
}

} // namespace
} // namespace tavrin
