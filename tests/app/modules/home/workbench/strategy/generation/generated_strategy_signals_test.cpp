/*
 * Generates Python source from a strategy definition, runs it in a real interpreter against the
 * SDK of the build, and checks the signals it gives for a list of closes. The C++ side writes the
 * source to a temporary file and passes three arguments to a small driver script: SDK path, source
 * file and closes as JSON. The script prints one JSON list of bar index, action and reason, which
 * is compared as text.
 */
#include "app/modules/home/workbench/strategy/generation/python_strategy_generator.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using test::q;

// Runs the generated class over closes with the shipped SDK and gives what
// it signalled, bar by bar.
QByteArray signalsOf(const QString &source, const QString &closes)
{
    // The folder is deleted when this object goes out of scope, so it has to outlive the Python
    // process.
    QTemporaryDir dir;
    QFile file(dir.filePath(q("generated.py")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source.toUtf8());
    // Closing flushes the source to disk before the interpreter opens the file.
    file.close();
    // The SDK path is put on sys.path before the module is loaded, because the generated code
    // depends on the SDK. The context gets a callback that ignores its calls, so no host is
    // needed.
    const QString script = q("import sys, json, types\n"
                             "sys.path.insert(0, sys.argv[1])\n"
                             "import importlib.util\n"
                             "spec = importlib.util.spec_from_file_location('generated', sys.argv[2])\n"
                             "module = importlib.util.module_from_spec(spec); spec.loader.exec_module(module)\n"
                             "from tavrin_trader import StrategyContext\n"
                             "strategy = module.Demo1a2b3cStrategy(fast_period=2, slow_period=3)\n"
                             "strategy.on_start(StrategyContext(lambda method, payload: None))\n"
                             "seen = []\n"
                             "for index, close in enumerate(json.loads(sys.argv[3])):\n"
                             "    bar = types.SimpleNamespace(symbol='AAPL.US', timestamp=index, close=close)\n"
                             "    for signal in strategy.on_bar(bar):\n"
                             "        seen.append([index, signal.action, signal.reason])\n"
                             "print(json.dumps(seen))\n");
    QProcess python;
    // The -I option keeps the user's environment and packages out of the run, and -B stops Python
    // from writing bytecode files next to the SDK sources.
    python.start(q("/usr/bin/python3"), {q("-I"), q("-B"), q("-c"), script, test::buildPath(q("bundle/Resources/quant_runtime/sdk/src")),
                                         file.fileName(), closes});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput().trimmed();
}

TEST(GeneratedStrategySignals, OneCrossUpAndOneCrossDownGiveOneBuyAndOneClose)
{
    const QString source = PythonStrategyGenerator::generate(StrategyDefinition::dualSma(q("demo_1a2b3c"), q("Demo")));
    // Fast SMA(2) and slow SMA(3) are level at 10 until bar 4 lifts the fast
    // one to 11.5 over 11; bar 6 drops it to 10 under 11.
    EXPECT_EQ(signalsOf(source, q("[10, 10, 10, 10, 13, 13, 7, 7]")),
              R"x([[4, "buy", "SMA(20) crossed above SMA(60); configured quantity: 100"], )x"
              R"x([6, "close", "SMA(20) crossed below SMA(60)"]])x");
    EXPECT_EQ(signalsOf(source, q("[10, 10, 10, 10, 10, 10]")), "[]");
}

} // namespace
} // namespace tavrin
