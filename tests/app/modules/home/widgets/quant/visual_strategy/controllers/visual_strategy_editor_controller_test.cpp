/*
 * Runs the visual strategy editor's controller against a real document, without a canvas or a
 * dialog. Taps, commits and layout calls go through the controller, and the tests then read either
 * its messages and labels or the document it changed. Saves wait at a gate held by the fixture, so
 * a test can edit, save again or dispose of the editor while one is in progress. Undo, the saved
 * flag and the issues belong to the document, which the tests also change directly.
 */
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_canvas_geometry.h"

#include "app/localization/translation_locale.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <QCoroFuture>
#include <QPromise>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::runTask;

// A stored draft with no nodes and no edges. It differs from passing nothing to the fixture, which
// gives a starter strategy of seven nodes.
JsonObject emptyDraft()
{
    return JsonObject{{QStringLiteral("schemaVersion"), 1},
                      {QStringLiteral("name"), QStringLiteral("空白")},
                      {QStringLiteral("nodes"), JsonArray()},
                      {QStringLiteral("edges"), JsonArray()}};
}

// A controller over a draft, in Chinese, with every save held at a gate
// the test opens.
struct EditorFixture {
    // The default null value makes the document start with the starter strategy, whose nodes have
    // ids such as "bars", "ema", "rsi" and "condition"; many tests rely on those ids.
    explicit EditorFixture(JsonValue saved = JsonValue()) : document(saved)
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        // The JSON is recorded before the wait, so saved_ shows what a save took at its start. The
        // fail flag is read after the wait, so it can be set until the gate opens. The lambda
        // holds this, so the fixture has to stay where it was built.
        editor = std::make_unique<VisualStrategyEditorController>(document, [this](JsonObject json) -> QCoro::Task<void> {
            saved_.append(json);
            QFuture<void> gate = gate_.future();
            co_await gate;
            if (fail)
                throw StateError(QStringLiteral("磁盘已满"));
        });
        // Stands where a dialog would be shown and counts the calls, so a test can tell that a
        // failure was reported once.
        editor->saveFailed = [this]() -> QCoro::Task<void> {
            ++failures;
            co_return;
        };
        // Started here and finished in open(), so saves wait until then. The gate does not close
        // again: later saves pass straight through.
        gate_.start();
    }
    ~EditorFixture() { TranslationLocale::apply(previous); }
    void open()
    {
        gate_.finish();
    }

    // Declared before the editor that works on it, so the editor is destroyed first.
    VisualStrategyDocument document;
    std::unique_ptr<VisualStrategyEditorController> editor;
    QList<JsonObject> saved_;
    QPromise<void> gate_;
    bool fail = false;
    int failures = 0;
    AppLocale previous = TranslationLocale::fallback();
};

TEST(VisualStrategyEditorController, TheFirstLayoutFitsTheEmptyDraftOnce)
{
    EditorFixture f(emptyDraft());
    EXPECT_EQ(f.editor->nodeCountText(), QStringLiteral("可视化策略 · 0 个节点"));
    // A zero size does not use up the first layout; the next usable size still returns true, which
    // tells the caller to fit.
    EXPECT_FALSE(f.editor->setViewport({0, 0}));
    EXPECT_TRUE(f.editor->setViewport({1000, 500}));
    f.editor->fit();
    EXPECT_TRUE(f.editor->fitted());
    // The empty draft's box is 800 by 400, so both ratios are 1.25 and no offset is left over.
    EXPECT_EQ(f.editor->transformation(), QTransform(1.25, 0, 0, 1.25, 0, 0));
    EXPECT_EQ(f.editor->scaleLabel(), QStringLiteral("125%"));
    // Later sizes do not fit again.
    EXPECT_FALSE(f.editor->setViewport({1200, 600}));
    // More steps than needed: from 1.25 the second step already passes 1.75. On the way back about
    // eleven steps of 1 / 1.2 cover the factor of 7 down to 0.25, and the rest have to stay there.
    for (int i = 0; i < 20; ++i)
        f.editor->zoom(1.2);
    EXPECT_EQ(f.editor->scaleLabel(), QStringLiteral("175%"));
    for (int i = 0; i < 20; ++i)
        f.editor->zoom(1 / 1.2);
    EXPECT_EQ(f.editor->scaleLabel(), QStringLiteral("25%"));
}

TEST(VisualStrategyEditorController, PendingConnectionsShowTheirHintAndRefusals)
{
    EditorFixture f;
    EXPECT_EQ(f.editor->hint(), QStringLiteral("拖动节点 · 滚轮缩放 · 拖动画布平移"));
    // The starter strategy already has edges, so the checks below compare with this count instead
    // of zero.
    const qsizetype edges = f.document.edges().size();
    f.editor->tapInputPort(QStringLiteral("ema"));
    EXPECT_EQ(f.editor->message(), QStringLiteral("请先点击来源节点的输出端口"));
    EXPECT_EQ(f.document.edges().size(), edges);

    f.editor->tapOutputPort(QStringLiteral("bars"));
    EXPECT_TRUE(f.editor->connectionPending());
    EXPECT_EQ(f.editor->hint(), QStringLiteral("点击目标节点的输入端口完成连接"));
    // A second tap on the same source clears it.
    f.editor->tapOutputPort(QStringLiteral("bars"));
    EXPECT_FALSE(f.editor->connectionPending());
    EXPECT_EQ(f.editor->hint(), QStringLiteral("拖动节点 · 滚轮缩放 · 拖动画布平移"));

    f.editor->tapOutputPort(QStringLiteral("bars"));
    f.editor->tapInputPort(QStringLiteral("condition"));
    EXPECT_EQ(f.editor->message(), QStringLiteral("节点类型不匹配，请按数据、指标、条件、风控、信号、订单的顺序连接"));
    EXPECT_TRUE(f.editor->connectionPending());
    // The refused pair keeps the source: another input can be tried.
    f.document.add(VisualNodeKind::sma);
    // The added node is at the end of the list. Its source is still the "bars" tapped before the
    // refusal, so no new output tap is needed.
    f.editor->tapInputPort(f.document.nodes().last().id);
    EXPECT_EQ(f.editor->message(), QStringLiteral("连线已添加"));
    EXPECT_FALSE(f.editor->connectionPending());
    EXPECT_EQ(f.document.edges().size(), edges + 1);
}

TEST(VisualStrategyEditorController, AddingLeavesTheCodeViewAndSelectionGatesCopyAndDelete)
{
    EditorFixture f(emptyDraft());
    EXPECT_FALSE(f.editor->nodeSelected());
    f.editor->toggleCode();
    ASSERT_TRUE(f.editor->showCode());
    f.editor->add(VisualNodeKind::rsi);
    EXPECT_FALSE(f.editor->showCode());
    EXPECT_EQ(f.editor->message(), QStringLiteral("节点已添加，点击端口连接"));
    EXPECT_TRUE(f.editor->nodeSelected());
    // The document accepts an id that no node has. Being selected therefore means that the node
    // exists, not merely that an id is set; copy and delete would otherwise act on nothing.
    f.document.select(QStringLiteral("gone"));
    EXPECT_FALSE(f.editor->nodeSelected());
}

TEST(VisualStrategyEditorController, ParameterCommitsGoToTheSelectedNode)
{
    EditorFixture f;
    f.document.select(QStringLiteral("ema"));
    // Each real change adds one undo step, so the count tells a written value from one that was
    // refused or ignored.
    const qsizetype steps = f.document.undoHistory().size();
    EXPECT_FALSE(f.editor->commitParameter(QStringLiteral("period"), QStringLiteral("0")));
    EXPECT_EQ(f.document.undoHistory().size(), steps);
    // The same text again is accepted and ignored by the draft.
    EXPECT_TRUE(f.editor->commitParameter(QStringLiteral("period"), QStringLiteral("20")));
    EXPECT_EQ(f.document.undoHistory().size(), steps);
    EXPECT_TRUE(f.editor->commitParameter(QStringLiteral("period"), QStringLiteral("12")));
    EXPECT_EQ(f.document.undoHistory().size(), steps + 1);
    // Stored as the number 12, not as the typed text.
    EXPECT_EQ(f.document.node(u"ema")->parameters.value(u"period"), JsonValue(12));
    f.document.select(QString());
    // 13 would be a valid period, but with no node selected there is nothing to write it to.
    EXPECT_FALSE(f.editor->commitParameter(QStringLiteral("period"), QStringLiteral("13")));
}

TEST(VisualStrategyEditorController, AnEditDuringASaveKeepsTheDraftUnsaved)
{
    EditorFixture f;
    // A QCoro task starts running when it is called, so the save has taken its JSON and stopped at
    // the gate before the next line.
    QCoro::Task<void> first = f.editor->save();
    EXPECT_TRUE(f.editor->saving());
    // This returns while the gate is still closed, which it could not do if it had begun a save of
    // its own.
    runTask(f.editor->save()); // ignored while the first runs
    EXPECT_EQ(f.saved_.size(), 1);
    f.document.add(VisualNodeKind::ema);
    f.open();
    // A task can be moved but not copied, and it has to be run to its end here before the flags
    // are read.
    runTask(std::move(first));
    EXPECT_FALSE(f.editor->saving());
    // The write succeeded and says so, but the ema was added after the JSON was taken, so marking
    // the draft saved would lose track of that edit.
    EXPECT_FALSE(f.document.isSaved());
    EXPECT_EQ(f.editor->message(), QStringLiteral("草稿已保存到本机"));
    // Seven nodes are the starter strategy without the added ema: what is written is the draft as
    // it was when the save began.
    EXPECT_EQ(f.saved_.first().value(u"nodes").toArray().size(), 7);
}

TEST(VisualStrategyEditorController, UndoAfterASaveUnsavesAndAFailedSaveShowsTheDialog)
{
    EditorFixture f;
    f.document.add(VisualNodeKind::ema);
    // Opened before the save, so this save and the failing one below run through without stopping.
    f.open();
    runTask(f.editor->save());
    EXPECT_TRUE(f.document.isSaved());
    // The stored draft still has the added node, so going back a step makes the document differ
    // from it again.
    f.document.undo();
    EXPECT_FALSE(f.document.isSaved());

    f.fail = true;
    f.document.add(VisualNodeKind::sma);
    runTask(f.editor->save());
    EXPECT_EQ(f.failures, 1);
    EXPECT_FALSE(f.document.isSaved());
    // The flag has to be cleared on failure too; left set, it would make every later save be
    // ignored. The draft keeps the sma that could not be stored.
    EXPECT_FALSE(f.editor->saving());
    EXPECT_EQ(f.document.nodes().last().kind, VisualNodeKind::sma);
}

TEST(VisualStrategyEditorController, NothingHappensWhenTheEditorGoesDuringASave)
{
    EditorFixture f;
    f.document.add(VisualNodeKind::ema);
    QCoro::Task<void> pending = f.editor->save();
    // The object stays alive in the fixture, so the suspended save can still look at it when it
    // resumes. It then has to stop quietly: no saved mark on the document and no message.
    f.editor->dispose();
    f.open();
    runTask(std::move(pending));
    EXPECT_FALSE(f.document.isSaved());
    EXPECT_FALSE(f.editor->message().has_value());
}

TEST(VisualStrategyEditorController, TheErrorsTabStaysSelectedByItsPrefix)
{
    EditorFixture f;
    f.document.add(VisualNodeKind::boll);
    // The last tab's text carries a count that changes with the draft, so a text stored earlier
    // may no longer be in the list.
    const QString before = f.editor->consoleTabs().constLast();
    f.editor->setConsoleTab(before);
    EXPECT_EQ(f.editor->selectedConsoleTab(), before);
    f.editor->tapOutputPort(QStringLiteral("bars"));
    // Wiring the boll changes the issues and with them the tab's text. The selection was made with
    // the old text, yet it has to come back as the new one; comparing whole texts would lose the
    // tab here.
    f.editor->tapInputPort(f.document.nodes().last().id);
    const QString after = f.editor->consoleTabs().constLast();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.startsWith(QStringLiteral("错误信息 (")));
    EXPECT_EQ(f.editor->selectedConsoleTab(), after);
    EXPECT_EQ(f.editor->issues(), f.document.issues());
    f.editor->setConsoleTab(QStringLiteral("调试日志"));
    EXPECT_EQ(f.editor->selectedConsoleTab(), QStringLiteral("调试日志"));
}

TEST(VisualStrategyEditorController, ExpressionEntriesFollowTheConditionInputs)
{
    EditorFixture f;
    EXPECT_EQ(f.editor->expressionEntries(),
              QStringList({QStringLiteral("EMA 条件"), QStringLiteral("RSI 条件"), QStringLiteral("组合逻辑")}));
    // The combined entry joins the conditions with &&, each in brackets, while a single entry
    // shows its own part without them.
    EXPECT_EQ(f.editor->shownExpression(), QStringLiteral("(EMA(20) > EMA(60)) && (RSI(14) < 30)"));
    f.editor->setExpressionTab(QStringLiteral("RSI 条件"));
    // Copying returns the text that is shown and reports it through the message, so the caller can
    // put it on the clipboard.
    EXPECT_EQ(f.editor->copyExpression(), QStringLiteral("RSI(14) < 30"));
    EXPECT_EQ(f.editor->message(), QStringLiteral("表达式已复制"));

    // A second ema into the condition: still one entry, showing the first.
    f.document.add(VisualNodeKind::ema);
    const QString second = f.document.nodes().last().id;
    f.document.updateParameter(QStringLiteral("period"), 5);
    // Four taps make two wires, bars to the new ema and that ema to the condition, which then has
    // two inputs of one kind. Entries go by kind, so the name appears once.
    f.editor->tapOutputPort(QStringLiteral("bars"));
    f.editor->tapInputPort(second);
    f.editor->tapOutputPort(second);
    f.editor->tapInputPort(QStringLiteral("condition"));
    EXPECT_EQ(f.editor->expressionEntries().count(QStringLiteral("EMA 条件")), 1);
    f.editor->setExpressionTab(QStringLiteral("EMA 条件"));
    EXPECT_EQ(f.editor->shownExpression(), QStringLiteral("EMA(20) > EMA(60)"));

    // The rsi wire removed: its entry goes and the whole expression shows.
    f.editor->setExpressionTab(QStringLiteral("RSI 条件"));
    for (qsizetype i = 0; i < f.document.edges().size(); ++i)
        if (f.document.edges()[i].from == u"rsi" && f.document.edges()[i].to == u"condition")
            f.document.removeEdge(i);
    EXPECT_FALSE(f.editor->expressionEntries().contains(QStringLiteral("RSI 条件")));
    // The selected tab has gone from the list, so the choice falls back to the combined expression
    // instead of showing an old text.
    EXPECT_EQ(f.editor->shownExpression(), f.document.expression());

    // Without a condition the combined entry is still listed, so there is always a tab to show,
    // though its text is empty.
    EditorFixture empty(emptyDraft());
    EXPECT_EQ(empty.editor->expressionEntries(), QStringList({QStringLiteral("组合逻辑")}));
    EXPECT_TRUE(empty.editor->shownExpression().isEmpty());
}

TEST(VisualStrategyEditorController, AutoLayoutFitsAndFavoritesToggle)
{
    EditorFixture f;
    // The size has to be known first, since there is no fit for an empty viewport.
    f.editor->setViewport({900, 400});
    f.editor->autoLayout();
    EXPECT_TRUE(f.editor->fitted());
    // The expected transform is computed from the bounds after the layout has moved the nodes;
    // bounds taken earlier could describe another box.
    EXPECT_EQ(f.editor->transformation(), *VisualCanvasGeometry::fit({900, 400}, f.document.bounds()));
    // Ema is a favourite from the start and rsi is not, so the two toggles cover both directions.
    EXPECT_TRUE(f.editor->isFavorite(VisualNodeKind::ema));
    f.editor->toggleFavorite(VisualNodeKind::ema);
    f.editor->toggleFavorite(VisualNodeKind::rsi);
    EXPECT_FALSE(f.editor->isFavorite(VisualNodeKind::ema));
    EXPECT_TRUE(f.editor->isFavorite(VisualNodeKind::rsi));
}

} // namespace
} // namespace tavrin
