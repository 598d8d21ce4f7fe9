/*
 * Runs the Python side of the quant host as child processes of /usr/bin/python3 and checks what
 * comes back over their pipes. One test passes an inline script to the interpreter and reads a
 * JSON answer about the SDK's exports and the requests a strategy made. The other starts the
 * worker script, sends it protocol lines, closes its input and expects a normal exit. Both take
 * the Python sources from the asset tree, found relative to the test data folder.
 */
#include "app/utils/json/json_parser.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

QString quantHostFile(const QString &relative)
{
    // The ".." parts are folded in the text alone and the file is not looked up, so a wrong path
    // shows only as a failing Python process.
    return QDir::cleanPath(test::dataPath(u"../../assets/quant_host/"_s + relative));
}

TEST(QuantPythonWorkerTest, TheSdkExportsItsNamesAndRunsAStrategyOutsideTheHost)
{
    QProcess python;
    // Isolated mode (-I) ignores PYTHON* variables and the user's site folder, so the SDK is found
    // through the path handed over as sys.argv[1]; -B keeps .pyc files out of the asset tree.
    python.start(u"/usr/bin/python3"_s,
                 {u"-I"_s, u"-B"_s, u"-c"_s,
                  uR"(import json, sys
sys.path.insert(0, sys.argv[1])
import tavrin_trader
from tavrin_trader import StrategyRunner, TavrinTraderClient
from tavrin_trader.hosted import Strategy
class Echo(Strategy):
    def on_start(self, ctx):
        ctx.log("start " + self.parameters.get("name", "?"))
    def on_bar(self, ctx, bar):
        ctx.plot("close", bar["close"])
runner = StrategyRunner(Echo, {"name": "echo"}, TavrinTraderClient())
print(json.dumps({"exports": sorted(n for n in ("TavrinTraderClient", "Strategy", "StrategyRunner") if hasattr(tavrin_trader, n)),
                  "version": tavrin_trader.__version__, "same": tavrin_trader.Strategy is Strategy,
                  "requests": runner.run([{"close": "1.5", "close_time": "2026-01-01T00:01:00Z"}])}))
)"_s,
                  quantHostFile(u"sdk/src"_s)});
    // False after 30 seconds and also when the interpreter could not start, so the exit code below
    // is read only from a process that ended.
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const JsonObject answer = Json::parse(python.readAllStandardOutput()).asObject();
    EXPECT_EQ(answer.value(u"exports"), JsonValue(JsonArray{"Strategy", "StrategyRunner", "TavrinTraderClient"}));
    EXPECT_TRUE(answer.value(u"version").isString());
    EXPECT_EQ(answer.value(u"same"), JsonValue(true));
    // Comparing compact text also fixes the order of requests and keys: the log from on_start
    // comes before the plot. The strategy passes no time to plot, yet the request carries the
    // bar's close_time.
    EXPECT_EQ(Json::compact(answer.value(u"requests")),
              R"([["context.log",{"message":"start echo","level":"INFO"}],)"
              R"(["context.plot",{"series_id":"close","timestamp":"2026-01-01T00:01:00Z","value":"1.5"}]])")
        << "a plot stands at the close of its bar";
}

// The driver may vanish at any point (a killed application): the worker
// then ends by itself, also while it waits for an answer.
TEST(QuantPythonWorkerTest, TheWorkerEndsWhenItsInputCloses)
{
    struct Case {
        const char *name;
        QByteArrayList sent; // then the input closes
        int linesBack;
    };
    // class_name must match the class written to strategy.py below.
    const QByteArray hello = R"({"type":"hello","protocol_major":1,"strategy_api_major":1,"sdk_root":")" +
                             quantHostFile(u"sdk/src"_s).toUtf8() + R"(","class_name":"Asker","parameters":{}})";
    // The hello is answered with one line. The bar callback adds a second, the account request,
    // which the test leaves unanswered, so the input closes while the worker waits.
    const Case cases[] = {
        {"before its hello", {}, 0},
        {"between callbacks", {hello}, 1},
        {"waiting for an answer",
         {hello, R"({"type":"bars","callbacks":[{"callback_id":"callback:1","phase":"bar","bar":{"close":"1"}}]})"}, 2},
    };
    for (const Case &c : cases) {
        QTemporaryDir folder;
        QFile source(folder.filePath(u"strategy.py"_s));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write("from tavrin_trader.hosted import Strategy\n\n"
                     "class Asker(Strategy):\n"
                     "    def on_bar(self, ctx, bar):\n"
                     "        print('asking')\n"
                     "        ctx.account()\n");
        source.close();
        QProcess worker;
        worker.setWorkingDirectory(folder.path());
        // A default-constructed environment is empty, so the worker inherits no variables from the
        // test process.
        worker.setProcessEnvironment(QProcessEnvironment());
        worker.start(u"/usr/bin/python3"_s, {u"-I"_s, u"-B"_s, quantHostFile(u"worker/tavrin_worker.py"_s)});
        ASSERT_TRUE(worker.waitForStarted()) << c.name;
        for (const QByteArray &line : c.sent)
            worker.write(line + '\n');
        QByteArray back;
        // A read may end in the middle of a line, so line ends are counted, not reads. A timeout
        // or an early exit ends the loop, and the count below reports it; with linesBack 0 nothing
        // is awaited.
        while (back.count('\n') < c.linesBack && worker.waitForReadyRead(30000))
            back += worker.readAllStandardOutput();
        EXPECT_EQ(back.count('\n'), c.linesBack) << c.name << ": " << back.toStdString();
        worker.closeWriteChannel();
        ASSERT_TRUE(worker.waitForFinished(30000)) << c.name;
        EXPECT_EQ(worker.exitStatus(), QProcess::NormalExit) << c.name;
        // The streamed text is evaluated only when the check fails, so on success standard error
        // is still unread for the comparison below.
        EXPECT_EQ(worker.exitCode(), 0) << c.name << ": " << worker.readAllStandardError().toStdString();
        if (c.linesBack == 2) {
            EXPECT_TRUE(back.contains(R"("method":"context.account")")) << back.toStdString();
            EXPECT_FALSE(back.contains("asking")) << "prints are not protocol";
            EXPECT_EQ(worker.readAllStandardError(), "asking\n");
        }
    }
}

} // namespace
} // namespace tavrin
