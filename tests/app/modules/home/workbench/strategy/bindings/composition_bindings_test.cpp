#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

namespace tavrin {
namespace {

using test::q;

TEST(CompositionBindings, DataNodesInheritWhatTheyLeaveEmpty)
{
    StrategyComposition document = test::exampleComposition();
    document.configureProductScope(QStringLiteral("fixed"));
    document.selectDataset(QStringLiteral("main"), QStringLiteral("BTCUSDT"), QStringLiteral("1h"));
    const QString other = document.add(QStringLiteral("bars"));
    document.updateNode(other, QStringLiteral("symbol"), QStringLiteral("ETHUSDT"));
    const QString spaces = document.add(QStringLiteral("bars"));
    document.updateNode(spaces, QStringLiteral("symbol"), QStringLiteral("  "));
    document.updateNode(spaces, QStringLiteral("trainingDataset"), QStringLiteral("own"));
    const QString quotes = document.add(QStringLiteral("quotes"));
    document.addParameter();
    document.updateNode(quotes, QStringLiteral("maxAgeSeconds"), QStringLiteral("$parameter_1"));

    const CompositionNode &bars = *document.node(u"bars");
    EXPECT_EQ(document.sourceSymbol(bars), u"BTCUSDT");
    EXPECT_EQ(document.sourceTimeframe(bars), u"1h");
    EXPECT_EQ(document.bindingDataset(bars, u"dataset"), u"main");
    EXPECT_EQ(document.bindingDataset(*document.node(other), u"dataset"), QString());
    EXPECT_EQ(document.sourceSymbol(*document.node(spaces)), u"BTCUSDT");
    EXPECT_TRUE(document.usesQuotes());
    QStringList records;
    for (const CompositionTextMap &binding : document.dataBindings())
        records.append(QString::fromUtf8(Json::compact(binding.toJson())));
    EXPECT_EQ(records, test::qs({
        R"({"nodeId":"bars","symbol":"BTCUSDT","timeframe":"1h","dataset":"main","trainingDataset":"","validationDataset":"","alignment":"latest_closed","maxAgeSeconds":"86400"})",
        R"({"nodeId":"bars_1","symbol":"ETHUSDT","timeframe":"1h","dataset":"","trainingDataset":"","validationDataset":"","alignment":"latest_closed","maxAgeSeconds":"86400"})",
        R"({"nodeId":"bars_2","symbol":"BTCUSDT","timeframe":"1h","dataset":"main","trainingDataset":"own","validationDataset":"","alignment":"latest_closed","maxAgeSeconds":"86400"})",
        R"({"nodeId":"quotes_1","symbol":"BTCUSDT","timeframe":"rt","dataset":"","trainingDataset":"","validationDataset":"","alignment":"quote","maxAgeSeconds":"20"})",
    }));
}

TEST(CompositionBindings, IndicatorSourcesAndSampleUnits)
{
    StrategyComposition document = test::exampleComposition();
    EXPECT_EQ(document.indicatorSource(*document.node(u"fast"))->id, u"bars");
    EXPECT_EQ(document.indicatorSource(*document.node(u"up")), nullptr);
    EXPECT_EQ(document.indicatorSampleUnit(*document.node(u"entry")), q("K线根数"));
    const QString rsi = document.add(QStringLiteral("rsi"));
    EXPECT_EQ(document.indicatorSampleUnit(*document.node(rsi)), q("样本数"));
    document.bindIndicatorMarket(rsi, QStringLiteral("rt"));
    EXPECT_EQ(document.indicatorSampleUnit(*document.node(rsi)), q("报价次数"));
    EXPECT_EQ(document.indicatorSource(*document.node(rsi))->kind, u"quotes");
    const QString sma = document.add(QStringLiteral("sma"));
    ASSERT_EQ(CompositionWireEditing::connect(document, CompositionNodeId(QStringLiteral("fast")),
                                              CompositionPortId(QStringLiteral("value")), CompositionNodeId(sma),
                                              CompositionPortId(QStringLiteral("price"))),
              std::nullopt);
    EXPECT_EQ(document.indicatorSource(*document.node(sma)), nullptr);
    // Only indicators are unwired; another node is left alone, unrecorded.
    const qint64 revision = document.revision();
    document.clearIndicatorMarket(QStringLiteral("up"));
    EXPECT_NE(document.incoming(u"up", u"a"), nullptr);
    EXPECT_EQ(document.revision(), revision);
}

} // namespace
} // namespace tavrin
