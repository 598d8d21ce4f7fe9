/*
 * Checks how account data is kept apart per server and user. A scope hashes the API base and user
 * id into a namespace, which then prefixes storage keys and directories, and a session stamp
 * hashes that namespace together with a counter and the access token. The tests rebuild the JSON
 * text by hand, hash it and compare, with a fake reader standing in for the signed-in user.
 * Endpoints, the registered reader lookup and the session counter are process-wide, so the fixture
 * resets the first two around each test and the stamp test reads the counter rather than assuming
 * its value.
 */
#include "app/config/app_config.h"
#include "app/services/account/account_local_scope.h"
#include "app/services/account/account_local_storage.h"
#include "app/services/account/account_session.h"
#include "app/services/account/account_state_reader.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

namespace tavrin {
namespace {

// The digests pinned below are computed from this exact text, so changing a character here
// invalidates them.
const QString apiBase = QStringLiteral("https://api.example.com/tavrin-bff-app");

QString sha256Hex(const QByteArray &utf8)
{
    return QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex());
}

// The fields are read at each call, so a test can change user or token between two captures on the
// same reader. An empty optional means that nothing is stored.
class FixedReader : public AccountStateReader {
public:
    std::optional<JsonValue> userId;
    std::optional<QString> token;
    std::optional<JsonValue> storedUserId() const override { return userId; }
    std::optional<QString> storedAccessToken() const override { return token; }
};

class AccountScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppConfig::resetForTesting();
        AppConfig::Endpoints endpoints;
        endpoints.api = apiBase;
        AppConfig::setEndpoints(endpoints);
    }
    void TearDown() override
    {
        // A test may have registered a lookup that returns its own local reader, so the lookup is
        // cleared before the next test can call it.
        AccountStateReader::setRegisteredLookup({});
        AppConfig::resetForTesting();
    }
};

TEST_F(AccountScopeTest, NamespaceIsTheDigestOfTheCompactJsonOfBaseAndUserId)
{
    struct Case {
        QString apiBase;
        std::optional<JsonValue> userId;
        QByteArray json;
    };
    // The number 42 and the string "42" must give the same text and so the same namespace, while
    // an empty id counts as null, like a missing one. The last row fixes the escaping: backslash,
    // quote and newline are escaped, but the slash and the ü stay as they are.
    const Case cases[] = {
        {apiBase, std::nullopt, R"(["https://api.example.com/tavrin-bff-app",null])"},
        {apiBase, JsonValue(QStringLiteral("42")), R"(["https://api.example.com/tavrin-bff-app","42"])"},
        {apiBase, JsonValue(42), R"(["https://api.example.com/tavrin-bff-app","42"])"},
        {apiBase, JsonValue(QString()), R"(["https://api.example.com/tavrin-bff-app",null])"},
        {QStringLiteral("http://h/a\\b"), JsonValue("ü/\"x\"\n"), "[\"http://h/a\\\\b\",\"ü/\\\"x\\\"\\n\"]"},
    };
    for (const Case &c : cases) {
        AppConfig::Endpoints endpoints;
        endpoints.api = c.apiBase;
        AppConfig::setEndpoints(endpoints);
        FixedReader reader;
        reader.userId = c.userId;
        EXPECT_EQ(AccountLocalScope::current(&reader).accountNamespace(), sha256Hex(c.json)) << c.json.toStdString();
    }
    // The digest itself, pinned once.
    EXPECT_EQ(sha256Hex(cases[0].json), QStringLiteral("7ebadc2266c71a0abc8e664bde308e94aed455b51e389f7efd6db6875c2d1450"));
    // This literal is the namespace of user 42, which the next test uses directly instead of
    // hashing again.
    EXPECT_EQ(sha256Hex(cases[1].json), QStringLiteral("b57ae647686b8a5c01bc77177abb381932c39e71de29c3d8568f78fe1d282e7e"));
}

TEST_F(AccountScopeTest, KeysAndDirectoriesCarryTheNamespace)
{
    const AccountLocalScope scope(apiBase, QStringLiteral("42"));
    const QString ns = QStringLiteral("b57ae647686b8a5c01bc77177abb381932c39e71de29c3d8568f78fe1d282e7e");
    EXPECT_EQ(scope.key(QStringLiteral("pilot_search_history")), QStringLiteral("account.v1.") + ns + QStringLiteral(".pilot_search_history"));
    EXPECT_EQ(scope.keyFunction()(QStringLiteral("x")), scope.key(QStringLiteral("x")));
    EXPECT_EQ(scope.directory(QStringLiteral("/base")), QStringLiteral("/base/accounts-v1/") + ns);
}

TEST_F(AccountScopeTest, BeforeStartUpTheProductionBaseIsUsedAndWithoutAReaderTheSignedOutScope)
{
    // SetUp has already set the endpoints in use, so they are cleared first; only the production
    // set is then left for current() to fall back on.
    AppConfig::resetForTesting();
    AppConfig::Endpoints production;
    production.api = apiBase;
    AppConfig::setProductionEndpoints(production);
    EXPECT_EQ(AccountLocalScope::current().accountNamespace(),
              QStringLiteral("7ebadc2266c71a0abc8e664bde308e94aed455b51e389f7efd6db6875c2d1450"));

    FixedReader reader;
    reader.userId = JsonValue(QStringLiteral("42"));
    // current() gets no reader here and has to find the user through this lookup, which refers to
    // a local object and is valid only until the test ends.
    AccountStateReader::setRegisteredLookup([&reader]() -> const AccountStateReader * { return &reader; });
    EXPECT_EQ(AccountLocalScope::current().userId(), QStringLiteral("42"));
}

TEST_F(AccountScopeTest, StampIsTheDigestOfCounterNamespaceAndToken)
{
    FixedReader reader;
    reader.userId = JsonValue(QStringLiteral("42"));
    reader.token = QStringLiteral("tok/ü");
    const QString ns = AccountLocalScope::current(&reader).accountNamespace();
    // The token comes in already encoded as JSON, either a quoted string or the bare word null.
    // The counter is read at each call, so after advance() the same lambda gives the new
    // expectation. With a counter of 3 and no token the hashed text is [3,"<namespace>",null].
    const auto expected = [&](const char *token) {
        return sha256Hex("[" + QByteArray::number(AccountSession::counter()) + ",\"" + ns.toLatin1() + "\"," + token + "]");
    };

    const QString before = AccountSession::capture(&reader);
    EXPECT_EQ(before, expected("\"tok/ü\""));
    EXPECT_EQ(AccountSession::capture(&reader), before); // stable within a session
    reader.token.reset();
    EXPECT_EQ(AccountSession::capture(&reader), expected("null"));

    AccountSession::advance();
    reader.token = QStringLiteral("tok/ü");
    // The token is the same as in the first capture, so only the advanced counter can make the
    // stamps differ.
    EXPECT_NE(AccountSession::capture(&reader), before);
    EXPECT_EQ(AccountSession::capture(&reader), expected("\"tok/ü\""));

    // Another user has another namespace and stamp; the first user again
    // has its own back, however often the stamp was taken between.
    const QString first = AccountSession::capture(&reader);
    reader.userId = JsonValue(QStringLiteral("43"));
    EXPECT_NE(AccountLocalScope::current(&reader).accountNamespace(), ns);
    EXPECT_NE(AccountSession::capture(&reader), first);
    reader.userId = JsonValue(QStringLiteral("42"));
    EXPECT_EQ(AccountLocalScope::current(&reader).accountNamespace(), ns);
    EXPECT_EQ(AccountSession::capture(&reader), first);
}

TEST_F(AccountScopeTest, StorageReadsAndWritesUnderTheScopesKeys)
{
    QTemporaryDir dir;
    auto store = test::runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
    const AccountLocalScope scope(apiBase, QStringLiteral("42"));
    AccountLocalStorage storage(*store, scope);

    test::runTask(storage.write(QStringLiteral("pilot_search_history"), JsonArray{"btc"}));
    EXPECT_EQ(store->read<JsonArray>(scope.key(QStringLiteral("pilot_search_history"))), JsonArray{"btc"});
    EXPECT_EQ(storage.read<JsonArray>(QStringLiteral("pilot_search_history")), JsonArray{"btc"});
    const AccountLocalStorage other(*store, AccountLocalScope(apiBase, QStringLiteral("43")));
    // Both storages share one store, so the value is present under user 42's key and must still be
    // invisible to user 43.
    EXPECT_FALSE(other.read(QStringLiteral("pilot_search_history")).has_value());

    test::runTask(storage.remove(QStringLiteral("pilot_search_history")));
    // Removing must take the key itself away, not leave an empty value under it.
    EXPECT_TRUE(store->keys().isEmpty());
}

} // namespace
} // namespace tavrin
