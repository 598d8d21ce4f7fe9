/*
 * Writes a Python strategy module by appending fixed text and values of the definition from top to
 * bottom: docstring, import list, class with its parameters, and the methods that run on each bar.
 * generate() drives the work; it escapes the docstring's texts with pythonString(), names the
 * class with className() and gets one signalBlock() per enabled rule. Spaces and line breaks
 * inside the literals are Python syntax here, so changing them can change or break the generated
 * program.
 */
#include "app/modules/home/workbench/strategy/generation/python_strategy_generator.h"

#include <QRegularExpression>

#include <cmath>

namespace tavrin {
namespace {

// A percentage as the shortest double text, with ".0" on integral values.
QString percentText(double value)
{
    // NaN and the infinities are handled first because JSON has no number form for them. The
    // result is only printed in the docstring, so it need not be a valid Python expression.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    return JsonNumber::fromDouble(value).text();
}

// Builds one branch of the signal test in on_bar. The first block opens with "if" and a following
// one with "elif", so the caller must pass first according to what it has already written. With
// periods 7 and 25, the close block's reason reads "SMA(7) crossed below SMA(25)".
QString signalBlock(const StrategyDefinition &definition, bool buy, bool first)
{
    const QString fast = QString::number(definition.fastPeriod);
    const QString slow = QString::number(definition.slowPeriod);
    const QString reason = buy ? QStringLiteral("SMA(") + fast + QStringLiteral(") crossed above SMA(") + slow
                                     + QStringLiteral("); configured quantity: ")
                                     + QString::number(definition.quantity)
                               : QStringLiteral("SMA(") + fast + QStringLiteral(") crossed below SMA(") + slow
                                     + u')';
    QString block;
    block += QStringLiteral("        ") + (first ? QStringLiteral("if ") : QStringLiteral("elif "))
             + (buy ? QStringLiteral("crosses_above") : QStringLiteral("crosses_below"))
             + QStringLiteral("(self._previous_fast, self._previous_slow, fast, slow):\n");
    block += QStringLiteral("            signals.append(\n");
    block += QStringLiteral("                ") + (buy ? QStringLiteral("BuySignal(\n") : QStringLiteral("CloseSignal(\n"));
    block += QStringLiteral("                    symbol=bar.symbol,\n");
    block += QStringLiteral("                    timestamp=bar.timestamp,\n");
    // The reason goes between plain quotes without escaping. That holds because it is built from
    // fixed words and integers alone; free text from the definition would need escaping for this
    // kind of string.
    block += QStringLiteral("                    reason=\"") + reason + QStringLiteral("\",\n");
    block += QStringLiteral("                )\n");
    // No line break at the end: generate() joins the blocks with one and adds the last itself.
    block += QStringLiteral("            )");
    return block;
}

} // namespace

QString PythonStrategyGenerator::pythonString(const QString &text)
{
    QString escaped = text;
    // Backslashes must be doubled before the quotes are escaped. The other way round, the
    // backslashes just put before the quotes would be doubled too, and the quotes would again be
    // bare. One or two quotes in a row pass unchanged, as only three close the string.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(QStringLiteral("\"\"\""), QStringLiteral("\\\"\\\"\\\""));
    return escaped;
}

QString PythonStrategyGenerator::className(const QString &strategyId)
{
    // A run of characters other than ASCII letters and digits counts as one separator, so
    // "sma-cross_7" gives the pieces "sma", "cross" and "7" and ends as "SmaCross7Strategy".
    // Different ids can share a class name: "a-b" and "a_b" both give "ABStrategy".
    static const QRegularExpression separators(QStringLiteral("[^A-Za-z0-9]+"));
    QString name;
    // Only the first letter is raised and the rest keeps its case, so "myRSI" becomes "MyRSI".
    for (const QString &piece : strategyId.split(separators, Qt::SkipEmptyParts))
        name += piece.left(1).toUpper() + piece.mid(1);
    // A class name cannot begin with a digit.
    if (name.isEmpty() || name.front().isDigit())
        name.prepend(QStringLiteral("VisualStrategy"));
    // The suffix is added in every case: "7-day" ends as "VisualStrategy7DayStrategy", and an id
    // without ASCII letters or digits as "VisualStrategyStrategy".
    return name + QStringLiteral("Strategy");
}

QString PythonStrategyGenerator::generate(const StrategyDefinition &d)
{
    const QString fast = QString::number(d.fastPeriod);
    const QString slow = QString::number(d.slowPeriod);
    QString text;
    text += QStringLiteral("\"\"\"") + pythonString(d.name) + u'\n';
    text += u'\n';
    // The id is escaped like the other texts, so that no id can close the
    // docstring.
    text += QStringLiteral("Visual definition: ") + pythonString(d.strategyId) + u'\n';
    text += QStringLiteral("Product/timeframe: ") + pythonString(d.symbol) + QStringLiteral(" / ")
            + pythonString(d.timeframe) + u'\n';
    text += QStringLiteral("Configured quantity: ") + QString::number(d.quantity)
            + QStringLiteral(" (signal intent only; no order is submitted)\n");
    text += QStringLiteral("Risk settings: stop loss ") + percentText(d.stopLossPercent)
            + QStringLiteral("%, take profit ") + percentText(d.takeProfitPercent) + QStringLiteral("%\n");
    text += QStringLiteral("The current SDK signal contract does not execute quantity or enforce risk settings.\n");
    text += QStringLiteral("The runtime must supply only the configured product/timeframe bars; this strategy does "
                           "not fetch or filter market data.\n");
    text += QStringLiteral("\"\"\"\n\n");
    text += QStringLiteral("from tavrin_trader import (\n");
    // These are the SDK names that the text below uses; a new one used there has to be added here,
    // or the generated module fails with a NameError.
    for (const char *name : {"BuySignal", "CloseSignal", "SMA", "Strategy", "StrategyContext", "StrategyParameter",
                             "crosses_above", "crosses_below"})
        text += QStringLiteral("    ") + QString::fromLatin1(name) + QStringLiteral(",\n");
    text += QStringLiteral(")\n\n\n");
    text += QStringLiteral("class ") + className(d.strategyId) + QStringLiteral("(Strategy):\n");
    text += QStringLiteral("    PARAMETERS = {\n");
    // The keys "fast_period" and "slow_period" are read back in the generated __init__, so both
    // places must use the same spelling.
    text += QStringLiteral("        \"fast_period\": StrategyParameter(\n");
    text += QStringLiteral("            default=") + fast + QStringLiteral(", description=\"Fast SMA period\", minimum=1\n");
    text += QStringLiteral("        ),\n");
    text += QStringLiteral("        \"slow_period\": StrategyParameter(\n");
    text += QStringLiteral("            default=") + slow + QStringLiteral(", description=\"Slow SMA period\", minimum=2\n");
    text += QStringLiteral("        ),\n");
    text += QStringLiteral("    }\n\n");
    // on_start clears the averages and the previous values, so a restarted strategy carries
    // nothing over from an earlier run. The first bar after it therefore hands None to the cross
    // functions as both previous values.
    text += QStringLiteral("    def __init__(self, **parameters):\n"
                           "        super().__init__(**parameters)\n"
                           "        self._fast = SMA(int(self.parameters[\"fast_period\"]))\n"
                           "        self._slow = SMA(int(self.parameters[\"slow_period\"]))\n"
                           "        self._previous_fast = None\n"
                           "        self._previous_slow = None\n\n"
                           "    def on_start(self, context: StrategyContext) -> None:\n"
                           "        self._fast.reset()\n"
                           "        self._slow.reset()\n"
                           "        self._previous_fast = None\n"
                           "        self._previous_slow = None\n\n"
                           "    def on_bar(self, bar):\n"
                           "        fast = self._fast.update(bar.close)\n"
                           "        slow = self._slow.update(bar.close)\n"
                           "        signals = []\n\n");
    QStringList blocks;
    if (d.buyEnabled)
        blocks.append(signalBlock(d, true, true));
    // With buying off, this block comes first and must open with "if". With both on it becomes an
    // "elif", so one bar yields at most one signal.
    if (d.closeEnabled)
        blocks.append(signalBlock(d, false, !d.buyEnabled));
    // The blocks' lines follow each other; without blocks their place
    // stays an empty line.
    text += blocks.join(u'\n') + u'\n';
    // The previous values are stored after the signal blocks. Stored earlier, the cross test would
    // compare the bar's averages with themselves and lose the step between two bars.
    text += QStringLiteral("\n"
                           "        self._previous_fast = fast\n"
                           "        self._previous_slow = slow\n"
                           "        return signals\n");
    return text;
}

} // namespace tavrin
