/*
 * Checks how a StrategyComposition is created, stored, restored and edited as source text. toJson
 * and restore form a round trip that keeps content, positions and pending text but not the undo
 * history. CompositionSourceEditing::edit only fills a buffer; apply then either turns it into a
 * single undoable change or refuses it, leaving the content as it was and setting an error text.
 * Positions live in the stored form and stay out of the source.
 */
#include "app/modules/home/workbench/strategy/document/composition_limits.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"

#include <QRegularExpression>

namespace tavrin {
namespace {

using test::q;

TEST(CompositionDocument, NewDocumentsHaveFreshProjectIdsAndTheDefaultContext)
{
    const StrategyComposition first;
    const StrategyComposition second;
    // The anchored pattern must match the whole id, so extra text at either end fails. The second
    // number is held below 1073741824, which is 2 to the power of 30.
    const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("project_([0-9]+)_([0-9]+)")));
    const QRegularExpressionMatch match = shape.match(first.projectId());
    ASSERT_TRUE(match.hasMatch()) << first.projectId().toStdString();
    EXPECT_LT(match.captured(2).toLongLong(), 1073741824);
    EXPECT_NE(first.projectId(), second.projectId());
    // Counts the default settings, so adding or removing one must be reflected here.
    EXPECT_EQ(first.settings().keys().size(), 24);
    EXPECT_EQ(first.settings().value(u"productScope"), u"any");
    EXPECT_EQ(first.revision(), 0);
    EXPECT_FALSE(first.dirty());
}

// Leaves both a moved node and unapplied text in the document before storing it, since those are
// the parts a restore that looked at the content alone would lose.
TEST(CompositionDocument, StoredFormRestoresEverythingButTheHistory)
{
    StrategyComposition document = test::exampleComposition();
    CompositionNodeEditing::move(document, CompositionNodeId(QStringLiteral("exit")), {12.5, -3});
    CompositionSourceEditing::edit(document, q("{}"));
    const JsonObject stored = document.toJson();
    const StrategyComposition restored = StrategyComposition::restore(stored);
    // Comparing the complete stored text again catches a field that is written but not read back,
    // even when no check below names it.
    EXPECT_EQ(test::compactText(restored.toJson()), test::compactText(stored));
    EXPECT_EQ(restored.revision(), 1);
    EXPECT_TRUE(restored.hasPendingSource());
    EXPECT_FALSE(restored.canUndo());
    EXPECT_FALSE(restored.canRedo());
    EXPECT_EQ(restored.node(u"exit")->position, (CompositionPoint{12.5, -3}));
}

// With no savedRevision stored, restore treats the stored revision as the saved one, here 1. The
// same document counts as dirty before storing and clean afterwards.
TEST(CompositionDocument, AStoredFormWithoutSavedRevisionRestoresClean)
{
    StrategyComposition document = test::exampleComposition();
    JsonObject stored = document.toJson();
    stored.remove(u"savedRevision");
    const StrategyComposition restored = StrategyComposition::restore(stored);
    EXPECT_EQ(restored.savedRevision(), 1);
    EXPECT_FALSE(restored.dirty());
    EXPECT_TRUE(document.dirty());
}

TEST(CompositionDocument, VersionTwoWithoutFunctionsOrProductScopeReadsAsFixed)
{
    const JsonObject v2 = test::strategyFixture(QStringLiteral("graphs/version2.json"));
    const StrategyComposition restored = StrategyComposition::restore(v2);
    EXPECT_TRUE(restored.functions().isEmpty());
    EXPECT_EQ(restored.settings().value(u"productScope"), u"fixed");
    EXPECT_EQ(restored.settings().value(u"symbol"), u"BTCUSDT");

    JsonObject context = v2.value(u"context").toObject();
    // An explicit scope wins, so fixed is just the fallback for input that lacks the key. The
    // context is edited as a separate object and must be inserted again to take effect.
    context.insert(QStringLiteral("productScope"), QStringLiteral("any"));
    JsonObject anyScope = v2;
    anyScope.insert(QStringLiteral("context"), context);
    EXPECT_EQ(StrategyComposition::restore(anyScope).settings().value(u"productScope"), u"any");
}

TEST(CompositionDocument, NodesWithoutStoredPositionsTakeTheLoadGrid)
{
    const StrategyComposition restored = StrategyComposition::restore(test::strategyFixture(QStringLiteral("graphs/version2.json")));
    ASSERT_EQ(restored.nodes().size(), 5);
    // The grid has four columns 240 apart and rows 200 apart, starting at 70, 70. The fifth node,
    // index 4, wraps to the first column: x is 70 and y is 70 + 200 = 270.
    const QList<CompositionPoint> expected{{70, 70}, {310, 70}, {550, 70}, {790, 70}, {70, 270}};
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(restored.nodes()[i].position, expected[i]) << i;
}

TEST(CompositionDocument, UnknownSettingsSurviveAndSignaturesAreDerived)
{
    const StrategyComposition restored = StrategyComposition::restore(test::strategyFixture(QStringLiteral("graphs/version2.json")));
    const CompositionNode *ema = restored.node(u"ema_1");
    EXPECT_EQ(ema->settings.value(u"note"), u"kept");
    EXPECT_EQ(ema->settings.value(u"period"), u"20");
    const CompositionNode *function = restored.node(u"function_1");
    // The node refers to a function id that the document does not hold, and its derived signature
    // is then an empty object. The semantic form below lists functionId alone, so derived values
    // stay out of the source.
    EXPECT_EQ(function->settings.value(u"signature"), u"{}");
    EXPECT_EQ(test::compactText(restored.semantic().value(u"nodes").asArray()[4]),
              R"({"id":"function_1","kind":"function","label":"自定义函数","settings":{"functionId":"missing"},"literals":{}})");
}

// A document of n nodes, m wires, k functions in its stored form.
JsonObject sized(qsizetype nodes, qsizetype wires, qsizetype functions)
{
    // Starts from the stored form of an empty document, so the other required keys are present and
    // only the three lists vary.
    StrategyComposition document(QStringLiteral("project_sized"));
    JsonObject json = document.toJson();
    JsonArray nodeList;
    for (qsizetype i = 0; i < nodes; ++i)
        nodeList.append(JsonObject{{QStringLiteral("id"), QStringLiteral("n%1").arg(i)},
                                   {QStringLiteral("kind"), QStringLiteral("constant")},
                                   {QStringLiteral("label"), QStringLiteral("c")},
                                   {QStringLiteral("settings"), JsonObject()},
                                   {QStringLiteral("literals"), JsonObject()}});
    JsonArray wireList;
    // The wires are identical and name nodes that are not in the list. That is enough here,
    // because restore is expected to accept them and to judge only their number.
    for (qsizetype i = 0; i < wires; ++i)
        wireList.append(CompositionWire{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}.toJson());
    JsonArray functionList;
    // Ids must differ, as the same refusal message covers both duplicates and too many functions;
    // a repeated id would hide which rule was hit.
    for (qsizetype i = 0; i < functions; ++i)
        functionList.append(CompositionFunction{QStringLiteral("f%1").arg(i), QStringLiteral("F"), {}, QStringLiteral("ratio"), QStringLiteral("1")}.toJson());
    json.insert(QStringLiteral("nodes"), nodeList);
    json.insert(QStringLiteral("wires"), wireList);
    json.insert(QStringLiteral("functions"), functionList);
    return json;
}

TEST(CompositionDocument, LimitsAreInclusive)
{
    // Turns the outcome into text: empty when the document is restored, otherwise the message of
    // the FormatException.
    const auto limit = [](qsizetype n, qsizetype w, qsizetype f) -> QString {
        try {
            StrategyComposition::restore(sized(n, w, f));
            return {};
        } catch (const FormatException &failure) {
            return failure.message();
        }
    };
    // All three lists are filled to their limits at once and must pass. The next cases go one past
    // 200, 1000 and 64 in plain numbers, so raising a constant in CompositionLimits makes its case
    // fail.
    EXPECT_EQ(limit(CompositionLimits::kMaxNodes, CompositionLimits::kMaxWires, CompositionLimits::kMaxFunctions), QString());
    EXPECT_EQ(limit(201, 0, 0), q("策略内容超出编辑限制"));
    EXPECT_EQ(limit(0, 1001, 0), q("策略内容超出编辑限制"));
    EXPECT_EQ(limit(0, 0, 65), q("函数重复或超过 64 个"));
}

TEST(CompositionDocument, MovingChangesTheStoredFormButNotTheSource)
{
    StrategyComposition document = test::exampleComposition();
    const QString source = document.source();
    // Text equal to the current source does not count as pending, and the move afterwards must not
    // make it so. That works only because positions are not part of the source.
    CompositionSourceEditing::edit(document, source);
    CompositionNodeEditing::move(document, CompositionNodeId(QStringLiteral("bars")), {1, 2});
    EXPECT_EQ(document.source(), source);
    EXPECT_FALSE(document.hasPendingSource());
    EXPECT_EQ(document.revision(), 1);
}

TEST(CompositionDocument, ApplyingSourceIsOneChangeThatKeepsPositions)
{
    StrategyComposition document = test::exampleComposition();
    // The source carries no positions, so apply has to take them over from the current nodes by
    // id. Moving a node first makes a loss visible.
    CompositionNodeEditing::move(document, CompositionNodeId(QStringLiteral("bars")), {5, 6});
    JsonObject edited = document.semantic();
    JsonObject context = edited.value(u"context").toObject();
    context.insert(QStringLiteral("timeframe"), QStringLiteral("1h"));
    edited.insert(QStringLiteral("context"), context);
    CompositionSourceEditing::edit(document, QString::fromUtf8(Json::pretty(edited)));
    EXPECT_TRUE(document.hasPendingSource());
    EXPECT_TRUE(document.dirty());
    ASSERT_TRUE(CompositionSourceEditing::apply(document)) << document.sourceError().toStdString();
    EXPECT_EQ(document.settings().value(u"timeframe"), u"1h");
    EXPECT_EQ(document.node(u"bars")->position, (CompositionPoint{5, 6}));
    EXPECT_FALSE(document.sourceEdited());
    // The example is at revision 1, and the move does not count, so applying the text gives 2. One
    // undo then brings back 15m and leaves no edited source behind.
    EXPECT_EQ(document.revision(), 2);
    document.undo();
    EXPECT_EQ(document.settings().value(u"timeframe"), u"15m");
    EXPECT_FALSE(document.sourceEdited());
}

TEST(CompositionDocument, RefusedSourceKeepsTheDocumentAndReportsWhy)
{
    struct Case {
        const char *name;
        QString text;
        QString error;
    };
    // One document serves all cases. That holds because a refused apply leaves the content alone,
    // so each case only has to replace the buffer.
    StrategyComposition document = test::exampleComposition();
    JsonObject otherProject = document.semantic();
    otherProject.insert(QStringLiteral("projectId"), QStringLiteral("project_other"));
    JsonObject missingOptimize = document.semantic();
    JsonArray parameters = missingOptimize.value(u"parameters").toArray();
    JsonObject first = parameters[0].toObject();
    first.remove(u"optimize");
    parameters.replace(0, first);
    missingOptimize.insert(QStringLiteral("parameters"), parameters);
    JsonObject badKind = document.semantic();
    JsonArray nodes = badKind.value(u"nodes").toArray();
    JsonObject node = nodes[0].toObject();
    // Kinds are matched by exact case: MA is a kind the description tests add, while ma is refused
    // as unknown.
    node.insert(QStringLiteral("kind"), QStringLiteral("ma"));
    nodes.replace(0, node);
    badKind.insert(QStringLiteral("nodes"), nodes);

    // In the last case é takes two bytes in UTF-8, so 524289 characters make 1048578 bytes, two
    // over the limit of 1048576, although the character count is about half of it.
    const Case cases[] = {
        {"project id edited", QString::fromUtf8(Json::pretty(otherProject)), q("代码中的项目 ID 不能更改")},
        {"parameter without optimize", QString::fromUtf8(Json::pretty(missingOptimize)), q("策略定义结构无效")},
        {"not an object", q("[1]"), q("策略定义结构无效")},
        {"unknown kind", QString::fromUtf8(Json::pretty(badKind)), q("未知节点类型：ma")},
        // The limit counts UTF-8 bytes, not characters.
        {"over a megabyte", QString(524289, QChar(0xE9)), q("代码超过 1 MB")},
    };
    for (const Case &c : cases) {
        CompositionSourceEditing::edit(document, c.text);
        // Taken after edit and before apply, so the comparisons below measure what apply did and
        // not what editing the buffer did.
        const QByteArray content = Json::compact(document.semantic());
        const auto undo = document.undoStack();
        EXPECT_FALSE(CompositionSourceEditing::apply(document)) << c.name;
        EXPECT_EQ(document.sourceError(), c.error) << c.name;
        // The refused text stays in the buffer, so it can be corrected and applied again.
        EXPECT_EQ(document.sourceBuffer(), c.text) << c.name;
        EXPECT_EQ(Json::compact(document.semantic()), content) << c.name;
        EXPECT_EQ(document.undoStack(), undo) << c.name;
    }
    // Cut-off JSON fails in parsing, before the structure is looked at. Only the presence of an
    // error is checked, not its wording.
    CompositionSourceEditing::edit(document, q("{\"format\": "));
    EXPECT_FALSE(CompositionSourceEditing::apply(document));
    EXPECT_FALSE(document.sourceError().isEmpty());
}

TEST(CompositionDocument, CopyForImportTakesANewIdentityWithoutPreparedRequests)
{
    StrategyComposition document = test::exampleComposition();
    CompositionNodeEditing::select(document, CompositionNodeId(QStringLiteral("slow")));
    const StrategyComposition copy = document.copyForImport();
    EXPECT_NE(copy.projectId(), document.projectId());
    // The copy records where it came from in originProjectId, while selection and revision carry
    // over unchanged.
    EXPECT_EQ(copy.originProjectId(), document.projectId());
    EXPECT_EQ(copy.selected(), u"slow");
    EXPECT_EQ(copy.revision(), document.revision());
    EXPECT_FALSE(copy.preparedInput().has_value());
}

TEST(CompositionDocument, RestoreNeedsAProjectId)
{
    JsonObject stored = StrategyComposition().toJson();
    stored.remove(u"projectId");
    try {
        StrategyComposition::restore(stored);
        // Reached only if restore accepts the document, so a missing exception fails the test
        // instead of passing silently.
        FAIL();
    } catch (const FormatException &failure) {
        EXPECT_EQ(failure.message(), q("缺少项目 ID"));
    }
}

} // namespace
} // namespace tavrin
