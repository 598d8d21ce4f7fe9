/*
 * Checks how a bundled Python environment is identified, probed and verified. The binding id is
 * tested as a pure digest of the description. The probe is tested mostly with small shell scripts
 * in place of the interpreter, which give wrong answers, too much output or none, and also with
 * the system's Python. Verification builds on the probe and adds digests of the interpreter and
 * the SDK files. The probe tests run on a virtual clock, so the timeout needs no real waiting,
 * while the child processes are real.
 */
#include "app/quant/adapters/service/quant_bundled_environment.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Runs the task to its end and gives the text of its TavrinException, or "passed". An exception of
// another type is not caught and fails the test.
std::string failureOf(QCoro::Task<void> task)
{
    try {
        test::runTask(std::move(task));
    } catch (const TavrinException &error) {
        return error.toString().toStdString();
    }
    return "passed";
}

// Gives the version in the form "Python 3.x.y", which is how the environment record states it. If
// Python cannot be started, the text is empty.
QString systemPythonVersion()
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, u"import sys;print('Python '+sys.version.split()[0])"_s});
    python.waitForFinished();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// Holds the ten members that make up the identity. The path of the interpreter is not among them.
JsonObject description()
{
    return JsonObject{{u"platform"_s, u"linux-x86_64"_s},
                      {u"python_version"_s, u"Python 3.11.2"_s},
                      {u"runtime_archive_sha256"_s, u"a"_s},
                      {u"sdk_commit"_s, QString(40, u'0')},
                      {u"sdk_source_sha256"_s, u"b"_s},
                      {u"worker_sha256"_s, u"c"_s},
                      {u"strategy_api_major"_s, 1},
                      {u"protocol_major"_s, 1},
                      {u"adapter"_s, u"posix"_s},
                      {u"contracts"_s, u"d"_s}};
}

TEST(QuantBundledEnvironmentTest, BindingIdDigestsTheTenIdentityMembersOnly)
{
    const QString id = QuantBundledEnvironment::bindingId(description());
    EXPECT_EQ(id, u"bundle:"_s + quantDigest(description()));

    // The same members go in in reverse order, together with a path that is no part of the
    // identity. The id must not change, so the same bundle keeps its id wherever it is installed.
    JsonObject reordered;
    const QStringList keys = description().keys();
    for (auto key = keys.crbegin(); key != keys.crend(); ++key)
        reordered.insert(*key, description().value(*key));
    reordered.insert(u"python"_s, u"/elsewhere/python3"_s);
    EXPECT_EQ(QuantBundledEnvironment::bindingId(reordered), id);

    // A missing member and a null one give the same id, but not the id of the full description.
    JsonObject missing = description();
    missing.remove(u"adapter");
    JsonObject nulled = description();
    nulled.insert(u"adapter"_s, nullptr);
    EXPECT_EQ(QuantBundledEnvironment::bindingId(missing), QuantBundledEnvironment::bindingId(nulled));
    EXPECT_NE(QuantBundledEnvironment::bindingId(missing), id);
}

class QuantEnvironmentProbeTest : public ::testing::Test {
protected:
    // A stand-in interpreter: a shell script that ignores its arguments.
    QString standIn(const QByteArray &body)
    {
        // The counter gives each script a path of its own: python-1, python-2 and so on.
        const QString path = folder_.filePath(u"python-%1"_s.arg(++scripts_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        // Closing writes out what is buffered, so the probe runs the whole script.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    static JsonObject environment(const QString &python, const QString &version)
    {
        return JsonObject{{u"kind"_s, u"bundled"_s}, {u"python"_s, python}, {u"python_version"_s, version}};
    }

    QTemporaryDir folder_;
    int scripts_ = 0;
    // Declared before the override that refers to it, so that the override is undone while the
    // clock still exists.
    VirtualClock clock_;
    Clock::Override useClock_{clock_};
};

TEST_F(QuantEnvironmentProbeTest, AnswersDecideThePassAndStandardErrorExplainsAFailure)
{
    const QByteArray good = R"(echo '{"version":"Python 3.11.2","decimal":"0.3","ssl":true,"sqlite":1}')";
    const QString refused = u"Bad state: 内置 Python 健康检查失败："_s;
    // The failure is the whole expected text, or "passed" for an answer that is accepted.
    struct Case {
        const char *name;
        QByteArray body;
        QString failure;
    };
    // A refusal is the fixed prefix followed by what the child wrote to standard error, so a
    // silent child gives the prefix alone. The list is the exception: it is valid JSON of the
    // wrong shape and raises a FormatException. The case with exit code 3 shows that a good answer
    // does not make up for a failed exit.
    const Case cases[] = {
        {"a full answer passes", good, u"passed"_s},
        {"another version", R"(echo '{"version":"Python 3.9.0","decimal":"0.3","ssl":true,"sqlite":1}'; echo why >&2)",
         refused + u"why\n"_s},
        {"binary floating point", R"(echo '{"version":"Python 3.11.2","decimal":"0.30000000000000004","ssl":true,"sqlite":1}')",
         refused},
        {"no ssl", R"(echo '{"version":"Python 3.11.2","decimal":"0.3","ssl":false,"sqlite":1}')", refused},
        {"sqlite as text", R"(echo '{"version":"Python 3.11.2","decimal":"0.3","ssl":true,"sqlite":"1"}')", refused},
        {"a non-zero exit ignores the answer", good + "; echo broken >&2; exit 3", refused + u"broken\n"_s},
        {"an answer that is a list", "echo '[1]'", u"FormatException: The probe's answer is not a JSON object"_s},
        {"the child's whole environment is PATH", R"(tr '\0' '\n' < /proc/$$/environ >&2; exit 1)",
         refused + u"PATH=/usr/bin:/bin\n"_s},
        {"invalid UTF-8 on standard error is replaced", R"(printf '\377x' >&2; exit 1)", refused + u"\uFFFDx"_s},
    };
    for (const Case &c : cases) {
        const QString python = standIn(c.body);
        EXPECT_EQ(failureOf(QuantBundledEnvironment::probe(environment(python, u"Python 3.11.2"_s))),
                  c.failure.toStdString())
            << c.name;
    }
}

TEST_F(QuantEnvironmentProbeTest, DebiansPythonPassesWithItsOwnVersionOnly)
{
    const QString version = systemPythonVersion();
    ASSERT_TRUE(version.startsWith(u"Python 3."_s)) << version.toStdString();
    EXPECT_EQ(failureOf(QuantBundledEnvironment::probe(environment(u"/usr/bin/python3"_s, version))), "passed");
    // A wrong version and an interpreter that does not exist end in the same message, with nothing
    // after the prefix, as neither leaves any text on standard error.
    EXPECT_EQ(failureOf(QuantBundledEnvironment::probe(environment(u"/usr/bin/python3"_s, u"Python 0.0.1"_s))),
              "Bad state: 内置 Python 健康检查失败：");
    EXPECT_EQ(failureOf(QuantBundledEnvironment::probe(environment(folder_.filePath(u"absent"_s), version))),
              "Bad state: 内置 Python 健康检查失败：");
}

TEST_F(QuantEnvironmentProbeTest, OutputPastTheBudgetKillsTheChildAndKeepsWhatFitted)
{
    // 70,000 bytes on standard error, then the answer the child never gets
    // to give.
    const QString python = standIn("head -c 70000 /dev/zero | tr '\\0' e >&2\n"
                                   "echo '{\"version\":\"Python 3.11.2\",\"decimal\":\"0.3\",\"ssl\":true,\"sqlite\":1}'");
    const std::string failure = failureOf(QuantBundledEnvironment::probe(environment(python, u"Python 3.11.2"_s)));
    const std::string prefix = "Bad state: 内置 Python 健康检查失败：";
    ASSERT_EQ(failure.substr(0, prefix.size()), prefix);
    // The child writes 70,000 bytes, 4,464 more than the 65,536 allowed. What is kept must fit the
    // limit and consist of the child's "e" alone, with no part of the answer or of a message about
    // the limit.
    const std::string kept = failure.substr(prefix.size());
    EXPECT_LE(kept.size(), 65536u);
    EXPECT_EQ(kept.find_first_not_of('e'), std::string::npos);
}

TEST_F(QuantEnvironmentProbeTest, AHangIsKilledAfterFifteenSecondsAndLeavesNoZombie)
{
    const QString pidFile = folder_.filePath(u"pid"_s);
    // The pid is written to a temporary file and then renamed, so the file is complete once it
    // appears. With exec, sleep takes over the shell's pid, so the recorded pid is that of the
    // process that hangs.
    const QString python = standIn("echo $$ > " + pidFile.toUtf8() + ".tmp; mv " + pidFile.toUtf8() + ".tmp "
                                   + pidFile.toUtf8() + "; exec sleep 600");
    // The task starts its work when it is called, so the child is already running while the test
    // holds the task without awaiting it.
    QCoro::Task<void> probe = QuantBundledEnvironment::probe(environment(python, u"Python 3.11.2"_s));
    ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(pidFile); }));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = file.readAll().trimmed().toInt();
    ASSERT_GT(pid, 1);

    // At 14,999 ms the probe is still pending and the child alive; signal 0 only asks whether it
    // exists. One more millisecond makes the full 15 seconds.
    clock_.advanceBy(14999ms);
    EXPECT_FALSE(probe.isReady());
    EXPECT_EQ(::kill(pid, 0), 0);
    clock_.advanceBy(1ms);
    EXPECT_EQ(failureOf(std::move(probe)), "TimeoutException: Python environment probe timed out");
    // Reaped, not merely dead: a zombie would still answer.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// Uses the real interpreter and an SDK folder with a single file, so that both digests can be
// worked out here independently.
TEST_F(QuantEnvironmentProbeTest, VerificationProbesThenRecordsTheInterpreterAndSdkDigests)
{
    QDir(folder_.path()).mkpath(u"sdk/pkg"_s);
    QFile module(folder_.filePath(u"sdk/pkg/__init__.py"_s));
    ASSERT_TRUE(module.open(QIODevice::WriteOnly));
    module.write("x = 1\n");
    module.close();
    JsonObject record = environment(u"/usr/bin/python3"_s, systemPythonVersion());
    record.insert(u"sdk_root"_s, folder_.filePath(u"sdk"_s));

    QuantProbedEnvironments environments;
    const JsonObject verified = test::runTask(environments.verify(record));
    // /usr/bin/python3 is often a symbolic link. The digest is compared with that of the file it
    // leads to, while the record must keep the path as it was given.
    QFile python(QFileInfo(u"/usr/bin/python3"_s).canonicalFilePath());
    ASSERT_TRUE(python.open(QIODevice::ReadOnly));
    EXPECT_EQ(verified.value(u"python_sha256"), JsonValue(quantSha256(python.readAll())));
    // The files are listed by their path relative to the SDK root, each with the digest of its
    // content.
    EXPECT_EQ(verified.value(u"sdk_files"), JsonValue(JsonObject{{u"pkg/__init__.py"_s, quantSha256("x = 1\n")}}));
    EXPECT_EQ(verified.value(u"python"), JsonValue("/usr/bin/python3"));

    // The folder was never created. It is reported in the same way as an SDK folder without files.
    JsonObject empty = record;
    empty.insert(u"sdk_root"_s, folder_.filePath(u"nothing"_s));
    // verify returns a value and failureOf takes a task without one, so a small coroutine awaits
    // it and drops the result. The record is passed as a parameter, not captured, because a
    // coroutine keeps its parameters but not the captures of a temporary lambda.
    EXPECT_EQ(failureOf([](QuantProbedEnvironments &operations, JsonObject given) -> QCoro::Task<void> {
                  co_await operations.verify(std::move(given));
              }(environments, empty)),
              "Bad state: 内置 Python 环境不完整：SDK 目录为空");
    // The SDK folder is in order here, so the failure comes from the probe, which refuses the
    // version.
    JsonObject wrong = record;
    wrong.insert(u"python_version"_s, u"Python 0.0.1"_s);
    EXPECT_EQ(failureOf([](QuantProbedEnvironments &operations, JsonObject given) -> QCoro::Task<void> {
                  co_await operations.verify(std::move(given));
              }(environments, wrong)),
              "Bad state: 内置 Python 健康检查失败：");
}

} // namespace
} // namespace tavrin
