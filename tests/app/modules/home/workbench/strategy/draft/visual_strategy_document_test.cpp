/*
 * Pins the behaviour of the visual strategy draft: the example it starts from, its stored form,
 * edits with their undo steps, code file limits and Python projects. The restore tests take the
 * JSON of a working draft, swap single values with withValue and build a second draft from the
 * result. The edit tests call the draft's own operations and then read its revision and histories,
 * with ChangeCounter for signals and DraftState for refusals that must leave no trace.
 */
#include "app/modules/home/workbench/strategy/draft/draft_test_support.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"

namespace tavrin {
namespace {

using test::q;

// Gives a copy of the JSON with one value replaced. For "nodes.1.x" it goes into the key nodes,
// list element 1 and then the key x. A final map key that is not there yet is inserted, as with
// "nodes.0.parameters.extra".
JsonObject withValue(JsonObject json, const QString &path, const JsonValue &value)
{
    // path: "key" or "key.index.key" into nested lists and maps.
    const QStringList parts = path.split(u'.');
    // A std::function, because the lambda calls itself by name. Each level copies its list or map,
    // sets the changed child and returns the copy, so the JSON passed in stays as it was.
    std::function<JsonValue(const JsonValue &, qsizetype)> set = [&](const JsonValue &at, qsizetype i) -> JsonValue {
        if (i == parts.size())
            return value;
        if (at.isArray()) {
            JsonArray list = at.asArray();
            const qsizetype index = parts[i].toLongLong();
            // Replaces an element and adds none, so the index in the path must already exist in
            // the list.
            list.replace(index, set(list.at(index), i + 1));
            return list;
        }
        JsonObject object = at.toObject();
        if (i + 1 == parts.size() && value.isNull() && path.endsWith(u'!'))
            object.remove(parts[i]);
        else
            object.insert(parts[i], set(object.value(parts[i]), i + 1));
        return object;
    };
    return set(json, 0).asObject();
}

TEST(VisualStrategyDocument, ANewDraftIsTheUnsavedExample)
{
    VisualStrategyDocument draft;
    EXPECT_EQ(draft.name(), q("EMA 趋势 + RSI 过滤策略"));
    EXPECT_EQ(draft.nodes().size(), 7);
    EXPECT_EQ(draft.edges().size(), 7);
    EXPECT_EQ(draft.selectedId(), q("rsi"));
    EXPECT_EQ(draft.revision(), 0);
    // Differs from revision 0, so a new draft does not count as saved although nothing was edited.
    EXPECT_EQ(draft.savedRevision(), -1);
    EXPECT_FALSE(draft.restoreFailed());
    EXPECT_EQ(draft.codeFiles().keys(), StrategyCodeProject::sampleWorkspace().keys());
    const JsonObject json = draft.toJson();
    EXPECT_EQ(json.keys(), test::qs({"schemaVersion", "name", "selectedId", "nodes", "edges", "configuration",
                                     "parameterRegistry", "codeFiles", "authoringMode", "activeCodePath"}));
    // Text is compared so that number forms count: the capital is written as 100000.0, the trials
    // as 100.
    EXPECT_EQ(test::compactText(json.value(u"configuration")),
              R"({"initialCapital":100000.0,"fee":0.1,"trials":100,"environment":"模拟环境","frequency":"每根 K 线"})");
    EXPECT_EQ(test::compactText(json.value(u"nodes").asArray().at(2)),
              R"({"id":"rsi","kind":"rsi","x":210.0,"y":305.0,"parameters":{"period":14,"price":"收盘价",)"
              R"("method":"Wilder","threshold":30,"RSI":true,"Overbought":false,"Oversold":false}})");
    EXPECT_EQ(test::compactText(json.value(u"parameterRegistry").asArray().at(3)),
              R"({"id":"stop_loss","name":"stop_loss","displayName":"Stop Loss","type":"percentage","default":0.015,)"
              R"("minimum":0.01,"maximum":0.2,"step":0.01,"optimizable":true,"description":"止损比例（如 0.05 = 5%）",)"
              R"("options":[],"binding":"stop_loss"})");
    EXPECT_EQ(test::compactText(json.value(u"parameterRegistry").asArray().at(0).asObject().value(u"maximum")), "50");
}

TEST(VisualStrategyDocument, StoredFormsRoundTripByteForByte)
{
    VisualStrategyDocument example;
    VisualStrategyDocument python;
    python.createPythonProject();
    python.pythonBacktest();
    // The project comes first because binding an environment to a visual draft is refused.
    python.bindPythonEnvironment({{q("binding_id"), "b"}, {q("sdk_commit"), "c"}, {q("python_version"), "3.11"}});
    VisualStrategyDocument composed;
    composed.createComposition(true);
    composed.pythonBacktest();
    for (VisualStrategyDocument *draft : {&example, &python, &composed}) {
        const std::string stored = test::compactText(draft->toJson());
        VisualStrategyDocument restored{Json::parse(QByteArrayView(stored))};
        EXPECT_FALSE(restored.restoreFailed());
        // A restored draft starts as saved at 0, where a new one has -1.
        EXPECT_EQ(restored.savedRevision(), 0);
        // Equal text also pins key order and number forms, so storing a draft again without edits
        // does not alter it.
        EXPECT_EQ(test::compactText(restored.toJson()), stored);
    }
}

// Null, a text and a list hold no draft to restore, so the result is like a new draft. The failure
// flag is kept for objects that are broken inside.
TEST(VisualStrategyDocument, NonObjectsBuildTheExampleWithoutTheFailureFlag)
{
    for (const JsonValue &saved : {JsonValue(), JsonValue(q("text")), JsonValue(JsonArray{})}) {
        VisualStrategyDocument draft(saved);
        EXPECT_FALSE(draft.restoreFailed());
        EXPECT_EQ(draft.savedRevision(), -1);
    }
}

TEST(VisualStrategyDocument, AFailedRestoreKeepsWhatItsEarlierStepsAssigned)
{
    // The source differs from the example in name, mode and period and holds both compositions, so
    // each check below can tell a restored value from a default one.
    VisualStrategyDocument source;
    source.createPythonProject();
    source.createComposition(true);
    source.pythonBacktest();
    source.rename(q("Stored"));
    source.updateParameter(q("period"), 19);
    const JsonObject stored = source.toJson();
    // The flags follow the order of the restore: a step that fails keeps what earlier steps
    // assigned. A bad "name" comes after both compositions but leaves the default name. A bad
    // "authoringMode" comes after the name, so "Stored" stays while the mode does not. A bad
    // "pythonEnvironment" comes later still, and the mode is kept as well.
    struct Case {
        const char *path;
        JsonValue value;
        bool name;        // the stored name is kept
        int compositions; // 0: none kept; 1: the backtest one (restored first); 2: both
        bool python;      // the stored mode and files are kept
    };
    const Case cases[] = {
        {"schemaVersion", 2, false, 0, false},
        {"composition.projectId", 5, false, 1, false},
        {"nodes", JsonObject{}, false, 2, false},
        {"nodes.0", 1, false, 2, false},
        {"nodes.0.kind", "line", false, 2, false},
        {"nodes.0.parameters", JsonArray{}, false, 2, false},
        {"nodes.1.parameters.period", "20", false, 2, false},
        {"nodes.2.parameters.RSI", 1, false, 2, false},
        {"nodes.2.parameters.period", JsonNumber::fromText(u"1e400").value(), false, 2, false},
        {"nodes.1.x", JsonNumber::fromText(u"-1e999").value(), false, 2, false},
        {"nodes.1.id", "bars", false, 2, false},
        {"nodes.1.id", 3, false, 2, false},
        {"edges.0.to", "nowhere", false, 2, false},
        {"edges", "none", false, 2, false},
        {"name", 1, false, 2, false},
        {"authoringMode", "blocks", true, 2, false},
        {"pythonEnvironment", JsonObject{{q("label"), "x"}}, true, 2, true},
        {"codeFiles", JsonObject{}, true, 2, true},
        {"selectedId", 3, true, 2, true},
        {"parameterRegistry.0.type", "real", true, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const VisualStrategyDocument draft{withValue(stored, QString::fromUtf8(c.path), c.value)};
        EXPECT_TRUE(draft.restoreFailed());
        EXPECT_EQ(draft.savedRevision(), -1);
        // For a row with name false, such as "edges", this expects the default name although
        // "Stored" was in the JSON.
        EXPECT_EQ(draft.name(), c.name ? q("Stored") : VisualStrategyDocument::defaultName);
        EXPECT_EQ(draft.composition() != nullptr, c.compositions == 2);
        // Holds for 1 and 2: when the main composition is the broken part, the backtest one has
        // already been restored.
        EXPECT_EQ(draft.hasPythonBacktest(), c.compositions >= 1);
        EXPECT_EQ(draft.isPython(), c.python);
        // Graph and registry are never half read: the example stands.
        EXPECT_EQ(draft.nodes().size(), 7);
        // The stored period is 19, so 20 can only come from the example.
        EXPECT_EQ(draft.nodes()[1].parameters.value(u"period"), JsonValue(20));
        EXPECT_EQ(draft.parameterRegistry().size(), 7);
    }
}

TEST(VisualStrategyDocument, RestoreReadsNodesLeniently)
{
    const JsonObject stored = VisualStrategyDocument().toJson();
    const VisualStrategyDocument fractional{withValue(stored, q("nodes.1.parameters.period"),
                                                      JsonNumber::fromDouble(20.5))};
    EXPECT_FALSE(fractional.restoreFailed());
    // The fraction survives here, unlike in StrategyDefinition, where 12.9 is cut to 12.
    EXPECT_EQ(fractional.nodes()[1].number(u"period"), 20.5);
    JsonObject far = withValue(stored, q("nodes.0.x"), 5000);
    far = withValue(far, q("nodes.0.y"), -3);
    far = withValue(far, q("nodes.0.parameters.extra"), JsonArray{"kept"});
    const VisualStrategyDocument clamped{far};
    // A position out of range is moved to the nearest bound instead of failing the restore: x 5000
    // becomes 1240 and y -3 becomes 10.
    EXPECT_EQ(clamped.nodes()[0].position, (VisualPoint{1240, 10}));
    EXPECT_EQ(clamped.nodes()[0].parameters.value(u"extra"), JsonValue(JsonArray{"kept"}));

    JsonObject noRegistry = stored;
    noRegistry.remove(u"parameterRegistry");
    // Names a file the draft does not have; the active path falls back to strategy.py.
    noRegistry = withValue(noRegistry, q("activeCodePath"), "gone.py");
    const VisualStrategyDocument derived{noRegistry};
    EXPECT_EQ(derived.parameterRegistry().size(), 7);
    EXPECT_EQ(derived.activeCodePath(), q("strategy.py"));
    // An empty list is a stored choice and stays empty, while a missing registry is derived again
    // with its 7 entries.
    const VisualStrategyDocument emptyRegistry{withValue(stored, q("parameterRegistry"), JsonArray{})};
    EXPECT_TRUE(emptyRegistry.parameterRegistry().isEmpty());
}

TEST(VisualStrategyDocument, AddChecksInAndNamesTheNodeAfterTheCount)
{
    VisualStrategyDocument draft;
    test::ChangeCounter changes(draft);
    draft.add(VisualNodeKind::ema);
    // The number is the node count after the add: the example has 7 nodes, so this one is the
    // eighth.
    EXPECT_EQ(draft.nodes().last().id, q("ema-8"));
    EXPECT_EQ(draft.nodes().last().position, (VisualPoint{520, 460}));
    EXPECT_EQ(draft.selectedId(), q("ema-8"));
    EXPECT_EQ(draft.undoHistory().size(), 1);
    EXPECT_EQ(draft.revision(), 1);
    EXPECT_EQ(changes.count, 1);
    // With the ema node these make 61 edits, one more than the 60 undo steps kept, so the oldest
    // step drops out.
    for (int i = 0; i < 60; ++i)
        draft.add(VisualNodeKind::sma);
    EXPECT_EQ(draft.undoHistory().size(), 60);
    EXPECT_EQ(draft.nodes()[8].id, q("sma-9"));
    int undone = 0;
    while (draft.canUndo()) {
        draft.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 60);
    // 7 example nodes plus the ema node, whose undo step was the one dropped.
    EXPECT_EQ(draft.nodes().size(), 8); // the first add lies beyond the history
    draft.add(VisualNodeKind::order);
    // The 60 undos left steps to redo; a new edit discards them.
    EXPECT_FALSE(draft.canRedo());
}

TEST(VisualStrategyDocument, RenameTrimsAndMetadataRenamesKeepUndoInStep)
{
    VisualStrategyDocument draft;
    draft.rename(q("New"));
    const qint64 revision = draft.revision();
    test::ChangeCounter changes(draft);
    // Trimmed, this equals the current name, and the next one is blank; neither sends a signal.
    draft.rename(q("  New  "));
    draft.rename(q("   "));
    EXPECT_EQ(changes.count, 0);
    // With the flag set, the name changes without a new revision.
    draft.rename(q(" Renamed "), true);
    EXPECT_EQ(draft.revision(), revision);
    EXPECT_EQ(draft.name(), q("Renamed"));
    // The undo step recorded before "New" would bring back an older name. The metadata rename
    // reaches into the history, so "Renamed" survives the undo.
    draft.undo();
    EXPECT_EQ(draft.name(), q("Renamed"));
}

TEST(VisualStrategyDocument, CodeFileLimitsRefuseWithoutChange)
{
    VisualStrategyDocument draft;
    test::ChangeCounter changes(draft);
    // Updating an unknown path does not create the file; it is ignored without an exception.
    draft.updateCodeFile(q("missing.py"), q("x"));
    EXPECT_FALSE(draft.codeFiles().contains(u"missing.py"));
    EXPECT_EQ(changes.count, 0);
    // Exactly 500000 characters is still accepted; the 500001 below is refused.
    draft.updateCodeFile(q("README.md"), QString(500000, u'a'));
    EXPECT_EQ(draft.revision(), 1);
    const test::DraftState before(draft);
    try {
        draft.updateCodeFile(q("strategy.py"), QString(500001, u'a'));
        ADD_FAILURE();
    } catch (const FormatException &error) {
        EXPECT_EQ(error.message(), q("源文件过大"));
    }
    for (int i = 0; i < 3; ++i)
        draft.createCodeFile(QStringLiteral("big%1.txt").arg(i));
    for (int i = 0; i < 2; ++i)
        draft.updateCodeFile(QStringLiteral("big%1.txt").arg(i), QString(500000, u'b'));
    // The size is fine for a single file, but README.md, big0.txt and big1.txt already hold
    // 1500000 characters together, so the limit on the whole project refuses it.
    EXPECT_THROW(draft.updateCodeFile(q("big2.txt"), QString(500000, u'c')), FormatException);
    EXPECT_EQ(draft.codeFiles().value(u"big2.txt"), JsonValue(QString()));
    // One README.md edit, three created files and two updates make 6; the ignored and refused
    // calls add none.
    EXPECT_EQ(changes.count, 6);
    EXPECT_NE(test::DraftState(draft), before); // the accepted edits only
}

TEST(VisualStrategyDocument, PythonProjectsAndBindings)
{
    VisualStrategyDocument draft;
    const JsonObject binding{{q("binding_id"), "b"}, {q("sdk_commit"), "c"}, {q("python_version"), "3.11"}};
    EXPECT_THROW(draft.bindPythonEnvironment(binding), FormatException); // a visual draft
    draft.createComposition();
    // Compares pointers: the draft hands out its own composition, not a copy. A Python project
    // gives null below.
    EXPECT_EQ(draft.graphForExecution(), draft.composition());
    draft.createPythonProject();
    EXPECT_EQ(draft.codeFiles().keys(), test::qs({"strategy.py", "tavrin-strategy.json"}));
    EXPECT_EQ(draft.pythonProject().className(), q("UserStrategy"));
    EXPECT_EQ(draft.graphForExecution(), nullptr);
    const qint64 revision = draft.revision();
    draft.createPythonProject();
    // Creating the project again is no edit, so files and bindings are not reset by a repeated
    // call.
    EXPECT_EQ(draft.revision(), revision);
    JsonObject extra = binding;
    extra.insert(q("label"), "x");
    JsonObject blank = binding;
    blank.insert(q("sdk_commit"), "");
    // A binding must have exactly the three keys, each with a value: one case adds a key, the
    // other empties one.
    for (const JsonObject &bad : {extra, blank}) {
        const test::DraftState before(draft);
        try {
            draft.bindPythonEnvironment(bad);
            ADD_FAILURE();
        } catch (const FormatException &error) {
            EXPECT_EQ(error.message(), q("Python 环境绑定无效"));
        }
        EXPECT_EQ(test::DraftState(draft), before);
    }
    draft.bindPythonEnvironment(binding);
    EXPECT_EQ(draft.pythonEnvironment(), binding);

    // The backtest settings count as draft changes.
    StrategyComposition &backtest = draft.pythonBacktest();
    EXPECT_EQ(backtest.nodes().size(), 1);
    // Read after pythonBacktest(), so that only the selection below is measured.
    const qint64 before = draft.revision();
    CompositionNodeEditing::select(backtest, CompositionNodeId(q("bars_1")));
    // Even a selection made directly on the backtest composition raises the draft's revision, by
    // one.
    EXPECT_EQ(draft.revision(), before + 1);
}

} // namespace
} // namespace tavrin
