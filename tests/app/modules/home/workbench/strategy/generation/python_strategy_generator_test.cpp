/*
 * Checks the text that PythonStrategyGenerator makes from a definition: a byte-for-byte match with
 * a stored file, the blocks chosen by the rule switches, the class names and the escaping.
 * Variants are made by applying a set of Changes to one demo definition. The sources are also
 * handed to python3 for a syntax check, because matching fragments alone would not show that the
 * whole still parses.
 */
#include "app/modules/home/workbench/strategy/generation/python_strategy_generator.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

#include <QProcess>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using test::q;

StrategyDefinition demo()
{
    return StrategyDefinition::dualSma(q("demo_1a2b3c"), q("Demo"));
}

QStringList lines(const QString &text)
{
    return text.split(u'\n');
}

// Whether python3 parses the source; the error text otherwise.
QString pythonSyntaxError(const QString &source)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    QFile file(dir.filePath(q("generated.py")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source.toUtf8());
    file.close();
    QProcess python;
    // The ast module only parses the source. Nothing in it is run or imported, so the check works
    // without the SDK.
    python.start(q("python3"), {q("-c"), q("import ast, sys; ast.parse(open(sys.argv[1], encoding='utf-8').read())"),
                                file.fileName()});
    EXPECT_TRUE(python.waitForFinished(60000));
    // An empty result means that the source parses; otherwise the traceback goes into the failed
    // comparison.
    return python.exitCode() == 0 ? QString() : QString::fromUtf8(python.readAllStandardError());
}

TEST(PythonStrategyGenerator, TheDefaultDefinitionGivesTheGoldenFile)
{
    const QString source = PythonStrategyGenerator::generate(demo());
    EXPECT_EQ(source.toUtf8().toStdString(), test::readData(q("strategy/generation/dual_sma_demo.py")).toStdString());
    EXPECT_EQ(pythonSyntaxError(source), QString());
    EXPECT_EQ(lines(source)[5], q("Risk settings: stop loss 5.0%, take profit 15.0%"));
    EXPECT_TRUE(lines(source).contains(q("class Demo1a2b3cStrategy(Strategy):")));
}

TEST(PythonStrategyGenerator, RuleSwitchesChooseTheBlocks)
{
    StrategyDefinition::Changes closeOnly;
    // Only the field that is set here changes, and copyWith keeps the rest of the demo definition.
    closeOnly.buyEnabled = false;
    const QString close = PythonStrategyGenerator::generate(demo().copyWith(closeOnly));
    EXPECT_TRUE(close.contains(q("\n        if crosses_below(")));
    // The pattern includes the bracket and the line break, so it finds the call that builds the
    // signal and not just any mention of the name.
    EXPECT_FALSE(close.contains(q("BuySignal(\n")));
    EXPECT_EQ(pythonSyntaxError(close), QString());
    // Adds to the change above, so now both rules are off. The method must still be valid Python
    // and go on to store the previous averages.
    closeOnly.closeEnabled = false;
    const QString none = PythonStrategyGenerator::generate(demo().copyWith(closeOnly));
    EXPECT_TRUE(none.contains(q("        signals = []\n\n\n\n        self._previous_fast = fast\n")));
    EXPECT_EQ(pythonSyntaxError(none), QString());
}

TEST(PythonStrategyGenerator, ClassNamesAndEscapes)
{
    struct Case {
        const char *id;
        const char *name;
    };
    // Other characters than letters and digits separate parts, and the first letter of each part
    // is raised while the rest stays: "a-bC d" gives A, BC and D. An id without usable parts, or
    // one that starts with a digit, gets VisualStrategy in front, as a Python class name cannot
    // begin with a digit.
    const Case cases[] = {
        {"ema_cross_1a2b", "EmaCross1a2bStrategy"},
        {"demo_1a2b3c", "Demo1a2b3cStrategy"},
        {"--__--", "VisualStrategyStrategy"},
        {"9lives", "VisualStrategy9livesStrategy"},
        {"a-bC d", "ABCDStrategy"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PythonStrategyGenerator::className(q(c.id)), q(c.name)) << c.id;

    // Name, symbol and id each carry a triple quote that would end the docstring early if it were
    // copied as it is.
    StrategyDefinition::Changes hostile;
    hostile.name = q(R"(Quote """ and \ end""")");
    hostile.symbol = q(R"(X"""Y)");
    StrategyDefinition definition = demo().copyWith(hostile);
    definition.strategyId = q(R"(id""" + __import__)");
    const QString source = PythonStrategyGenerator::generate(definition);
    // Each quote gets a backslash and each backslash is doubled, so the name reads the same in
    // Python but cannot close the string.
    EXPECT_EQ(lines(source)[0], q(R"("""Quote \"\"\" and \\ end\"\"\")"));
    EXPECT_EQ(pythonSyntaxError(source), QString());
    // The docstring closes where the template closes it, and only there.
    EXPECT_EQ(lines(source).indexOf(q("\"\"\"")), 8);
    EXPECT_EQ(lines(source).count(q("\"\"\"")), 1);
}

} // namespace
} // namespace tavrin
