/*
 * Checks which market data the nodes of a strategy composition end up using. Each test starts from
 * the shared example composition, edits it through the node, wire, parameter and context helpers,
 * and then asks the binding functions for the outcome. The first test follows symbol, timeframe
 * and datasets from the document's context down to single nodes; the second follows an indicator
 * back to its market source and the unit its samples are counted in.
 */
#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/bindings/composition_indicator_sources.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

namespace tavrin {
namespace {

using test::q;

// Sets up a bars node that inherits everything, one with its own symbol, one with a blank symbol
// and its own training dataset, and a quotes node whose age limit refers to a parameter. Their
// ids, bars_1, bars_2 and quotes_1, follow from the order of adding.
TEST(CompositionBindings, DataNodesInheritWhatTheyLeaveEmpty)
{
    StrategyComposition document = test::exampleComposition();
    CompositionContextConfiguration::configureProductScope(document, QStringLiteral("fixed"));
    CompositionContextConfiguration::selectDataset(document, QStringLiteral("main"), QStringLiteral("BTCUSDT"),
                                                   QStringLiteral("1h"));
    const QString other = CompositionNodeEditing::add(document, QStringLiteral("bars")).text();
    CompositionNodeEditing::updateNode(document, CompositionNodeId(other), QStringLiteral("symbol"),
                                       QStringLiteral("ETHUSDT"));
    // A symbol of nothing but blanks counts as left empty, so this node should fall back to
    // BTCUSDT.
    const QString spaces = CompositionNodeEditing::add(document, QStringLiteral("bars")).text();
    CompositionNodeEditing::updateNode(document, CompositionNodeId(spaces), QStringLiteral("symbol"),
                                       QStringLiteral("  "));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(spaces), QStringLiteral("trainingDataset"),
                                       QStringLiteral("own"));
    const QString quotes = CompositionNodeEditing::add(document, QStringLiteral("quotes")).text();
    // The first parameter added gets the id parameter_1, which the "$parameter_1" setting refers
    // to.
    CompositionParameterEditing::addParameter(document);
    CompositionNodeEditing::updateNode(document, CompositionNodeId(quotes), QStringLiteral("maxAgeSeconds"),
                                       QStringLiteral("$parameter_1"));

    const CompositionNode &bars = *document.node(u"bars");
    EXPECT_EQ(CompositionDataBindings::sourceSymbol(document.content(), bars), u"BTCUSDT");
    EXPECT_EQ(CompositionDataBindings::sourceTimeframe(document.content(), bars), u"1h");
    EXPECT_EQ(CompositionDataBindings::bindingDataset(document.content(), bars, u"dataset"), u"main");
    // The dataset "main" was selected for BTCUSDT. This node asks for ETHUSDT, so it must not
    // inherit it and gets an empty name instead, although it still inherits the 1h timeframe.
    EXPECT_EQ(CompositionDataBindings::bindingDataset(document.content(), *document.node(other), u"dataset"),
              QString());
    EXPECT_EQ(CompositionDataBindings::sourceSymbol(document.content(), *document.node(spaces)), u"BTCUSDT");
    EXPECT_TRUE(CompositionDataBindings::usesQuotes(document.content()));
    QStringList records;
    for (const CompositionTextMap &binding : CompositionDataBindings::dataBindings(document.content()))
        records.append(QString::fromUtf8(Json::compact(binding.toJson())));
    // Comparing compact JSON text pins the order of nodes and keys as well as the values. bars_2
    // has both the inherited "main" and its own training dataset. The quotes record has the
    // timeframe "rt" and no dataset, and its maxAgeSeconds is the plain value 20, not the text of
    // the parameter reference.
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
    EXPECT_EQ(CompositionIndicatorSources::indicatorSource(document.content(), *document.node(u"fast"))->id, u"bars");
    // The node "up" has no indicator source of its own, and the answer is a null pointer, so
    // callers must test it before use.
    EXPECT_EQ(CompositionIndicatorSources::indicatorSource(document.content(), *document.node(u"up")), nullptr);
    EXPECT_EQ(CompositionIndicatorSources::indicatorSampleUnit(document.content(), *document.node(u"entry")),
              q("K线根数"));
    // A freshly added rsi has no market behind it, so its unit is the neutral sample count. Once
    // bound to "rt" it is fed by a quotes node and counts quotes, as the entry node above counts
    // bars.
    const QString rsi = CompositionNodeEditing::add(document, QStringLiteral("rsi")).text();
    EXPECT_EQ(CompositionIndicatorSources::indicatorSampleUnit(document.content(), *document.node(rsi)), q("样本数"));
    CompositionIndicatorSources::bindIndicatorMarket(document, CompositionNodeId(rsi), QStringLiteral("rt"));
    EXPECT_EQ(CompositionIndicatorSources::indicatorSampleUnit(document.content(), *document.node(rsi)), q("报价次数"));
    EXPECT_EQ(CompositionIndicatorSources::indicatorSource(document.content(), *document.node(rsi))->kind, u"quotes");
    const QString sma = CompositionNodeEditing::add(document, QStringLiteral("sma")).text();
    // An empty optional means the wire was accepted. Without that check, the null source below
    // could just mean that nothing was connected.
    ASSERT_EQ(CompositionWireEditing::connect(document, CompositionNodeId(QStringLiteral("fast")),
                                              CompositionPortId(QStringLiteral("value")), CompositionNodeId(sma),
                                              CompositionPortId(QStringLiteral("price"))),
              std::nullopt);
    // This sma reads the output of "fast", not a market node. The search doesn't go on through
    // "fast" to its bars, so there is no direct source.
    EXPECT_EQ(CompositionIndicatorSources::indicatorSource(document.content(), *document.node(sma)), nullptr);
    // Only indicators are unwired; another node is left alone, unrecorded.
    const qint64 revision = document.revision();
    // The revision is noted first so that both effects can be ruled out: the wire into port "a"
    // must remain, and the call must not count as an edit.
    CompositionIndicatorSources::clearIndicatorMarket(document, CompositionNodeId(QStringLiteral("up")));
    EXPECT_NE(CompositionGraph::incoming(document.content(), u"up", u"a"), nullptr);
    EXPECT_EQ(document.revision(), revision);
}

} // namespace
} // namespace tavrin
