/*
 * Drives VisualStrategyDocument through its public editing calls and checks both the result and
 * the traces an edit leaves: revision, change notifications, undo history and selection. Refusals
 * come in two forms, a returned text from connect and a FormatException from the code file
 * operations, and both must leave the draft as it was. To prove that, the tests take a DraftState
 * snapshot and a ChangeCounter just before the call and compare afterwards. Several tests run a
 * chain of edits on one draft, so their steps depend on the order in which they stand.
 */
#include "app/modules/home/workbench/strategy/draft/draft_test_support.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"

namespace tavrin {
namespace {

using test::q;

// A draft of one node per kind, ids as the kinds' names, no edges.
std::unique_ptr<VisualStrategyDocument> oneOfEach()
{
    // Starting from the JSON of a default document keeps its other fields valid, so only the graph
    // is replaced before the document is built again.
    JsonObject json = VisualStrategyDocument().toJson();
    JsonArray nodes;
    // The loop relies on the kinds being numbered from 0 without gaps and on order being the last.
    // A kind added after order would not get a node here.
    for (int kind = 0; kind <= int(VisualNodeKind::order); ++kind) {
        const VisualNodeKind k = VisualNodeKind(kind);
        nodes.append(VisualStrategyNode{visualNodeKindName(k), k, {100, 100}, VisualStrategyNode::defaults(k)}.toJson());
    }
    json.insert(q("nodes"), nodes);
    json.insert(q("edges"), JsonArray{});
    auto built = std::make_unique<VisualStrategyDocument>(json);
    // The constructor reports unusable JSON through a flag, so without this check a test could go
    // on with a draft that lacks the nodes it names.
    EXPECT_FALSE(built->restoreFailed());
    return built;
}

TEST(VisualStrategyEditing, ConnectRefusesWithItsTextAndChangesNothing)
{
    // All cases share this draft, and accepted edges stay for the later ones. That is why ema to
    // condition is accepted first and then refused as existing, and why condition to signal finds
    // the input taken once risk to signal is in.
    const std::unique_ptr<VisualStrategyDocument> draft = oneOfEach();
    struct Case {
        const char *from; // nullptr: no pending source
        const char *to;
        const char *refusal; // nullptr: accepted
    };
    // Answers pairs of kinds that do not follow each other in the flow, such as bars to condition,
    // which skips the indicator, or sma to rsi, which are both indicators. Going backwards,
    // joining a node to itself or naming an unknown source gives the other text.
    const char *pipeline = "节点类型不匹配，请按数据、指标、条件、风控、信号、订单的顺序连接";
    const Case cases[] = {
        {nullptr, "ema", "请先点击来源节点的输出端口"},
        {"bars", "ema", nullptr},
        {"bars", "condition", pipeline},
        {"ema", "ema", "这两个节点不能连接"},
        {"sma", "rsi", pipeline},
        {"order", "signal", "这两个节点不能连接"},
        {"ema", "bars", "这两个节点不能连接"},
        {"ghost", "ema", "这两个节点不能连接"},
        {"ema", "condition", nullptr},
        {"ema", "condition", "连线已存在"},
        {"rsi", "condition", nullptr},
        {"bars", "ema", "连线已存在"},
        {"bars", "sma", nullptr},
        {"macd", "sma", pipeline},
        {"condition", "risk", nullptr},
        {"risk", "signal", nullptr},
        {"condition", "signal", "输入端口已有连线，请先移除"},
        {"signal", "order", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from ? c.from : "-") + " -> " + c.to);
        if (c.from)
            draft->beginConnection(q(c.from));
        // The counter and the snapshot are made after beginConnection, so they see only what
        // connect itself does.
        test::ChangeCounter changes(*draft);
        const test::DraftState before(*draft);
        const std::optional<QString> refusal = draft->connect(q(c.to));
        if (c.refusal) {
            EXPECT_EQ(refusal, q(c.refusal));
            EXPECT_EQ(test::DraftState(*draft), before);
            EXPECT_EQ(changes.count, 0);
            // Drops a source that may still be pending after the refusal, so that it cannot leak
            // into the next case.
            draft->cancelConnection();
        } else {
            EXPECT_FALSE(refusal);
            // An accepted connection is one revision and one notification, and it uses up the
            // pending source. A second connect would need a new beginConnection.
            EXPECT_EQ(draft->revision(), before.revision + 1);
            EXPECT_FALSE(draft->pendingConnectionSource());
            EXPECT_EQ(changes.count, 1);
        }
    }
    // A signal takes a condition as its source as well.
    const std::unique_ptr<VisualStrategyDocument> fresh = oneOfEach();
    // This needs a new draft: in the one above the signal's input is already held by risk, so the
    // same pair is refused there for a different reason.
    fresh->beginConnection(q("condition"));
    EXPECT_FALSE(fresh->connect(q("signal")));
}

TEST(VisualStrategyEditing, UndoAndRedoRestoreTheGraphButNeverTheCodeFiles)
{
    VisualStrategyDocument draft;
    draft.createCodeFile(q("modules/util.py"));
    draft.updateParameter(q("threshold"), 40);
    draft.updateCodeFile(q("strategy.py"), q("edited"));
    // The code file edit came last, yet this single undo takes back the threshold, from 40 to 30.
    // Code file edits are not undo steps, and undoing a graph step leaves the files as they are
    // now.
    draft.undo();
    EXPECT_EQ(draft.selected()->parameters.value(u"threshold"), JsonValue(30));
    EXPECT_EQ(draft.codeFiles().value(u"strategy.py"), JsonValue("edited"));
    EXPECT_TRUE(draft.codeFiles().contains(u"modules/util.py"));
    draft.redo();
    EXPECT_EQ(draft.selected()->parameters.value(u"threshold"), JsonValue(40));
    draft.undo();
    // A new graph edit after an undo drops the steps that could have been redone.
    draft.add(VisualNodeKind::boll);
    EXPECT_FALSE(draft.canRedo());
}

TEST(VisualStrategyEditing, LayoutBoundsIssuesAndExpressions)
{
    VisualStrategyDocument draft;
    draft.autoLayout();
    QList<VisualPoint> placed;
    for (const VisualStrategyNode &node : draft.nodes())
        placed.append(node.position);
    // Columns start at x 35 and lie 175 apart, rows start at y 145 and lie 145 apart. The third
    // node shares the second column, so it gets x 210 and y 145 + 145 = 290.
    EXPECT_EQ(placed, (QList<VisualPoint>{{35, 145}, {210, 145}, {210, 290}, {385, 145}, {560, 145}, {735, 145}, {910, 145}}));
    EXPECT_EQ(draft.expression(), q("(EMA(20) > EMA(60)) && (RSI(14) < 30)"));
    EXPECT_TRUE(draft.issues().isEmpty());
    draft.select(q("condition"));
    // The condition's operator decides how the indicator terms are joined: OR gives || where the
    // default graph had &&.
    draft.updateParameter(q("operator"), "OR");
    EXPECT_EQ(draft.expression(), q("(EMA(20) > EMA(60)) || (RSI(14) < 30)"));

    // The first id is read again on each pass because the deletion changes the list. The loop ends
    // only if deleteSelected really removes the selected node.
    while (!draft.nodes().isEmpty()) {
        draft.select(draft.nodes().first().id);
        draft.deleteSelected();
    }
    EXPECT_EQ(draft.selectedId(), QString());
    EXPECT_EQ(draft.issues(), test::qs({"请添加策略节点", "缺少订单执行节点"}));
    // Without nodes there is nothing to measure, so the bounds fall back to a fixed area of 800 by
    // 400.
    EXPECT_EQ(draft.bounds(), QRectF(0, 0, 800, 400));
    EXPECT_EQ(draft.expression(), QString());
    const qint64 revision = draft.revision();
    draft.autoLayout();
    // Laying out an empty graph is not an edit and must not raise the revision.
    EXPECT_EQ(draft.revision(), revision);
    draft.add(VisualNodeKind::boll);
    draft.move(q("boll-1"), {-500, -500});
    // The large negative move is held back, since the bounds begin at (-20, -40) and nowhere near
    // -500. The two points are opposite corners, so one node gives an area of 210 by 200.
    EXPECT_EQ(draft.bounds(), QRectF(QPointF(-20, -40), QPointF(190, 160)));
    EXPECT_EQ(VisualStrategyDocument::expressionTerm(*draft.selected()), q("Close < BOLL(20, 2.0).lower"));
    // Issues about single nodes come before those about the whole graph. With a node present the
    // request to add one is gone, but the missing order node is still reported.
    EXPECT_EQ(draft.issues(), test::qs({"BOLL：输入未连接", "BOLL：输出未连接", "缺少订单执行节点"}));
}

TEST(VisualStrategyEditing, DeleteAndDuplicateFollowTheSelection)
{
    VisualStrategyDocument draft;
    draft.select(q("bars"));
    draft.deleteSelected();
    // Deleting the selected node passes the selection to ema instead of clearing it. Five edges
    // are left among the six remaining nodes.
    EXPECT_EQ(draft.selectedId(), q("ema"));
    EXPECT_EQ(draft.edges().size(), 5);
    draft.beginMove(q("order"));
    draft.move(q("order"), {320, 410});
    // Counting starts after the move, so the single change expected below belongs to duplicate
    // alone.
    test::ChangeCounter changes(draft);
    draft.duplicate();
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(draft.nodes().last().position, (VisualPoint{1240, 650}));
    // The copy is of order although ema was selected after the deletion, so the move has also
    // selected the node it drags. The number matches the node count with the copy included, 6 + 1
    // = 7, just as the first node of an emptied draft is boll-1.
    EXPECT_EQ(draft.nodes().last().id, q("order-7"));
    draft.select(q("nobody"));
    // Taken after the selection of an unknown id, so it shows that the three edits below do
    // nothing without a selected node. It says nothing about select itself.
    const test::DraftState before(draft);
    draft.duplicate();
    draft.deleteSelected();
    draft.updateParameter(q("period"), 3);
    EXPECT_EQ(test::DraftState(draft), before);
}

TEST(VisualStrategyEditing, ParameterEditsFeedTheRegistryByBinding)
{
    VisualStrategyDocument draft;
    // Reads the registry anew on each call, so it shows the state after the latest edit. An
    // unknown id gives a default JsonValue, which equals none of the values expected below.
    const auto registry = [&draft](const char *id) {
        for (const StrategyParameter &parameter : draft.parameterRegistry())
            if (parameter.id() == q(id))
                return parameter.defaultValue();
        return JsonValue();
    };
    draft.select(q("ema"));
    const qint64 revision = draft.revision();
    draft.updateParameter(q("period"), JsonNumber::fromDouble(20.0)); // 20 equals 20.0
    EXPECT_EQ(draft.revision(), revision);
    draft.updateParameter(q("period"), 150);
    EXPECT_EQ(registry("fast_period"), JsonValue(150)); // bounds are not applied
    draft.select(q("risk"));
    draft.updateParameter(q("stopLoss"), 2);
    // The node holds the stop loss in percent and the registry holds a fraction: 2 becomes 0.02.
    EXPECT_EQ(registry("stop_loss"), JsonValue(JsonNumber::fromDouble(0.02)));
    // Adding a node also selects it, so the next period edit goes to this sma. It has no binding
    // to fast_period, which must still be 150 at the end.
    draft.add(VisualNodeKind::sma);
    draft.updateParameter(q("period"), 5);
    draft.select(q("bars"));
    draft.updateParameter(q("timeframe"), "1h");
    EXPECT_EQ(registry("timeframe"), JsonValue("1h"));
    EXPECT_EQ(registry("fast_period"), JsonValue(150));
    // The five steps are period 150, stopLoss, the added node, period 5 and timeframe. Selecting a
    // node and writing the equal value 20.0 leave no step.
    EXPECT_EQ(draft.undoHistory().size(), 5);
}

TEST(VisualStrategyEditing, CodeFileOperationsRefuseWithTheirTexts)
{
    VisualStrategyDocument draft;
    // Gives the draft a manifest to start with, which the rename case and the last check of this
    // test need.
    draft.createPythonProject();
    const QString manifest = PythonStrategyProject::fileName;
    JsonObject manyFiles{{q("strategy.py"), ""}, {manifest, PythonStrategyProject::empty().encode()}};
    // With the two entries above this makes 41 files, and the case that uses the map adds g.py for
    // 42.
    for (int i = 0; i < 39; ++i)
        manyFiles.insert(QStringLiteral("f%1.py").arg(i), "");
    JsonObject noManifest{{q("strategy.py"), ""}};
    JsonObject noEntry{{manifest, PythonStrategyProject::empty().encode()}};
    // Valid JSON without the content a manifest needs. It reaches the manifest check and gets that
    // check's text, while a wrong set of files is refused earlier.
    JsonObject badManifest{{q("strategy.py"), ""}, {manifest, "{\"format\":1}"}};
    struct Case {
        const char *what;
        std::function<void(VisualStrategyDocument &)> run;
        const char *message;
    };
    // Each case must fail without an effect, so all of them can share one draft in any order. The
    // name built from 118 letters and ".py" has 121 characters. Renaming the manifest to itself is
    // refused because the target name exists.
    const Case cases[] = {
        {"upper-case extension", [](auto &d) { d.createCodeFile(q("Main.PY")); }, "文件名无效、重复或文件数量已达上限"},
        {"parent", [](auto &d) { d.createCodeFile(q("../a.py")); }, "文件名无效、重复或文件数量已达上限"},
        {"empty segment", [](auto &d) { d.createCodeFile(q("a//b.py")); }, "文件名无效、重复或文件数量已达上限"},
        {"digit", [](auto &d) { d.createCodeFile(q("1a.py")); }, "文件名无效、重复或文件数量已达上限"},
        {"121", [](auto &d) { d.createCodeFile(QString(118, u'a') + q(".py")); }, "文件名无效、重复或文件数量已达上限"},
        {"existing", [](auto &d) { d.createCodeFile(q("strategy.py")); }, "文件名无效、重复或文件数量已达上限"},
        {"entry", [](auto &d) { d.renameCodeFile(q("strategy.py"), q("main.py")); }, "入口文件不能重命名"},
        {"missing", [](auto &d) { d.renameCodeFile(q("x.py"), q("y.py")); }, "文件名无效或已存在"},
        {"to itself", [&](auto &d) { d.renameCodeFile(manifest, manifest); }, "文件名无效或已存在"},
        {"41 files", [&](auto &d) { JsonObject f = manyFiles; f.insert(q("g.py"), ""); d.replacePythonFiles(f); },
         "Invalid source files"},
        {"no entry", [&](auto &d) { d.replacePythonFiles(noEntry); }, "Invalid source files"},
        {"bad manifest", [&](auto &d) { d.replacePythonFiles(badManifest); }, "Python 项目入口、SDK 协议或参数清单无效"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::ChangeCounter changes(draft);
        const test::DraftState before(draft);
        try {
            c.run(draft);
            // Reached only if the operation did not throw. The failure is recorded and the state
            // checks below still run.
            ADD_FAILURE() << "accepted";
        } catch (const FormatException &error) {
            EXPECT_EQ(error.message(), q(c.message));
        }
        EXPECT_EQ(test::DraftState(draft), before);
        EXPECT_EQ(changes.count, 0);
    }
    // A manifest that is missing fails with the JSON reader's error.
    EXPECT_THROW(draft.replacePythonFiles(noManifest), FormatException);
    // After all the refused replacements the project still has its own manifest.
    EXPECT_TRUE(draft.codeFiles().contains(manifest));
}

TEST(VisualStrategyEditing, CodeFilesAreCreatedRenamedAndReplaced)
{
    VisualStrategyDocument draft;
    draft.createCodeFile(q("modules/util.py"));
    draft.createCodeFile(q("notes.md"));
    // A new Python file starts with a comment that holds its path, and other files start empty.
    // The file created last becomes the active one.
    EXPECT_EQ(draft.codeFiles().value(u"modules/util.py"), JsonValue("# modules/util.py\n"));
    EXPECT_EQ(draft.codeFiles().value(u"notes.md"), JsonValue(""));
    EXPECT_EQ(draft.activeCodePath(), q("notes.md"));
    draft.renameCodeFile(q("notes.md"), q("docs/notes.md"));
    EXPECT_EQ(draft.activeCodePath(), q("docs/notes.md"));
    // Renaming a file that is not active leaves the active path alone, whereas the rename before
    // carried it along. The renamed file moves to the end of the file order.
    draft.renameCodeFile(q("README.md"), q("READ.md"));
    EXPECT_EQ(draft.activeCodePath(), q("docs/notes.md"));
    EXPECT_EQ(draft.codeFiles().keys().last(), q("READ.md"));
    draft.undo();
    EXPECT_TRUE(draft.codeFiles().contains(u"modules/util.py"));
    // The counter starts at the present number of files and each pass adds one, so the loop ends
    // with exactly 40 files and the next creation must fail.
    for (int i = draft.codeFiles().size(); i < 40; ++i)
        draft.createCodeFile(QStringLiteral("more%1.txt").arg(i));
    EXPECT_THROW(draft.createCodeFile(q("one_more.txt")), FormatException);

    // setPythonProject writes only a manifest that exists.
    const qint64 revision = draft.revision();
    // This draft was never made a Python project and has no manifest, so the call has nothing to
    // write and the revision stays.
    draft.setPythonProject(PythonStrategyProject::empty());
    EXPECT_EQ(draft.revision(), revision);
    const JsonObject files{{q("strategy.py"), "pass\n"},
                           {PythonStrategyProject::fileName, PythonStrategyProject::empty().encode()}};
    draft.replacePythonFiles(files);
    EXPECT_TRUE(draft.isPython());
    // The new set takes the place of the old one as a whole: none of the 40 earlier files remains,
    // and the entry file becomes active.
    EXPECT_EQ(draft.codeFiles(), files);
    EXPECT_EQ(draft.activeCodePath(), q("strategy.py"));
    EXPECT_FALSE(draft.pythonEnvironment());
}

} // namespace
} // namespace tavrin
