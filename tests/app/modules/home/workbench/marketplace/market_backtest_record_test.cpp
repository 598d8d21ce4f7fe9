#include "app/modules/home/workbench/marketplace/market_backtest_record.h"

#include "app/modules/home/workbench/marketplace/market_backtest_submission.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/generation/strategy_template.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/ziv/ziv_frozen_input.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(MarketBacktestRecordTest, SamplingKeepsBothEndsEvenlyAndDrawdownIsThePeakToTroughFall)
{
    EXPECT_EQ(MarketBacktestRecord::sampled(3, 512), (QList<qsizetype>{0, 1, 2}));
    EXPECT_TRUE(MarketBacktestRecord::sampled(0, 512).isEmpty());
    const QList<qsizetype> kept = MarketBacktestRecord::sampled(1500, 512);
    ASSERT_EQ(kept.size(), 512);
    EXPECT_EQ(kept.first(), 0);
    EXPECT_EQ(kept.last(), 1499);
    EXPECT_TRUE(std::is_sorted(kept.cbegin(), kept.cend()));
    EXPECT_EQ(std::adjacent_find(kept.cbegin(), kept.cend()), kept.cend());

    const auto curve = [](std::initializer_list<const char *> values) {
        JsonArray points;
        for (const char *value : values)
            points.append(JsonObject{{QStringLiteral("equity"), QString::fromLatin1(value)}});
        return points;
    };
    EXPECT_EQ(MarketBacktestRecord::maxDrawdown(curve({"100", "120.5", "90.25", "130", "110"})), QStringLiteral("30.25"));
    EXPECT_EQ(MarketBacktestRecord::maxDrawdown(curve({"100", "101", "102"})), QStringLiteral("0"));
    // Unreadable points are passed over, not taken as zero.
    EXPECT_EQ(MarketBacktestRecord::maxDrawdown(curve({"100", "x", "95"})), QStringLiteral("5"));
}

TEST(MarketBacktestRecordTest, ARunBecomesARecordThatPassesThePublicationCheck)
{
    std::unique_ptr<VisualStrategyDocument> draft = StrategyTemplate::all().first().instantiate(QStringLiteral("MACD"));
    const QString contents = QString::fromUtf8(StrategyProjectFile::encode(*draft));
    const JsonObject request = CompositionRunCompiler::freeze(*draft->composition());
    draft->dispose();

    JsonArray curve;
    JsonArray fills;
    for (int i = 0; i < 1000; ++i) {
        curve.append(JsonObject{{QStringLiteral("timestamp_ns"), QString::number(i) + QStringLiteral("000")},
                                {QStringLiteral("equity"), QString::number(10000 + (i % 7))}});
        fills.append(JsonObject{{QStringLiteral("timestamp_ns"), QStringLiteral("5")}, {QStringLiteral("side"), QStringLiteral("buy")},
                                {QStringLiteral("quantity"), QStringLiteral("1")}, {QStringLiteral("price"), QStringLiteral("2.5")},
                                {QStringLiteral("fee"), QStringLiteral("0.01")}});
    }
    const JsonObject metrics{{QStringLiteral("initial_equity"), QStringLiteral("10000")}, {QStringLiteral("final_equity"), QStringLiteral("10006")},
                             {QStringLiteral("net_profit"), QStringLiteral("6")}, {QStringLiteral("total_return"), QStringLiteral("0.0006")},
                             {QStringLiteral("max_drawdown_ratio"), QStringLiteral("0.0006")}, {QStringLiteral("fees"), QStringLiteral("1.5")}};
    const JsonObject report{{QStringLiteral("metrics"), metrics}, {QStringLiteral("equity_curve"), curve},
                            {QStringLiteral("fills"), fills}, {QStringLiteral("bars_run"), 1000}};
    const JsonObject spec{{QStringLiteral("dataset_id"), QStringLiteral("ds-1")},
                          {QStringLiteral("snapshot_sha256"), QStringLiteral("abcdef0123456789")},
                          {QStringLiteral("instrument"), JsonObject{{QStringLiteral("id"), QStringLiteral("BTC-USDT")}}},
                          {QStringLiteral("timeframe"), JsonObject{{QStringLiteral("id"), QStringLiteral("1h")}}}};
    const JsonObject input = zivRunInput(JsonObject{{QStringLiteral("id"), QStringLiteral("main")}, {QStringLiteral("csv"), QStringLiteral("")},
                                                    {QStringLiteral("history_spec"), spec}, {QStringLiteral("start_ns"), QStringLiteral("1")},
                                                    {QStringLiteral("end_ns"), QStringLiteral("2")}, {QStringLiteral("warmup_bars"), 3}});
    const JsonObject stored{{QStringLiteral("semantic_id"), quantDigest(request.value(u"strategy"))},
                            {QStringLiteral("engine_request"), request}};
    const JsonObject record = MarketBacktestRecord::build({report, stored, input, QStringLiteral("run:1:engine"), QStringLiteral("2024-01-01")}, contents);

    EXPECT_NO_THROW(MarketBacktestSubmission::validate(record, contents));
    EXPECT_EQ(record.value(u"equity").toArray().size(), 512);
    EXPECT_EQ(record.value(u"equityTotal"), JsonValue(1000));
    EXPECT_EQ(record.value(u"fills").toArray().size(), 200);
    EXPECT_EQ(record.value(u"fillTotal"), JsonValue(1000));
    EXPECT_EQ(record.value(u"metrics").toObject().value(u"max_drawdown"), JsonValue(QStringLiteral("6")));
    const JsonObject dataset = record.value(u"datasets").toArray().at(0).toObject();
    EXPECT_EQ(dataset.value(u"symbol"), JsonValue(QStringLiteral("BTC-USDT")));
    EXPECT_EQ(dataset.value(u"currency"), JsonValue(QStringLiteral("USDT")));
    EXPECT_EQ(dataset.value(u"warmupBars"), JsonValue(3));
    EXPECT_FALSE(record.value(u"configuration").toObject().isEmpty());
    // The same run recorded for other contents is not this model's.
    EXPECT_THROW(MarketBacktestSubmission::validate(record, contents + QStringLiteral(" ")), FormatException);

    // The stored run names the strategy the contents compile to.
    EXPECT_EQ(MarketBacktestRecord::semanticIdOf(contents), stored.value(u"semantic_id").asString());
    EXPECT_TRUE(MarketBacktestRecord::semanticIdOf(QStringLiteral("{}")).isEmpty());
}

} // namespace
} // namespace tavrin
