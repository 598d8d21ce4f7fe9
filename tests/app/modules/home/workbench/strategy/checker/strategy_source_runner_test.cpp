/*
 * Runs StrategySourceRunner against a real Python interpreter and checks what becomes of a
 * strategy's source text. A check ends either in a StrategySourceResult, which may itself report a
 * failed strategy, or in an exception when the child process, its output or the request is at
 * fault. The follow coroutine turns both endings into a shared Outcome that the tests can poll.
 * The exit limit counts on a virtual clock, while waiting for the child takes real time. The last
 * test leaves the runner's process handling out and feeds the checker script directly.
 */
#include "app/modules/home/workbench/strategy/checker/strategy_source_runner.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString python = u"/usr/bin/python3"_s;

// A check under way and how it ended.
struct Outcome {
    // Empty until the check ends, and still empty after an exception; done tells the two apart.
    std::optional<StrategySourceResult> result;
    QString failure;
    QString kind;
    bool done = false;
};

// Files, params and the interpreter are taken by value, so they live in the coroutine frame across
// the suspension. The runner is only a reference and must outlive the task, while the shared
// outcome survives whichever of the coroutine and the test finishes last.
QCoro::Task<void> follow(StrategySourceRunner &runner, JsonObject files, JsonObject params, bool run,
                         std::optional<QString> interpreter, std::shared_ptr<Outcome> outcome)
{
    try {
        auto checking = runner.check(std::move(files), std::move(params), run, std::move(interpreter));
        outcome->result = co_await std::move(checking);
    } catch (const TimeoutException &error) {
        outcome->kind = u"timeout"_s;
        outcome->failure = error.message();
    } catch (const FormatException &error) {
        outcome->kind = u"format"_s;
        outcome->failure = error.message();
    } catch (const TavrinException &error) {
        // Handlers are tried from top to bottom, so state covers whichever TavrinException the two
        // above did not take.
        outcome->kind = u"state"_s;
        outcome->failure = error.message();
    }
    // Set last, so a test that sees done can read the other fields. An exception of another type
    // would skip this line, and the wait for it would time out.
    outcome->done = true;
}

class StrategySourceRunnerTest : public ::testing::Test {
protected:
    std::shared_ptr<Outcome> start(JsonObject files, bool run, JsonObject params = {})
    {
        auto outcome = std::make_shared<Outcome>();
        tasks_.push_back(follow(runner_, std::move(files), std::move(params), run, python, outcome));
        return outcome;
    }

    std::shared_ptr<Outcome> finish(JsonObject files, bool run, JsonObject params = {})
    {
        auto outcome = start(std::move(files), run, std::move(params));
        // An EXPECT is used because a fatal ASSERT needs a function returning void. After a
        // timeout the outcome therefore still goes back to the caller, without a result.
        EXPECT_TRUE(test::waitUntil([&] { return outcome->done; }, 60000));
        EXPECT_FALSE(runner_.isRunning());
        return outcome;
    }

    // The child is past its start and its exit limit is counting.
    void untilChildWaits()
    {
        // Virtual time that passes before the limit is armed would not count towards it, hence the
        // wait for a pending timer. A failed ASSERT leaves only this helper, so the calling test
        // goes on.
        ASSERT_TRUE(test::waitUntil([&] { return runner_.isRunning() && clock_.pendingTimers() > 0; }, 30000));
    }

    // Members are destroyed in reverse order: the tasks go first, then the runner they refer to,
    // then the override and last the clock. Moving tasks_ above runner_ would turn that round.
    VirtualClock clock_;
    Clock::Override useClock_{clock_};
    StrategySourceRunner runner_;
    std::vector<QCoro::Task<void>> tasks_;
};

QString strategyReturning(const QString &onBar)
{
    return u"class Strategy:\n    def __init__(self, params):\n        self.params = params\n"
           "    def on_bar(self, bar):\n"_s
           + onBar;
}

TEST_F(StrategySourceRunnerTest, AnswersOfTheChildForSourcesAndRuns)
{
    struct Case {
        const char *name;
        JsonObject files;
        bool run;
        JsonObject params;
        std::function<void(const StrategySourceResult &)> expect;
    };
    const QString crossing = strategyReturning(
        u"        return {\"side\": \"buy\", \"n\": self.params[\"n\"]} if bar[\"index\"] in (3, 200) else None\n"_s);
    const std::vector<Case> cases = {
        {"syntax error skips the run and ignores other files",
         {{u"strategy.py"_s, "def broken(:\n"}, {u"notes.txt"_s, "def (((("}},
         true,
         {},
         [](const StrategySourceResult &result) {
             EXPECT_FALSE(result.passed());
             ASSERT_EQ(result.issues().size(), 1);
             const JsonObject issue = result.issues().first();
             EXPECT_EQ(issue.value(u"path").toString(), u"strategy.py");
             EXPECT_EQ(issue.value(u"line").asNumber().toInt64(), 1);
             // Columns count from 1: in def broken(: the bracket is character 11 and the offending
             // colon character 12.
             EXPECT_EQ(issue.value(u"column").asNumber().toInt64(), 12);
             EXPECT_FALSE(result.answer().contains(u"bars"));
             // notes.txt is counted among the files but its text is not parsed as Python, or it
             // would have added a second issue.
             EXPECT_EQ(result.answer().value(u"files").asNumber().toInt64(), 2);
         }},
        {"syntax check passes without running",
         {{u"strategy.py"_s, strategyReturning(u"        raise SystemExit(9)\n"_s)}},
         false,
         {},
         [](const StrategySourceResult &result) {
             EXPECT_TRUE(result.passed());
             EXPECT_TRUE(result.issues().isEmpty());
             EXPECT_FALSE(result.answer().contains(u"output"));
             EXPECT_TRUE(result.answer().value(u"python").toString().startsWith(u"3."));
         }},
        {"what only the compiler refuses passes, as the parser alone takes it",
         {{u"strategy.py"_s, "return 1\nbreak\nnonlocal y\n"}},
         false,
         {},
         [](const StrategySourceResult &result) {
             // A return outside a function, a break outside a loop and a nonlocal at module level
             // all fit Python's grammar; CPython rejects them only in a later compile stage.
             EXPECT_TRUE(result.passed());
             EXPECT_TRUE(result.issues().isEmpty());
         }},
        {"thousands of the compiler's warnings flood no output",
         {{u"strategy.py"_s, u"x = 1\n"_s + u"if x is 1:\n    pass\n"_s.repeated(3000)}},
         false,
         {},
         [](const StrategySourceResult &result) {
             EXPECT_TRUE(result.passed());
             EXPECT_TRUE(result.issues().isEmpty());
         }},
        {"a parse error after what only the compiler refuses is the one reported",
         {{u"strategy.py"_s, "return 1\nx = (1,\n"}},
         false,
         {},
         [](const StrategySourceResult &result) {
             EXPECT_FALSE(result.passed());
             ASSERT_EQ(result.issues().size(), 1);
             EXPECT_EQ(result.issues().first().value(u"line").asNumber().toInt64(), 2);
             EXPECT_EQ(result.issues().first().value(u"message").toString(), u"'(' was never closed");
         }},
        {"sample run keeps the signals and the output",
         {{u"strategy.py"_s, u"import helper\n"_s + crossing}, {u"helper.py"_s, "print('载入')\n"}},
         true,
         {{u"n"_s, 7}},
         [](const StrategySourceResult &result) {
             EXPECT_TRUE(result.passed());
             EXPECT_EQ(result.answer().value(u"bars").asNumber().toInt64(), 240);
             EXPECT_EQ(Json::compact(result.answer().value(u"signals")),
                       R"([{"bar":3,"value":{"side":"buy","n":7}},{"bar":200,"value":{"side":"buy","n":7}}])");
             // The helper prints while it is imported, which happens once, so the text appears
             // once and not for each of the 240 bars.
             EXPECT_EQ(result.answer().value(u"output").toString(), u"载入\n");
         }},
        {"None on every bar gives no signals",
         {{u"strategy.py"_s, strategyReturning(u"        return None\n"_s)}},
         true,
         {},
         [](const StrategySourceResult &result) {
             EXPECT_TRUE(result.passed());
             EXPECT_TRUE(result.answer().value(u"signals").toArray().isEmpty());
             EXPECT_EQ(result.answer().value(u"bars").asNumber().toInt64(), 240);
         }},
        {"strategy failure points at its innermost frame",
         {{u"strategy.py"_s, strategyReturning(u"        x = 1\n        raise KeyError('gone' * 400)\n"_s)}},
         true,
         {},
         [](const StrategySourceResult &result) {
             EXPECT_FALSE(result.passed());
             const QString error = result.answer().value(u"error").toString();
             EXPECT_TRUE(error.startsWith(u"KeyError: 'gonegone"));
             // The word gone repeated 400 times is 1600 characters, 1602 with the quotes of its
             // repr. The error keeps the 10 characters of the prefix and the first 1000 of the
             // message, 1010 in all.
             EXPECT_EQ(error.size(), QStringLiteral("KeyError: ").size() + 1000);
             ASSERT_EQ(result.issues().size(), 1);
             EXPECT_EQ(result.issues().first().value(u"path").toString(), u"strategy.py");
             EXPECT_EQ(result.issues().first().value(u"line").asNumber().toInt64(), 6);
         }},
        {"more than 16000 characters of strategy output",
         {{u"strategy.py"_s, strategyReturning(u"        print('x' * 16001)\n"_s)}},
         true,
         {},
         [](const StrategySourceResult &result) {
             // One print of 16001 characters already passes the limit on the first bar. The script
             // reports this as an ordinary error in its answer, unlike the floods on raw
             // descriptors in the next test.
             EXPECT_FALSE(result.passed());
             EXPECT_EQ(result.answer().value(u"error").toString(),
                       u"RuntimeError: Strategy output exceeded 16000 characters");
         }},
        {"a signal that is not JSON fails the run",
         {{u"strategy.py"_s, strategyReturning(u"        return object()\n"_s)}},
         true,
         {},
         [](const StrategySourceResult &result) {
             EXPECT_FALSE(result.passed());
             EXPECT_TRUE(result.answer().value(u"error").toString().startsWith(u"TypeError: "));
         }},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        const auto outcome = finish(item.files, item.run, item.params);
        ASSERT_TRUE(outcome->result) << outcome->failure.toStdString();
        item.expect(*outcome->result);
    }
}

TEST_F(StrategySourceRunnerTest, FailuresOfTheChildEndTheCheck)
{
    // These sources do their work at import time and write with os.write, past Python's own
    // sys.stdout. In the four that call os._exit the interpreter ends on the spot, before the
    // checker script can print its answer, so the runner has only those raw bytes to judge. Those
    // ending with code 0 get as far as decoding: two of the three bytes of 中 are an unfinished
    // sequence, and a JSON array is valid text but no object.
    struct Case {
        const char *name;
        QString strategy;
        QString kind;
        QString failure;
    };
    const std::vector<Case> cases = {
        {"a flood on descriptor 1", u"import os\nwhile True:\n    os.write(1, b'x' * 65536)\n"_s, u"state"_s,
         u"输出超过限制，任务已停止"_s},
        {"a flood on descriptor 2", u"import os\nwhile True:\n    os.write(2, b'y' * 4096)\n"_s, u"state"_s,
         u"输出超过限制，任务已停止"_s},
        {"a long standard error and a non-zero exit", u"import os\nos.write(2, b'e' * 5000)\nos._exit(3)\n"_s,
         u"state"_s, u"Python 检查失败（退出码 3）："_s + QString(1000, u'e')},
        {"invalid UTF-8 on standard output", u"import os\nos.write(1, b'ok \\xff\\xfe')\nos._exit(0)\n"_s,
         u"format"_s, u"Invalid UTF-8 in the Python output"_s},
        {"an unfinished sequence at the end", u"import os\nos.write(1, '中'.encode()[:2])\nos._exit(0)\n"_s,
         u"format"_s, u"Unfinished UTF-8 sequence at the end of the Python output"_s},
        {"an answer that is not an object", u"import os\nos.write(1, '[\"中文\"]'.encode())\nos._exit(0)\n"_s,
         u"format"_s, u"The Python answer is not a JSON object"_s},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        const auto outcome = finish({{u"strategy.py"_s, item.strategy}}, true);
        EXPECT_FALSE(outcome->result);
        EXPECT_EQ(outcome->kind, item.kind);
        EXPECT_EQ(outcome->failure, item.failure);
    }
}

TEST_F(StrategySourceRunnerTest, EndlessLoopIsKilledAfterTenSecondsOnTheClock)
{
    const auto outcome = start({{u"strategy.py"_s, u"while True:\n    pass\n"_s}}, true);
    untilChildWaits();
    // One millisecond short of the limit nothing may happen yet; the next step of 1 ms lands
    // exactly on it.
    clock_.advanceBy(StrategySourceRunner::exitLimit - 1ms);
    EXPECT_FALSE(outcome->done);
    clock_.advanceBy(1ms);
    // The limit fires in virtual time, but the child still has to die in real time, hence the
    // wait.
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_EQ(outcome->kind, u"timeout");
    EXPECT_EQ(outcome->failure, u"任务超过 10 秒，已停止");
    EXPECT_FALSE(runner_.isRunning());
}

TEST_F(StrategySourceRunnerTest, StopEndsTheRunAndASecondCheckIsRefusedMeanwhile)
{
    const auto first = start({{u"strategy.py"_s, u"while True:\n    pass\n"_s}}, true);
    untilChildWaits();
    const auto second = start({{u"strategy.py"_s, u"x = 1\n"_s}}, false);
    ASSERT_TRUE(test::waitUntil([&] { return second->done; }));
    EXPECT_EQ(second->failure, u"已有任务正在运行");
    EXPECT_TRUE(runner_.isRunning());
    EXPECT_FALSE(first->done);

    runner_.stop();
    ASSERT_TRUE(test::waitUntil([&] { return first->done; }));
    EXPECT_EQ(first->failure, u"任务已停止");
    EXPECT_FALSE(runner_.isRunning());

    // The stopped mark is cleared by the next check.
    const auto third = finish({{u"strategy.py"_s, u"x = 1\n"_s}}, false);
    ASSERT_TRUE(third->result);
    EXPECT_TRUE(third->result->passed());
}

TEST_F(StrategySourceRunnerTest, ForkedChildHoldingThePipesDiesWithTheGroup)
{
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(u"grandchild.pid"_s);
    // Compacting the path as JSON quotes and escapes it, which also makes a valid Python string
    // literal. The forked process inherits the pipes and sleeps 600 seconds, so reading them to
    // their end would outlast the 60 seconds that finish allows unless that process is killed too.
    const QString strategy = u"import os, time\n"
                             "pid = os.fork()\n"
                             "if pid == 0:\n"
                             "    time.sleep(600)\n"
                             "    os._exit(0)\n"
                             "open(%1, 'w').write(str(pid))\n"_s.arg(QString::fromUtf8(Json::compact(pidFile)))
                             + strategyReturning(u"        return None\n"_s);
    const auto outcome = finish({{u"strategy.py"_s, strategy}}, true);
    ASSERT_TRUE(outcome->result) << outcome->failure.toStdString();
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString pid = QString::fromUtf8(file.readAll());
    ASSERT_FALSE(pid.isEmpty());
    // Gone, or a zombie waiting for a parent that no longer cares.
    EXPECT_TRUE(test::waitUntil([&] {
        QFile stat(u"/proc/%1/stat"_s.arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        // The state letter follows the command name, which stands in brackets and may itself hold
        // spaces or brackets. In 4711 (python3) Z 1, going two characters on from the last closing
        // bracket gives Z.
        return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
    }));
}

TEST_F(StrategySourceRunnerTest, ChildSeesOnlyItsOwnEnvironment)
{
    qputenv("TAVRIN_LEAK_PROBE", "secret");
    const auto outcome =
        finish({{u"strategy.py"_s, u"import os, json\nprint(json.dumps(sorted(os.environ.items())))\n"_s
                                       + strategyReturning(u"        return None\n"_s)}},
               true);
    // Removed before the first ASSERT, so that a failure there can't leave the variable behind for
    // later tests.
    qunsetenv("TAVRIN_LEAK_PROBE");
    ASSERT_TRUE(outcome->result);
    const JsonValue seen = Json::parse(QStringView(outcome->result->answer().value(u"output").toString()));
    JsonObject variables;
    for (const JsonValue &pair : seen.asArray())
        variables.insert(pair.asArray().at(0).toString(), pair.asArray().at(1));
    EXPECT_EQ(variables.value(u"PATH").toString(), u"/usr/bin:/bin");
    EXPECT_EQ(variables.value(u"PYTHONIOENCODING").toString(), u"utf-8");
    // The expected names are taken out once checked; whatever is left then fails the test and is
    // printed.
    variables.remove(u"PATH");
    variables.remove(u"PYTHONIOENCODING");
    // Python itself names the locale it coerced to.
    variables.remove(u"LC_CTYPE");
    EXPECT_TRUE(variables.isEmpty()) << Json::compact(variables).toStdString();
}

TEST_F(StrategySourceRunnerTest, InvalidFilesAndMissingRuntimeFailBeforeAnyChild)
{
    const auto invalid = finish({{u"../escape.py"_s, u"x = 1\n"_s}}, true);
    EXPECT_EQ(invalid->kind, u"format");
    EXPECT_EQ(invalid->failure, u"Invalid source files");

    // start always passes the real interpreter, so this check is followed by hand. The text of its
    // failure isn't pinned, only that there is one.
    const auto missing = std::make_shared<Outcome>();
    tasks_.push_back(follow(runner_, {{u"strategy.py"_s, u"x = 1\n"_s}}, {}, false, u"/nonexistent/python3"_s, missing));
    ASSERT_TRUE(test::waitUntil([&] { return missing->done; }));
    EXPECT_EQ(missing->kind, u"state");
    EXPECT_FALSE(missing->failure.isEmpty());
    EXPECT_FALSE(runner_.isRunning());
}

// The script refuses a path that leaves its run folder even when a caller
// skipped the file rules.
TEST(StrategySourceCheckScript, PathLeavingTheRunFolderFailsTheRun)
{
    QProcess child;
    QProcessEnvironment environment;
    environment.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
    child.setProcessEnvironment(environment);
    child.start(python, {u"-I"_s, u"-S"_s, u"-u"_s, u"-c"_s, StrategySourceRunner::checkerScript()});
    ASSERT_TRUE(child.waitForStarted());
    child.write(R"({"files":{"strategy.py":"x = 1\n","../outside.txt":"no"},"run":true,"params":{}})");
    // The request goes in through standard input, and closing the channel gives the script its end
    // of file.
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(30000));
    const JsonValue answer = Json::parse(QByteArrayView(child.readAllStandardOutput()));
    EXPECT_EQ(answer.asObject().value(u"ok"), JsonValue(false));
    EXPECT_EQ(answer.asObject().value(u"error").toString(), u"ValueError: Invalid source path");
}

} // namespace
} // namespace tavrin
