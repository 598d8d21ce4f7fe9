#include "app/modules/home/widgets/marketplace/market_backtest_rows.h"

#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

JsonObject record(const char *json) { return Json::parse(QByteArrayView(json)).toObject(); }

QString valueOf(const QList<MarketBacktestRows::Row> &rows, const QString &label)
{
    for (const MarketBacktestRows::Row &row : rows) {
        if (row.label == label)
            return row.value;
    }
    return QStringLiteral("<none>");
}

TEST(MarketBacktestRowsTest, DatasetsMoneyRatesAndOptionalRows)
{
    const QList<MarketBacktestRows::Row> bare = MarketBacktestRows::rows(record(R"({"metrics":{"initial_equity":"-0.004"}})"));
    EXPECT_EQ(valueOf(bare, QStringLiteral("初始权益")), QStringLiteral("0.00 "));
    EXPECT_EQ(valueOf(bare, QStringLiteral("回测数据")), QStringLiteral("<none>"));
    EXPECT_EQ(valueOf(bare, QStringLiteral("资金模式")), QStringLiteral("—"));
    EXPECT_EQ(valueOf(bare, QStringLiteral("手续费比例")), QStringLiteral("—"));
    EXPECT_EQ(valueOf(bare, QStringLiteral("最低手续费")), QStringLiteral("<none>"));
    EXPECT_EQ(MarketBacktestRows::identifiers(record("{}")).size(), 5);

    const JsonObject two = record(R"({"datasets":[{"symbol":"BTC-USDT","timeframe":"1h","currency":"USDT","startNs":"1704067200000000000",
        "endNs":"1704067200500000000","dataSha256":"a"},{"symbol":"ETH","currency":"EUR","dataSha256":"b"}],
        "metrics":{"initial_equity":"1234567.895","total_return":"0.1234","fees":"1e5"},
        "configuration":{"feeBps":"2.5","slippageBps":"x","minimumFee":null,"entryPercent":20,"capitalModel":"cash"},
        "parameters":{"快线":"12"}})");
    const QList<MarketBacktestRows::Row> rows = MarketBacktestRows::rows(two);
    EXPECT_EQ(std::count_if(rows.cbegin(), rows.cend(), [](const auto &row) { return row.label == u"回测数据"; }), 2);
    EXPECT_EQ(rows.size(), 1 + 12 + 9 + 2 + 1);
    EXPECT_EQ(valueOf(rows, QStringLiteral("初始权益")), QStringLiteral("1,234,567.90 USDT"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("回测收益")), QStringLiteral("12.34%"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("累计手续费")), QStringLiteral("—"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("手续费比例")), QStringLiteral("0.0250%"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("滑点比例")), QStringLiteral("—"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("单次权益比例")), QStringLiteral("20%"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("资金模式")), QStringLiteral("cash"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("快线")), QStringLiteral("12"));
    EXPECT_EQ(valueOf(rows, QStringLiteral("回测区间")), QStringLiteral("2024-01-01 00:00:00 UTC → 2024-01-01 00:00:00.500Z"));
    EXPECT_EQ(MarketBacktestRows::identifiers(two).size(), 7);
    EXPECT_EQ(MarketBacktestRows::identifiers(two).last(), (MarketBacktestRows::Row{QStringLiteral("dataSha256"), QStringLiteral("b")}));
}

TEST(MarketBacktestRowsTest, SamplingAndFillNotesAndTheDialogHeight)
{
    QByteArray equity = "[";
    for (int i = 0; i < 512; ++i)
        equity += (i ? ",{\"equity\":\"1\"}" : "{\"equity\":\"1\"}");
    equity += "]";
    EXPECT_FALSE(MarketBacktestRows::sampled(record(("{\"equity\":" + equity + ",\"equityTotal\":512}").constData())));
    EXPECT_TRUE(MarketBacktestRows::sampled(record(("{\"equity\":" + equity + ",\"equityTotal\":513}").constData())));
    EXPECT_FALSE(MarketBacktestRows::sampled(record(("{\"equity\":" + equity + "}").constData())));

    EXPECT_TRUE(MarketBacktestRows::fillLines(record(R"({"fills":[],"fillTotal":0})")).isEmpty());
    EXPECT_FALSE(MarketBacktestRows::fillsCut(record(R"({"fills":[],"fillTotal":0})")));
    EXPECT_TRUE(MarketBacktestRows::fillsCut(record(R"({"fills":[],"fillTotal":5})")));
    EXPECT_EQ(MarketBacktestRows::fillLines(record(R"({"fills":[{"timestampNs":"1704067200000000000","side":"buy","quantity":"1","price":"2.5","fee":"0.01"}]})")),
              QStringList{QStringLiteral("2024-01-01 00:00:00 UTC · buy · 1 @ 2.5 · 0.01")});

    EXPECT_EQ(MarketBacktestRows::dialogBodyHeight(300), 100);
    EXPECT_EQ(MarketBacktestRows::dialogBodyHeight(700), 480);
    EXPECT_EQ(MarketBacktestRows::dialogBodyHeight(1000), 620);
}

} // namespace
} // namespace tavrin
