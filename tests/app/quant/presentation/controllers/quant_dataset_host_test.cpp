/*
 * Follows the dataset host from signed out through two accounts, checking folder, repository and
 * published engine at each step, and then tests the bounded source reader separately. The account
 * comes from a globally registered reader, so a test changes the id first and calls install
 * afterwards. Between those two steps the host shows no service.
 */
#include "app/quant/presentation/controllers/quant_dataset_host.h"

#include "app/config/app_config.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/read_python_source.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/services/account/account_local_scope.h"
#include "app/services/account/account_state_reader.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>

namespace tavrin {
namespace {

// The signed-in user as the account scope reads it.
class TestUser final : public AccountStateReader {
public:
    std::optional<JsonValue> storedUserId() const override
    {
        return id ? std::optional<JsonValue>(*id) : std::nullopt;
    }
    std::optional<QString> storedAccessToken() const override { return std::nullopt; }
    std::optional<QString> id;
};

// Registers user as the process-wide account reader, so that setting its id is all a sign-in
// takes.
class QuantDatasetHostTest : public ::testing::Test {
protected:
    QuantDatasetHostTest()
    {
        AppConfig::resetForTesting();
        AppConfig::Endpoints endpoints;
        endpoints.api = QStringLiteral("https://api.tavrin.test");
        AppConfig::setEndpoints(endpoints);
        AccountStateReader::setRegisteredLookup([this] { return &user; });
    }
    ~QuantDatasetHostTest() override
    {
        // The lookup's lambda points into this fixture, so it must be gone before user is.
        AccountStateReader::setRegisteredLookup({});
        AppConfig::resetForTesting();
    }

    void signIn(const char *id)
    {
        user.id = QString::fromLatin1(id);
    }

    TestUser user;
    QTemporaryDir support;
    // Declared after support, whose path it is built from, and therefore destroyed before the
    // temporary folder is removed.
    QuantDatasetHost host{support.path()};
};

TEST_F(QuantDatasetHostTest, EachAccountGetsItsOwnRepositoryAndTheOldOneCloses)
{
    EXPECT_EQ(host.service(), nullptr);
    // Signed out, the install completes without an error and leaves the host without a service.
    test::runTask(host.install());
    EXPECT_EQ(host.service(), nullptr);

    signIn("10001");
    int notices = 0;
    const Subscription counting = host.changes().subscribe([&] { ++notices; });
    test::runTask(host.install());
    EXPECT_FALSE(host.installationPending());
    // A lower bound, so additional notices do not break the test.
    EXPECT_GE(notices, 2);
    const std::shared_ptr<QuantScreenService> first = host.service();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->datasets().rootPath(),
              QuantDatasetHost::datasetsPath(support.path(), AccountLocalScope::current()));
    // The two ends of the path are fixed and the account's part lies between them: accounts-v1
    // under the support folder in front, quant/host-v1/datasets at the back.
    EXPECT_TRUE(first->datasets().rootPath().startsWith(support.path() + QStringLiteral("/accounts-v1/")));
    EXPECT_TRUE(first->datasets().rootPath().endsWith(QStringLiteral("/quant/host-v1/datasets")));
    EXPECT_TRUE(first->runs().isEmpty());
    // The dataset folder is checked only after initialize() has been awaited on the repository.
    test::runTask(first->datasets().initialize());
    EXPECT_TRUE(QDir(first->datasets().rootPath()).exists());
    // The account's engine service is published, its runs in the same host.
    const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(QDir(QuantDatasetHost::hostPath(support.path(), AccountLocalScope::current()) + QStringLiteral("/engine-runs"))
                    .exists());

    // The same account keeps its service.
    test::runTask(host.install());
    EXPECT_EQ(host.service(), first);

    // Another account: not current until installed, then a new repository.
    signIn("10002");
    // The id has changed but no install has run, so the host must hide the service of 10001 on its
    // own.
    EXPECT_EQ(host.service(), nullptr);
    test::runTask(host.install());
    const std::shared_ptr<QuantScreenService> second = host.service();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The test still holds the first service, which lets it check that the replaced one was really
    // closed and not merely dropped.
    EXPECT_TRUE(first->isShutDown());
    EXPECT_TRUE(first->datasets().closing());
    EXPECT_NE(second->datasets().rootPath(), first->datasets().rootPath());
    // The old account's engine service is shut down and another published.
    EXPECT_TRUE(engine->closing());
    ASSERT_NE(ZivApplicationBinding::service(), nullptr);
    EXPECT_NE(ZivApplicationBinding::service(), engine);
    // The binding is static and outlives the fixture, so the engine of 10002 is taken down here,
    // before the folder with its runs disappears.
    test::runTask(ZivApplicationBinding::reset());
}

TEST(ReadPythonSourceTest, ReadsAtMostOneMebibyteOfStrictUtf8)
{
    QTemporaryDir folder;
    // The bytes e6 97 a5 are the UTF-8 form of one character, so three bytes in the file become a
    // single one in the string.
    EXPECT_EQ(test::runTask(readPythonSource(test::writeFile(folder, QStringLiteral("a.json"), "{\"a\": \"\xe6\x97\xa5\"}"))),
              QStringLiteral("{\"a\": \"日\"}"));
    // Exactly 1024 * 1024 bytes is still accepted. The content is ASCII, so the string has as many
    // characters as the file has bytes.
    EXPECT_EQ(test::runTask(readPythonSource(test::writeFile(folder, QStringLiteral("full.json"), QByteArray(1048576, 'x'))))
                  .size(),
              1048576);
    // Turns the outcome into text, "ok" or the exception's own, and overwrites the same file on
    // each call.
    const auto failure = [&](const QByteArray &bytes) -> QString {
        try {
            test::runTask(readPythonSource(test::writeFile(folder, QStringLiteral("bad.json"), bytes)));
            return QStringLiteral("ok");
        } catch (const TavrinException &error) {
            return error.toString();
        }
    };
    // One byte over the limit is enough to be refused.
    EXPECT_TRUE(failure(QByteArray(1048577, 'x')).contains(QStringLiteral("源码超过 1 MiB")));
    // The byte 0xff cannot occur in UTF-8, so decoding must fail and not substitute a replacement
    // character.
    EXPECT_TRUE(failure("\xff\xfe").startsWith(QStringLiteral("FormatException: ")));
    // A file that does not exist ends in the same exception family as bad content.
    EXPECT_THROW(test::runTask(readPythonSource(folder.filePath(QStringLiteral("none.json")))), TavrinException);
}

} // namespace
} // namespace tavrin
