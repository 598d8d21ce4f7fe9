/*
 * Checks what inspect() reports about a Python runtime installed under a temporary support
 * directory. The fixture installs the bundle before each of its tests and keeps the parsed
 * description. Tests then write back changed copies of that description, or point it at a shell
 * script posing as the interpreter, and compare the resulting status and message. The timeout test
 * moves a virtual clock instead of waiting, and the final test, which needs no installed runtime,
 * covers the environment variables behind the development override.
 */
#include "app/modules/home/workbench/runtime/quant_runtime_manager.h"

#include "app/modules/home/workbench/runtime/quant_runtime_installer.h"
#include "app/modules/home/workbench/strategy/checker/strategy_source_runner.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// One message covers several causes below: an answer of the wrong shape, a non-zero exit, a
// timeout, and an SDK version that differs from the description's.
const QString sdkMessage = u"SDK 导入或版本校验失败，需要重新准备运行环境。"_s;

class QuantRuntimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs against
        // a half-installed runtime.
        ASSERT_TRUE(test::runTask(QuantRuntimeInstaller::ensureInstalled(
            support_.path(), test::buildPath(u"bundle/Resources/quant_runtime"_s))));
        QFile file(descriptionPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Tests change copies of this object, so a single altered key is judged against otherwise
        // valid contents.
        installed_ = Json::parse(QByteArrayView(file.readAll())).asObject();
    }

    QString runtime() const { return support_.filePath(u"QuantRuntime"_s); }
    QString descriptionPath() const { return runtime() + u"/active.json"_s; }

    // Replaces the whole description. The file closes when the helper returns, so the bytes are
    // written out before the next inspect() opens it. A failed assertion leaves just this helper,
    // not the calling test.
    void writeDescription(const QByteArray &bytes) const
    {
        QFile file(descriptionPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    void writeScript(const QString &relative, const QByteArray &text) const
    {
        QFile file(runtime() + u'/' + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // The probe starts this file as a program, so it needs the execute bit; the owner's write
        // bit lets a later case overwrite the same script.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Builds a new manager per call, so nothing a manager might hold carries over from one
    // description to the next.
    QuantRuntimeStatus inspect() const
    {
        return test::runTask(QuantRuntimeManager(std::nullopt, support_.path()).inspect());
    }

    QTemporaryDir support_;
    JsonObject installed_;
};

TEST_F(QuantRuntimeManagerTest, TheInstalledRuntimeIsReadyAndImportsTheSdkInIsolation)
{
    const QuantRuntimeStatus status = inspect();
    ASSERT_TRUE(status.ready) << status.message.value_or(QString()).toStdString();
    EXPECT_EQ(status.pythonPath, runtime() + u"/env/bin/python3"_s);
    EXPECT_EQ(status.sdkVersion, u"1.0.0"_s);
    EXPECT_EQ(status.implementation, u"CPython"_s);
    EXPECT_TRUE(status.pythonVersion.value_or(QString()).startsWith(u"3."));
    EXPECT_FALSE(status.development);
    EXPECT_FALSE(status.message);
    // The description is the last thing written and stays as it is when the
    // bundle's binding has not changed.
    EXPECT_TRUE(installed_.value(u"bundle_binding").toString().startsWith(u"bundle:"));
    const QDateTime written = QFileInfo(descriptionPath()).lastModified();
    EXPECT_TRUE(test::runTask(
        QuantRuntimeInstaller::ensureInstalled(support_.path(), test::buildPath(u"bundle/Resources/quant_runtime"_s))));
    // A second QFileInfo is needed because one object caches the file's details; reusing the first
    // could compare the old time with itself.
    EXPECT_EQ(QFileInfo(descriptionPath()).lastModified(), written);
}

// The checker's isolated interpreter (no site, no environment) still
// finds our SDK: a new draft's files run.
TEST_F(QuantRuntimeManagerTest, TheCheckerRunsANewDraftOnTheInstalledRuntime)
{
    const QuantRuntimeStatus status = inspect();
    ASSERT_TRUE(status.pythonPath);
    StrategySourceRunner runner;
    const StrategySourceResult result =
        test::runTask(runner.check(StrategyCodeProject::sampleWorkspace(), {}, true, status.pythonPath));
    EXPECT_TRUE(result.passed()) << Json::compact(result.answer()).toStdString();
    EXPECT_EQ(result.answer().value(u"bars").asNumber().toInt64(), 240);
}

// Damages one key at a time, so the message can be traced to that key; the last three cases
// replace the whole content with something that isn't a readable JSON object.
TEST_F(QuantRuntimeManagerTest, EachDamageGivesItsMessage)
{
    const auto with = [&](const QString &key, JsonValue value) {
        JsonObject changed = installed_;
        changed.insert(key, std::move(value));
        return Json::compact(changed);
    };
    const auto without = [&](const QString &key) {
        JsonObject changed = installed_;
        changed.remove(key);
        return Json::compact(changed);
    };
    const QString version = u"本机运行环境清单版本不兼容或尚未通过验证。"_s;
    const QString fields = u"本机运行环境清单缺少必要字段。"_s;
    const QString paths = u"本机运行环境路径无效。"_s;
    const QString files = u"本机运行环境文件不完整，需要修复或重新安装。"_s;
    const QString unreadable = u"无法读取本机运行环境清单。"_s;
    struct Case {
        const char *name;
        QByteArray description;
        QString message;  // empty: ready
    };
    // The schema number is compared by value: 1.0 passes, while the text "1" does not. A badly
    // formed path gets the path message, not the one for missing files: "env/../../python3" climbs
    // from env to the runtime directory and then out of it. "active.json" does exist, but it is no
    // directory, so as an environment it counts as incomplete files.
    const std::vector<Case> cases = {
        {"schema 2", with(u"schema_version"_s, 2), version},
        {"schema 1.0 written as a real", with(u"schema_version"_s, *JsonNumber::fromText(QStringView(u"1.0"))), {}},
        {"schema as text", with(u"schema_version"_s, "1"), version},
        {"another protocol", with(u"protocol_version"_s, "1.1"), version},
        {"not verified", with(u"verified"_s, false), version},
        {"no interpreter path", without(u"python_relative_path"_s), fields},
        {"empty SDK version", with(u"sdk_version"_s, ""), fields},
        {"environment path not text", with(u"environment_relative_path"_s, 5), fields},
        {"climbing path", with(u"python_relative_path"_s, "env/../../python3"), paths},
        {"backslash path", with(u"python_relative_path"_s, "env\\bin\\python3"), paths},
        {"drive letter path", with(u"python_relative_path"_s, "C:\\Python\\python.exe"), paths},
        {"rooted path", with(u"environment_relative_path"_s, "/usr"), paths},
        {"interpreter missing", with(u"python_relative_path"_s, "env/bin/python9"), files},
        {"environment missing", with(u"environment_relative_path"_s, "venv"), files},
        {"environment is a file", with(u"environment_relative_path"_s, "active.json"), files},
        {"candidate version against the release", with(u"sdk_version"_s, "1.0.0rc1"), sdkMessage},
        {"not JSON", "{\"schema_version\": 1,", unreadable},
        {"an array", "[1]", unreadable},
        {"invalid UTF-8", "{\"sdk_version\": \"\xff\"}", unreadable},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        writeDescription(item.description);
        const QuantRuntimeStatus status = inspect();
        EXPECT_EQ(status.ready, item.message.isEmpty());
        EXPECT_EQ(status.message.value_or(QString()), item.message);
        // A runtime that isn't ready hands out no partial details, such as a path that a caller
        // might go on to start; one set field fails the check.
        if (!status.ready) {
            EXPECT_FALSE(status.pythonPath || status.sdkVersion || status.pythonVersion || status.implementation);
        }
    }
    // A missing description has its own message, apart from one that exists but can't be read.
    ASSERT_TRUE(QFile::remove(descriptionPath()));
    EXPECT_EQ(inspect().message, u"Python 运行环境未就绪：尚无应用私有的已验证 Runtime。"_s);
}

TEST_F(QuantRuntimeManagerTest, ProbesThatSayTooMuchOrNothingFail)
{
    struct Case {
        const char *name;
        QByteArray script;
    };
    // The first script does print a complete JSON answer, but on its second line: the output is
    // judged as a whole. The last prints its answer and still fails, because the exit code counts
    // too.
    const std::vector<Case> cases = {
        {"extra line before the answer",
         "#!/bin/sh\necho hello\necho '{\"version\":\"1.0.0\",\"python_version\":\"3\",\"python_implementation\":\"C\"}'\n"},
        {"a number where text belongs",
         "#!/bin/sh\necho '{\"version\":1,\"python_version\":\"3\",\"python_implementation\":\"C\"}'\n"},
        {"a non-zero exit", "#!/bin/sh\necho '{\"version\":\"1.0.0\",\"python_version\":\"3\",\"python_implementation\":\"C\"}'\nexit 1\n"},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        writeScript(u"env/fake-python"_s, item.script);
        JsonObject changed = installed_;
        changed.insert(u"python_relative_path"_s, "env/fake-python");
        writeDescription(Json::compact(changed));
        EXPECT_EQ(inspect().message, sdkMessage);
    }
    // A path of forward-slash segments inside the runtime is taken as it is.
    writeScript(u"env/fake-python"_s,
                "#!/bin/sh\necho '  {\"version\":\"1.0.0\",\"python_version\":\"3.0\",\"python_implementation\":\"Fake\"}  '\n");
    // The description from the last loop round still names this script, so just the script had to
    // change. Blanks around the JSON are allowed, and "Fake" in the status shows that this script
    // was the program asked.
    EXPECT_EQ(inspect().implementation, u"Fake"_s);
}

TEST_F(QuantRuntimeManagerTest, HangingProbeIsGivenUpAfterTenSecondsOnTheClock)
{
    // With exec, sleep takes over the shell's own process, so ending that process leaves no
    // sleeping child behind.
    writeScript(u"env/hanging-python"_s, "#!/bin/sh\nexec sleep 600\n");
    JsonObject changed = installed_;
    changed.insert(u"python_relative_path"_s, "env/hanging-python");
    writeDescription(Json::compact(changed));

    VirtualClock clock;
    // The override must be in place before inspect() starts, or the probe's limit would run on
    // real time.
    Clock::Override useClock(clock);
    std::optional<QuantRuntimeStatus> status;
    // The manager and the output pointer are parameters because a coroutine keeps its parameters
    // in its own frame; captures would vanish with this temporary lambda at the first suspension.
    auto task = [](QuantRuntimeManager manager, std::optional<QuantRuntimeStatus> *out) -> QCoro::Task<void> {
        *out = co_await manager.inspect();
    }(QuantRuntimeManager(std::nullopt, support_.path()), &status);
    // Advancing the clock before the probe has set its timer would not count towards the limit.
    ASSERT_TRUE(test::waitUntil([&] { return clock.pendingTimers() > 0; }));
    // Stops one millisecond short of the limit, where there must be no result yet; the next
    // millisecond reaches it exactly.
    clock.advanceBy(std::chrono::milliseconds(QuantRuntimeManager::probeLimitMs) - 1ms);
    EXPECT_FALSE(status);
    clock.advanceBy(1ms);
    // The timer firing is not the end: the coroutine may still need turns of the event loop to
    // store its status.
    ASSERT_TRUE(test::waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(status->message, sdkMessage);
}

TEST(RuntimeDevelopmentOverride, NeedsBothVariablesWhateverTheirValues)
{
    // Starts from a known state, since the shell running the tests may have set either variable.
    qunsetenv("TAVRIN_TRADER_QUANT_DEV_PYTHON");
    qunsetenv("TAVRIN_TRADER_QUANT_DEV_SDK_SOURCE");
    EXPECT_FALSE(RuntimeDevelopmentOverride::fromEnvironment());
    qputenv("TAVRIN_TRADER_QUANT_DEV_PYTHON", "");
    EXPECT_FALSE(RuntimeDevelopmentOverride::fromEnvironment());
    // Both variables now exist with empty values, and that is enough: presence decides, not
    // content.
    qputenv("TAVRIN_TRADER_QUANT_DEV_SDK_SOURCE", "");
    EXPECT_TRUE(RuntimeDevelopmentOverride::fromEnvironment());
    // The environment belongs to the whole process, so later tests would otherwise see the
    // override.
    qunsetenv("TAVRIN_TRADER_QUANT_DEV_PYTHON");
    qunsetenv("TAVRIN_TRADER_QUANT_DEV_SDK_SOURCE");
}

} // namespace
} // namespace tavrin
