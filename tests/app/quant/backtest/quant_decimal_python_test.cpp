// QuantDecimal against Python's decimal module on many random operands: one
// python3 process computes every expected result in one go.

#include "app/quant/backtest/quant_decimal.h"

#include "app/utils/errors/exceptions.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tavrin {
namespace {

// Python's side: exact results rounded once, half-even, to 34 digits, and
// refused outside adjusted exponents -6144..6144; align is the multiple of
// the step picked by the mode from the exact ratio (fractions). Each input
// line "op a b [mode]" gives one output line: "E" for a refusal, else the
// normalised coefficient and exponent.
const char *const kPythonScript = R"PY(
import sys, math
from decimal import Decimal, Context, ROUND_HALF_EVEN, MAX_EMAX, MIN_EMIN, MAX_PREC
from fractions import Fraction

if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)

wide = Context(prec=MAX_PREC, Emax=MAX_EMAX, Emin=MIN_EMIN)
rounded = Context(prec=34, Emax=MAX_EMAX, Emin=MIN_EMIN, rounding=ROUND_HALF_EVEN)

def show(value):
    if value.is_zero():
        return "0 0"
    sign, digits, exponent = value.as_tuple()
    coefficient = int("".join(map(str, digits)))
    while coefficient % 10 == 0:
        coefficient //= 10
        exponent += 1
    digit_count = len(str(coefficient))
    if digit_count > 34 or abs(digit_count - 1 + exponent) > 6144:
        return "E"
    return "%s%d %d" % ("-" if sign else "", coefficient, exponent)

def align(value, step, mode):
    ratio = Fraction(value) / Fraction(step)
    if mode == "floor":
        q = math.floor(ratio)
    elif mode == "ceiling":
        q = math.ceil(ratio)
    elif mode == "halfEven":
        q = round(ratio)
    else:
        q = math.floor(abs(ratio) + Fraction(1, 2)) * (1 if ratio >= 0 else -1)
    return wide.multiply(Decimal(q), step)

out = []
for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    op, a, b = parts[0], Decimal(parts[1]), Decimal(parts[2])
    if op == "+":
        r = rounded.plus(wide.add(a, b))
    elif op == "-":
        r = rounded.plus(wide.subtract(a, b))
    elif op == "*":
        r = rounded.plus(wide.multiply(a, b))
    elif op == "/":
        r = rounded.divide(a, b)
    else:
        r = align(a, b, parts[3])
    out.append(show(r))
sys.stdout.write("\n".join(out) + "\n")
)PY";

class Operands {
public:
    explicit Operands(std::uint64_t seed) : rng_(seed) {}

    // A random decimal text in exponent form that QuantDecimal accepts.
    QString value()
    {
        for (;;) {
            const QString text = candidate();
            try {
                QuantDecimal::parse(text);
                return text;
            } catch (const FormatException &) {
            }
        }
    }

    // A positive step with few digits, as instruments have.
    QString step()
    {
        const int digits = 1 + below(3);
        const int exponent = below(10) == 0 ? below(101) - 50 : below(16) - 10;
        return digitText(digits) + QStringLiteral("e%1").arg(exponent);
    }

    QString mode()
    {
        static const char *const modes[] = {"floor", "ceiling", "halfUp", "halfEven"};
        return QString::fromLatin1(modes[below(4)]);
    }

    // The same coefficient as text, negated and with its last digit moved:
    // sums that cancel almost completely.
    QString nearNegation(const QString &text)
    {
        QString t = text.startsWith(QLatin1Char('-')) ? text.mid(1) : QStringLiteral("-") + text;
        const qsizetype e = t.indexOf(QLatin1Char('e'));
        const QChar last = t.at(e - 1);
        t[e - 1] = last == QLatin1Char('9') ? QLatin1Char('8') : QChar(last.unicode() + 1);
        return t;
    }

    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

private:
    QString digitText(int digits)
    {
        QString s;
        s.reserve(digits);
        const int shape = below(16);
        for (int i = 0; i < digits; ++i) {
            int digit = i == 0 ? 1 + below(9) : below(10);
            if (shape == 0)
                digit = 9; // all nines: carries
            else if (shape == 1 && i > 0)
                digit = 0; // a power of ten times a digit
            else if (shape == 2 && i == digits - 1)
                digit = 5; // ties
            s.append(QChar(u'0' + digit));
        }
        return s;
    }

    QString candidate()
    {
        if (below(40) == 0)
            return QStringLiteral("0e0");
        const int digits = 1 + below(34);
        int exponent;
        const int band = below(20);
        if (band < 14)
            exponent = below(41) - 20 - digits / 2;
        else if (band < 17)
            exponent = below(801) - 400;
        else // near either end of the adjusted exponent range
            exponent = (below(2) == 0 ? 6144 : -6144) - (digits - 1) + below(7) - 3;
        const QString sign = below(2) == 0 ? QString() : QStringLiteral("-");
        return sign + digitText(digits) + QStringLiteral("e%1").arg(exponent);
    }

    std::mt19937_64 rng_; // its output sequence is fixed by the standard
};

std::string compute(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(' '));
    try {
        const QuantDecimal a = QuantDecimal::parse(parts.at(1));
        const QuantDecimal b = QuantDecimal::parse(parts.at(2));
        const QString op = parts.at(0);
        QuantDecimal r;
        if (op == QLatin1String("+")) {
            r = a + b;
        } else if (op == QLatin1String("-")) {
            r = a - b;
        } else if (op == QLatin1String("*")) {
            r = a * b;
        } else if (op == QLatin1String("/")) {
            r = a / b;
        } else {
            const QString mode = parts.at(3);
            const QuantRounding m = mode == QLatin1String("floor")     ? QuantRounding::floor
                                    : mode == QLatin1String("ceiling") ? QuantRounding::ceiling
                                    : mode == QLatin1String("halfUp")  ? QuantRounding::halfUp
                                                                       : QuantRounding::halfEven;
            r = a.align(b, m);
        }
        return r.coefficient().get_str() + ' ' + std::to_string(r.exponent());
    } catch (const FormatException &) {
        return "E";
    }
}

TEST(QuantDecimalPythonTest, AgreesWithPythonDecimalOnRandomOperands)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // The package list installs python3: a missing one is a broken machine,
    // and a skipped cross-check would look like a passing one.
    ASSERT_FALSE(python.isEmpty()) << "python3 is not installed: the comparison with Python's "
                                      "decimal module cannot run";

    Operands operands(20240229);
    QStringList lines;
    for (int i = 0; i < 4000; ++i) {
        const QString a = operands.value();
        const QString b = operands.below(8) == 0 ? operands.nearNegation(a) : operands.value();
        lines << QStringLiteral("+ %1 %2").arg(a, b) << QStringLiteral("- %1 %2").arg(a, b)
              << QStringLiteral("* %1 %2").arg(a, b);
        if (!b.startsWith(QLatin1String("0e")))
            lines << QStringLiteral("/ %1 %2").arg(a, b);
        lines << QStringLiteral("align %1 %2 %3").arg(a, operands.step(), operands.mode());
    }

    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromUtf8(kPythonScript)});
    ASSERT_TRUE(process.waitForStarted(10000)) << "python3 did not start";
    process.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(120000)) << "python3 did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QList<QByteArray> expected = process.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(expected.size(), lines.size());

    int mismatches = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::string got = compute(lines.at(i));
        if (got != expected.at(i).toStdString() && ++mismatches <= 20)
            ADD_FAILURE() << lines.at(i).toStdString() << "\n  QuantDecimal: " << got
                          << "\n  Python:       " << expected.at(i).toStdString();
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace tavrin
