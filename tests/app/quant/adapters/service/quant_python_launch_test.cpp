/*
 * Checks how log text is cut to a byte budget and how a launch's stages are recorded and reported.
 * The limiter and the record are exercised directly; the runtime is launched without a registered
 * plan, so its diagnostics can be followed through a failure, a repeated launch and an abort
 * without starting a worker.
 */
#include "app/quant/adapters/run/quant_launch_record.h"
#include "app/quant/adapters/run/quant_program_runtime.h"
#include "app/quant/adapters/service/quant_log_limiter.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

TEST(QuantLogLimiterTest, KeepsTheLongestPrefixOfWholeCodePointsWithinTheBudget)
{
    const QString ascii = QString(40000, u'a') + QString(30000, u'b');
    const QString pile = QString(21846, QChar(0x4E2D)); // three bytes each
    // The surrogate counts as three bytes: 65,533 + 3 fills the budget exactly and leaves no room
    // for the y.
    const QString loneSurrogates = QString(65533, u'x') + QChar(0xD800) + u'y';
    // kept counts UTF-16 units, while the budget is 65,536 UTF-8 bytes. For the pair, 65,532 + 4
    // bytes is full, yet that is 65,534 units. The 21,845 three-byte characters take 65,535 bytes;
    // the last byte stays unused rather than splitting a character.
    struct Case {
        const char *name;
        QString text;
        qsizetype kept;
    };
    const Case cases[] = {
        {"chunks of 40,000 and 30,000 ASCII", ascii, 65536},
        {"21,846 three-byte characters", pile, 21845},
        {"a pair is one code point of four bytes", QString(65532, u'x') + QString::fromUcs4(U"\U0001F600\U0001F600"), 65534},
        {"a lone surrogate counts alone", loneSurrogates, 65534},
        {"a short text stays whole", u"short"_s, 5},
        {"two-byte characters", QString(40000, QChar(0x00E9)), 32768},
    };
    for (const Case &c : cases) {
        const QString kept = QuantLogLimiter::prefix(c.text);
        EXPECT_EQ(kept.size(), c.kept) << c.name;
        EXPECT_EQ(kept, c.text.left(c.kept)) << c.name;
        EXPECT_LE(kept.toUtf8().size(), 65536) << c.name;
    }
    // Once full, a following chunk changes nothing.
    const QString full = QuantLogLimiter::prefix(ascii);
    EXPECT_EQ(QuantLogLimiter::prefix(full + u"more"_s), full);
}

TEST(QuantLaunchRecordTest, KeepsTheLastThirtyTwoStagesOldestFirst)
{
    QuantLaunchRecord record;
    // Forty marks overflow the 32 places by eight, so stages 0 to 7 drop out and stage 8 becomes
    // the oldest.
    for (int i = 0; i < 40; ++i)
        record.mark(u"stage %1"_s.arg(i));
    const JsonObject diagnostics = record.diagnostics();
    EXPECT_EQ(diagnostics.keys(), (QStringList{u"elapsed_us"_s, u"cancelled"_s, u"stages"_s}));
    const JsonArray stages = diagnostics.value(u"stages").asArray();
    ASSERT_EQ(stages.size(), 32);
    EXPECT_EQ(test::at(stages.at(0), u"stage"_s), JsonValue("stage 8"));
    EXPECT_EQ(test::at(stages.at(31), u"stage"_s), JsonValue("stage 39"));
    qint64 before = 0;
    for (const JsonValue &stage : stages) {
        // A missing time reads as -1 and fails against the starting 0. Equal times are allowed,
        // since two marks can fall in the same microsecond.
        const qint64 at = test::at(stage, u"elapsed_us"_s).asNumber().toInt64().value_or(-1);
        EXPECT_GE(at, before);
        before = at;
    }
}

TEST(QuantLaunchRecordTest, ALaunchWithoutAPlanStopsAtItsFirstStageAndStaysRegistered)
{
    QuantProgramRuntime runtime([](const QuantPythonPlan &) -> std::unique_ptr<QuantStrategyProgram> { return nullptr; });
    EXPECT_EQ(runtime.launchDiagnostics(u"run:never"_s), (JsonObject{{u"stage"_s, "not_registered"}}));

    QuantRunSnapshot run;
    run.record = JsonObject{{u"run_id"_s, "run:1"}};
    // Turns a launch into text; "launched" stands for no exception, so an unexpected success shows
    // up in the comparison.
    const auto failureOf = [&] {
        try {
            test::runTask(runtime.launch(run));
        } catch (const TavrinException &error) {
            return error.toString().toStdString();
        }
        return std::string("launched");
    };
    EXPECT_EQ(failureOf(), "Bad state: No frozen runtime plan");
    const JsonObject diagnostics = runtime.launchDiagnostics(u"run:1"_s);
    EXPECT_EQ(diagnostics.value(u"cancelled"), JsonValue(false));
    const JsonArray stages = diagnostics.value(u"stages").asArray();
    ASSERT_EQ(stages.size(), 1);
    EXPECT_EQ(test::at(stages.at(0), u"stage"_s), JsonValue("validate_assets"));
    // The failed launch keeps its id, so a second attempt is refused.
    EXPECT_EQ(failureOf(), "Bad state: Launch already exists");

    test::runTask(runtime.abort(u"run:1"_s));
    EXPECT_EQ(runtime.launchDiagnostics(u"run:1"_s).value(u"cancelled"), JsonValue(true));
    // Abort lands at index 1, directly after validate_assets, which shows that the refused second
    // launch added no stage.
    EXPECT_EQ(test::at(runtime.launchDiagnostics(u"run:1"_s), u"stages.1.stage"_s), JsonValue("abort"));
}

} // namespace
} // namespace tavrin
