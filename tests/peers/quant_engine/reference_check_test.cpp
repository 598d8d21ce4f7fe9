// Every kind with a counterpart in the technicalindicators package (run as
// a black box by reference/reference.js under node) against that package,
// on 300 one-minute bars of one UTC day. Series are aligned at the last
// bar; the values agree within 1e-9 of max(|value|, 1), RSI (which the
// package rounds to two decimals) within 0.005. Where the package's warm-up
// matches the engine's, the engine's earlier values must be null too.

#include "peers/quant_engine/engine_test_support.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

namespace tavrin {
namespace {

// The reference folder is reached by stepping out of the test data folder, and cleanPath folds the
// ".." away.
QString referencePath(const QString &file)
{
    return QDir::cleanPath(test::dataPath(QStringLiteral("../peers/quant_engine/reference/") + file));
}

struct ReferenceCase {
    const char *kind;
    JsonObject parameters;
    double absoluteTolerance; // 0: relative 1e-9
    // When false, engine values before the package's first one are not looked at; the rest of the
    // series is still compared.
    bool warmUpMatches;
};

// The parameters are written out even where they equal the engine's defaults, because the script
// receives this same object and has to compute with the same settings.
std::vector<ReferenceCase> referenceCases()
{
    return {
        {"MA", test::texts({{"type", "sma"}, {"length", "20"}, {"source", "close"}}), 0, true},
        {"MA", test::texts({{"type", "ema"}, {"length", "20"}, {"source", "close"}}), 0, true},
        {"MA", test::texts({{"type", "wma"}, {"length", "20"}, {"source", "close"}}), 0, true},
        {"MA", test::texts({{"type", "sma"}, {"length", "9"}, {"source", "hlc3"}}), 0, true},
        {"volume", test::texts({{"period", "5"}}), 0, true},
        {"BOLL", test::texts({{"length", "20"}, {"source", "close"}, {"ma_type", "sma"}, {"stddev_multiplier", "2.0"}}), 0, true},
        {"BOLL", test::texts({{"length", "7"}, {"source", "close"}, {"ma_type", "sma"}, {"stddev_multiplier", "1.5"}}), 0, true},
        {"macd", test::texts({{"fast", "12"}, {"slow", "26"}, {"signal", "9"}, {"source", "close"}, {"oscillator_ma_type", "ema"},
                    {"signal_ma_type", "ema"}, {"histogram_multiplier", "1.0"}}), 0, true},
        {"macd", test::texts({{"fast", "5"}, {"slow", "13"}, {"signal", "4"}, {"source", "close"}, {"oscillator_ma_type", "sma"},
                    {"signal_ma_type", "sma"}, {"histogram_multiplier", "2"}}), 0, true},
        {"rsi", test::texts({{"period", "14"}}), 0.005, true},
        {"rsi", test::texts({{"period", "5"}}), 0.005, true},
        {"WILLR", test::texts({{"length", "14"}}), 0, true},
        {"cci", test::texts({{"length", "20"}, {"source", "hlc3"}, {"constant", "0.015"}}), 0, true},
        {"ATR", test::texts({{"length", "14"}, {"smoothing", "rma"}}), 0, true},
        // The package gives the DI lines only once ADX has a value.
        {"ADX", test::texts({{"di_length", "14"}, {"adx_smoothing", "14"}}), 0, false},
        {"ADX", test::texts({{"di_length", "6"}, {"adx_smoothing", "6"}}), 0, false},
        {"VWAP", test::texts({{"source", "hlc3"}, {"anchor", "session"}, {"calendar", "unknown"}, {"timezone", "UTC"},
                    {"volume_type", "unknown"}, {"bar_interval_seconds", "60"}}), 0, true},
    };
}

// The package's series for every case, computed by one node process.
JsonArray packageSeries(const std::vector<ReferenceCase> &cases)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        ADD_FAILURE() << "node is not on the PATH: the reference check needs node and npm "
                         "(then scripts/install-node-packages.sh)";
        return {};
    }
    // Jobs keep the order of the cases, and the results are matched to them by position alone.
    JsonArray jobs;
    for (const ReferenceCase &row : cases)
        jobs.append(JsonObject{{QStringLiteral("kind"), QString::fromUtf8(row.kind)}, {QStringLiteral("parameters"), row.parameters}});
    QProcess process;
    process.start(node, {referencePath(QStringLiteral("reference.js")), referencePath(QStringLiteral("bars.json"))});
    process.write(Json::compact(jobs));
    // Ends the script's input after the last job; the bars reach it as a file name on the command
    // line.
    process.closeWriteChannel();
    // The wait also returns false if node could not start or is still running after 60 seconds, so
    // the exit code counts only after a completed run. The empty array returned then fails the
    // caller's size check.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "the reference script failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return Json::parse(process.readAllStandardOutput()).asArray();
}

TEST(ReferenceCheck, EveryKindAgreesWithThePackageAtTheLastBars)
{
    // The same file the script is given, so both sides compute from identical bars.
    QFile fixture(referencePath(QStringLiteral("bars.json")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const JsonArray bars = Json::parse(fixture.readAll()).asArray();
    const std::vector<ReferenceCase> cases = referenceCases();
    const JsonArray expected = packageSeries(cases);
    ASSERT_EQ(expected.size(), qsizetype(cases.size()));

    // The ids s0, s1 and so on follow the position of the case, since several cases share a kind
    // and an id may not repeat. The same id finds the columns again below.
    JsonArray studies;
    for (size_t i = 0; i < cases.size(); ++i)
        studies.append(test::study(QStringLiteral("s") + QString::number(i), QString::fromUtf8(cases[i].kind), cases[i].parameters));
    const JsonObject answer = test::calculate(bars, studies);

    for (size_t i = 0; i < cases.size(); ++i) {
        const ReferenceCase &row = cases[i];
        // One series for each output of the study, under the name that the engine's column has
        // too.
        const JsonObject ports = expected.at(qsizetype(i)).asObject();
        // Without this an empty object would skip the loop below and the case would pass with
        // nothing compared.
        ASSERT_FALSE(ports.isEmpty());
        for (const JsonMember &port : ports) {
            SCOPED_TRACE(std::string(row.kind) + " " + Json::compact(row.parameters).toStdString() + " " + port.key.toStdString());
            const auto engine = test::columnOf(answer, QStringLiteral("s") + QString::number(i), port.key);
            const JsonArray reference = port.value.asArray();
            ASSERT_EQ(engine.size(), size_t(bars.size()));
            ASSERT_LE(size_t(reference.size()), engine.size());
            // Guards against a series so short that agreement would say little.
            ASSERT_GT(reference.size(), 100);
            // The package leaves out its warm-up, so its series may be shorter and is lined up
            // from the end. With 300 bars and 281 values the offset is 19, and the package's value
            // 0 is compared with the engine's bar 19.
            const size_t offset = engine.size() - size_t(reference.size());
            if (row.warmUpMatches) {
                for (size_t k = 0; k < offset; ++k)
                    EXPECT_FALSE(engine[k].has_value()) << "engine value before the package's first, bar " << k;
            }
            for (qsizetype k = 0; k < reference.size(); ++k) {
                const auto &mine = engine[offset + size_t(k)];
                const JsonValue &theirs = reference.at(k);
                // A null must stand at the same bar on both sides. The check is fatal, so the code
                // below never reads a number from only one of them.
                ASSERT_EQ(mine.has_value(), !theirs.isNull()) << "bar " << offset + size_t(k);
                if (!mine)
                    continue;
                const double value = mine->toDouble();
                const double want = theirs.asNumber().toDouble();
                // The relative tolerance has a floor at 1: a value of 250 may differ by 2.5e-7,
                // and one of 0.01 by 1e-9. Rounding to two decimals can shift a value by a full
                // 0.005, as from 54.325 to 54.33, so the extra 1e-9 leaves room for floating-point
                // error at that limit.
                const double tolerance = row.absoluteTolerance > 0 ? row.absoluteTolerance + 1e-9
                                                                   : 1e-9 * std::max(std::fabs(want), 1.0);
                EXPECT_NEAR(value, want, tolerance) << "bar " << offset + size_t(k);
            }
        }
    }
}

} // namespace
} // namespace tavrin
