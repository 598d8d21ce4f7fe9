/*
 * Sets the rules for a draft's file map, supplies the sample files used when there is none, and
 * tidies whitespace in source text. restore() is the way in for stored maps: null becomes
 * sampleWorkspace(), anything else is checked entry by entry with validPath() and the size limits
 * and copied in order. The Windows device tests stand apart from restore(), so a map it accepts
 * can still hold a name such as "con.py". No function here keeps state between calls except the
 * sample map and the path pattern, each built once.
 */
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"

#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

namespace tavrin {
namespace {

// The one failure of restore(): every broken rule gives the same message. It never returns, so
// code after a failed test may rely on what was tested.
[[noreturn]] void invalidSourceFiles()
{
    throw FormatException(QStringLiteral("Invalid source files"));
}

// Imports ema, rsi and allocation from the sample's own modules, so a rename in those texts must
// be made here too. Until slow_period closes have arrived, on_bar() returns None.
const char *const sampleStrategy = R"PY(# -*- coding: utf-8 -*-
"""EMA trend with RSI filter.

Sample signal strategy: returns a signal, never submits orders.
"""

from modules.indicators import ema, rsi
from modules.risk import allocation


class Strategy:
    def __init__(self, params):
        self.fast_period = int(params.get("fast_period", 20))
        self.slow_period = int(params.get("slow_period", 60))
        self.position_size = float(params.get("position_size", 0.10))
        self.rsi_period = 14
        self.closes = []

    def on_bar(self, bar):
        self.closes.append(float(bar["close"]))
        if len(self.closes) < self.slow_period:
            return None
        fast = ema(self.closes, self.fast_period)
        slow = ema(self.closes, self.slow_period)
        strength = rsi(self.closes, self.rsi_period)
        if fast > slow and strength < 30:
            return {"signal": "long", "size": allocation(self.position_size)}
        return None
)PY";

const char *const sampleConfig = R"(# Runtime parameters are supplied by the parameter registry.
strategy: Strategy
entry: strategy.py
timeframe: 15m
mode: signal_demo
)";

const char *const sampleRequirements = "# This sample uses only the Python standard library.\n";

const char *const sampleReadme = R"(# Strategy workspace

Edit strategy.py and modules/*.py, then save the strategy draft.

## Validation

All Python files are checked for syntax without importing or executing them.

## Signal demo

Run calls Strategy(params).on_bar(bar) using 240 synthetic OHLCV bars.
The demo reports signals only. It does not create orders or calculate returns.
The parameter registry supplies params when the run starts.
)";

// rsi() takes period + 1 values to get period changes: 14 needs the last 15 closes. A window
// without losses returns 100.0 early, which avoids a division by zero.
const char *const sampleIndicators = R"PY(def ema(values, period):
    alpha = 2.0 / (period + 1)
    result = values[0]
    for value in values[1:]:
        result = alpha * value + (1 - alpha) * result
    return result


def rsi(values, period):
    window = values[-(period + 1):]
    changes = [b - a for a, b in zip(window, window[1:])]
    gain = sum(change for change in changes if change > 0) / period
    loss = sum(-change for change in changes if change < 0) / period
    if loss == 0:
        return 100.0
    return 100 - 100 / (1 + gain / loss)
)PY";

// Zero is refused and 1 is allowed; NaN fails the chained comparison and raises as well.
const char *const sampleRisk = R"PY(def allocation(ratio):
    if not 0 < ratio <= 1:
        raise ValueError("position_size must be in (0, 1]")
    return ratio
)PY";

const char *const sampleSignals = R"PY(def is_long(signal):
    return isinstance(signal, dict) and signal.get("signal") == "long"
)PY";

} // namespace

// Built on the first call and shared by later ones. restore() returns it unchecked, so it must
// itself keep to the rules, "strategy.py" included.
JsonObject StrategyCodeProject::sampleWorkspace()
{
    static const JsonObject workspace{
        {QStringLiteral("strategy.py"), sampleStrategy},
        {QStringLiteral("config.yaml"), sampleConfig},
        {QStringLiteral("requirements.txt"), sampleRequirements},
        {QStringLiteral("README.md"), sampleReadme},
        {QStringLiteral("modules/__init__.py"), ""},
        {QStringLiteral("modules/indicators.py"), sampleIndicators},
        {QStringLiteral("modules/risk.py"), sampleRisk},
        {QStringLiteral("modules/signals.py"), sampleSignals},
    };
    return workspace;
}

JsonObject StrategyCodeProject::restore(const JsonValue &files)
{
    if (files.isNull())
        return sampleWorkspace();
    if (!files.isObject())
        invalidSourceFiles();
    const JsonObject &map = files.asObject();
    if (map.isEmpty() || map.size() > maxFiles || !map.contains(u"strategy.py"))
        invalidSourceFiles();
    // Lengths count UTF-16 units, not bytes. The running total is tested at each file, so copying
    // stops at the one that goes over: five files of 400000 units reach 2000000 and pass, one more
    // unit fails.
    qsizetype total = 0;
    JsonObject copy;
    copy.reserve(map.size());
    for (const JsonMember &file : map) {
        if (!file.value.isString() || !validPath(file.key))
            invalidSourceFiles();
        const qsizetype length = file.value.asString().size();
        total += length;
        if (length > maxFileLength || total > maxTotalLength)
            invalidSourceFiles();
        copy.append(file.key, file.value.asString());
    }
    return copy;
}

// The path must start with a letter or underscore and end in a listed lower-case extension:
// "modules/risk.py" passes, "/a.py" and "a.PY" do not.
bool StrategyCodeProject::validPath(const QString &path)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral(R"([a-zA-Z_][a-zA-Z0-9_./-]*\.(py|yaml|yml|json|md|txt))")));
    if (path.size() > maxPathLength || !pattern.match(path).hasMatch())
        return false;
    // The pattern alone would let "a//b.py" and "a/../b.py" through; looking at each segment
    // refuses them.
    for (QStringView segment : QStringView(path).split(u'/'))
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return false;
    return true;
}

bool StrategyCodeProject::namesWindowsDevice(QStringView fileName)
{
    // The stem ends at the first point, so "nul.tar.gz" is judged as "nul".
    const QStringView stem = fileName.left(fileName.indexOf(u'.') < 0 ? fileName.size() : fileName.indexOf(u'.'));
    for (QStringView device : {u"con", u"prn", u"aux", u"nul"})
        if (stem.compare(device, Qt::CaseInsensitive) == 0)
            return true;
    // Exactly four units with a last digit from 1 to 9: "COM1" is a device name, "com0" and
    // "com10" are not.
    return stem.size() == 4
           && (stem.left(3).compare(u"com", Qt::CaseInsensitive) == 0 || stem.left(3).compare(u"lpt", Qt::CaseInsensitive) == 0)
           && stem[3] >= u'1' && stem[3] <= u'9';
}

bool StrategyCodeProject::pathNamesWindowsDevice(QStringView path)
{
    for (QStringView segment : path.split(u'/'))
        if (namesWindowsDevice(segment))
            return true;
    return false;
}

QString StrategyCodeProject::formatWhitespace(const QString &source)
{
    QString text = source;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString result;
    result.reserve(text.size() + 1);
    // The triple-quote delimiter open at the start of the line: none, ' or ".
    QChar open;
    qsizetype start = 0;
    // The bound includes text.size() so that empty input and the empty piece after a final line
    // break are visited once; the break below then ends the loop.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(start, end - start);
        // Must be taken before the scan below changes open: it is the state at the start of the
        // line that counts. A line with any quote is left alone because its trailing blanks could
        // belong to a string.
        const bool protectedLine = !open.isNull() || line.contains(u'\'') || line.contains(u'"');
        for (qsizetype i = 0; i + 3 <= line.size();) {
            const QChar c = line[i];
            const bool escaped = i > 0 && line[i - 1] == u'\\';
            if (!escaped && (c == u'\'' || c == u'"') && line[i + 1] == c && line[i + 2] == c) {
                // Only the same quote character closes a string, so ''' inside a """ text changes
                // nothing.
                if (open.isNull())
                    open = c;
                else if (open == c)
                    open = QChar();
                // Steps over the whole delimiter, so its quotes are not counted again as part of
                // another one.
                i += 3;
                continue;
            }
            ++i;
        }
        qsizetype kept = line.size();
        if (!protectedLine)
            while (kept > 0 && (line[kept - 1] == u' ' || line[kept - 1] == u'\t'))
                --kept;
        result.append(line.left(kept));
        if (end == text.size())
            break;
        result.append(u'\n');
        start = end + 1;
    }
    // Empty input therefore becomes a single line break, while text that already ends in one gains
    // no second.
    if (!result.endsWith(u'\n'))
        result.append(u'\n');
    return result;
}

} // namespace tavrin
