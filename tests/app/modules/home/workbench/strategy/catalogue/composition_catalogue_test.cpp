/*
 * Checks the catalogue of node kinds and how a single node's settings change what the catalogue
 * says. Some tests walk the fixed entries for order, categories and the split between actions and
 * other nodes. Others build a node with nodeOf() and ask it for its own spec, since condition
 * groups and function nodes derive their ports from settings. The last test resolves generic port
 * types, which for a parameter node also depends on the document's parameters.
 */
#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

namespace tavrin {
namespace {

using test::q;

// Reduces ports to their names in order, so a whole port list can be compared at once.
QStringList portNames(const QList<CompositionPort> &ports)
{
    QStringList names;
    for (const CompositionPort &port : ports)
        names.append(port.name);
    return names;
}

// Starts from the kind's default settings and lays the given ones over them, so a test states just
// what differs. An unknown kind throws, as compositionSpec() does.
CompositionNode nodeOf(const QString &kind, const CompositionTextMap &settings = {})
{
    CompositionNode node;
    node.id = QStringLiteral("n");
    node.kind = kind;
    node.settings = compositionSpec(kind).defaults;
    node.settings.insertAll(settings);
    return node;
}

TEST(CompositionCatalogue, HoldsFortyOneCaseSensitiveKindsInPaletteOrder)
{
    const QList<CompositionSpec> &entries = CompositionCatalogue::entries();
    ASSERT_EQ(entries.size(), 41);
    EXPECT_EQ(entries.first().kind, u"quotes");
    EXPECT_EQ(entries.last().kind, u"function");
    EXPECT_EQ(compositionSpec(u"MA").label, u"Moving Average");
    // Kinds that differ only in case are separate entries: "ATR" and "atr" have different labels,
    // "BOLL" and "boll" different defaults.
    EXPECT_NE(compositionSpec(u"ATR").label, compositionSpec(u"atr").label);
    EXPECT_NE(compositionSpec(u"BOLL").defaults, compositionSpec(u"boll").defaults);
    QStringList categories;
    for (const CompositionSpec &spec : entries) {
        // Keeps each category at its first appearance, so the list below checks their order as
        // well as their names.
        if (!categories.contains(spec.category))
            categories.append(spec.category);
        EXPECT_FALSE(spec.description.isEmpty()) << spec.kind.toStdString();
    }
    EXPECT_EQ(categories, test::qs({"数据与参数", "指标与计算", "条件与事件", "状态与时间", "交易动作", "自定义函数"}));
    try {
        compositionSpec(u"ma");
        // Reached only if the lookup didn't throw. "MA" exists but "ma" does not, so the lookup
        // must not ignore case.
        FAIL();
    } catch (const FormatException &failure) {
        EXPECT_EQ(failure.message(), q("未知节点类型：ma"));
    }
}

TEST(CompositionCatalogue, OnlyTheThreeTradingKindsAreActionsAndHaveNoOutputs)
{
    for (const CompositionSpec &spec : CompositionCatalogue::entries()) {
        const bool action = nodeOf(spec.kind).isAction();
        EXPECT_EQ(action, spec.kind == u"entry" || spec.kind == u"exit" || spec.kind == u"cancelOrders");
        // Having no outputs and being an action must go together for each kind, in both
        // directions.
        EXPECT_EQ(spec.outputs.isEmpty(), action) << spec.kind.toStdString();
    }
}

TEST(CompositionCatalogue, ConditionGroupsTakeTheirInputCountFromTheSetting)
{
    struct Case {
        const char *count;
        qsizetype inputs;
        const char *last;
    };
    // The count is held between 2 and 32: "1" gives 2 inputs and "40" gives 32. Text that is no
    // number gives 2, while the hexadecimal "0x3" is read as 3.
    const Case cases[] = {{"5", 5, "condition_5"}, {"1", 2, "b"}, {"40", 32, "condition_32"}, {"x", 2, "b"}, {"0x3", 3, "condition_3"}};
    for (const Case &c : cases) {
        const QStringList names = portNames(nodeOf(QStringLiteral("and"), {{QStringLiteral("inputCount"), q(c.count)}}).spec().inputs);
        EXPECT_EQ(names.size(), c.inputs) << c.count;
        EXPECT_EQ(names.last(), q(c.last)) << c.count;
    }
    // The first two inputs are named a and b; numbered names begin with the third.
    EXPECT_EQ(portNames(nodeOf(QStringLiteral("or"), {{QStringLiteral("inputCount"), QStringLiteral("3")}}).spec().inputs),
              test::qs({"a", "b", "condition_3"}));
}

TEST(CompositionCatalogue, FunctionNodesUseOnlyUsableSignatures)
{
    // Builds the pairs "x0":"price" to "x16":"price", with a comma before each but the first. That
    // is valid JSON, so the refusal below comes from the number of inputs.
    QString seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen += QStringLiteral("%1\"x%2\":\"price\"").arg(i ? QStringLiteral(",") : QString()).arg(i);
    struct Case {
        QString signature;
        QStringList inputs;
        const char *output;
    };
    // A signature is taken whole or not at all. With the output type "number", even the valid
    // input p is dropped, and the node falls back to no inputs and a single ratio output.
    const Case cases[] = {
        {q(R"({"inputs":{"p":"price","q":"quantity"},"outputType":"money"})"), test::qs({"p", "q"}), "money"},
        {QStringLiteral("{\"inputs\":{") + seventeen + QStringLiteral("},\"outputType\":\"price\"}"), {}, "ratio"},
        {q(R"({"inputs":{"p":"value"},"outputType":"price"})"), {}, "ratio"},
        {q(R"({"inputs":{"p":"price"},"outputType":"number"})"), {}, "ratio"},
        {q(R"({"inputs":{},"outputType":"price"})"), {}, "ratio"},
        {q("not json"), {}, "ratio"},
    };
    for (const Case &c : cases) {
        const CompositionSpec spec = nodeOf(QStringLiteral("function"), {{QStringLiteral("signature"), c.signature}}).spec();
        EXPECT_EQ(portNames(spec.inputs), c.inputs) << c.signature.toStdString();
        // Has to be fatal, because the next check indexes the first output.
        ASSERT_EQ(spec.outputs.size(), 1);
        EXPECT_EQ(spec.outputs[0].type, q(c.output)) << c.signature.toStdString();
    }
}

TEST(CompositionCatalogue, GenericPortsResolvePerNode)
{
    StrategyComposition document(QStringLiteral("project_types"));
    CompositionParameterEditing::addParameter(document);
    // The type is set to integer so that a resolved parameter can be told apart from the ratio
    // given for a missing one.
    CompositionParameterEditing::editParameter(document, CompositionParameterId(QStringLiteral("parameter_1")), QStringLiteral("type"),
                                               QStringLiteral("integer"));
    // The second field is the port's type: "value" leaves it to the node, while "ratio" is already
    // definite.
    const CompositionPort generic{QStringLiteral("value"), QStringLiteral("value"), false};
    const CompositionPort fixed{QStringLiteral("a"), QStringLiteral("ratio"), false};
    EXPECT_EQ(document.content().type(
                  nodeOf(QStringLiteral("parameter"), {{QStringLiteral("parameter"), QStringLiteral("parameter_1")}}),
                  generic),
              u"integer");
    EXPECT_EQ(
        document.content().type(
            nodeOf(QStringLiteral("parameter"), {{QStringLiteral("parameter"), QStringLiteral("gone")}}), generic),
        u"ratio");
    EXPECT_EQ(document.content().type(
                  nodeOf(QStringLiteral("constant"), {{QStringLiteral("type"), QStringLiteral("price")}}), generic),
              u"price");
    CompositionNode crossing = nodeOf(QStringLiteral("crossUp"));
    // nodeOf() copies the defaults, so any type setting has to be removed to reach the fallback of
    // the kind: price for crossUp, ratio for compare.
    crossing.settings.remove(u"type");
    EXPECT_EQ(document.content().type(crossing, generic), u"price");
    CompositionNode compare = nodeOf(QStringLiteral("compare"));
    compare.settings.remove(u"type");
    EXPECT_EQ(document.content().type(compare, generic), u"ratio");
    EXPECT_EQ(document.content().type(compare, fixed), u"ratio");
}

} // namespace
} // namespace tavrin
