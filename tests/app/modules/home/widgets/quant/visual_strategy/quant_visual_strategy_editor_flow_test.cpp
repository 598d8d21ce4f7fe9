/*
 * Drives the legacy visual editor through the whole quant dashboard with mouse and keyboard, from
 * a new strategy to a saved and reopened draft. The fixture's helpers open the dashboard, step
 * into the legacy draft and fill fields; after an action they refresh the editor so that widgets
 * match the document before they are read. The test is one long sequence on a single document, and
 * its later steps rely on the nodes, wires and selection left by the earlier ones. At the end the
 * dashboard is destroyed and built again over the same layout store, and the graph is compared
 * with the JSON taken at the save.
 */
#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_canvas_geometry.h"
#include "app/modules/home/widgets/quant/visual_strategy/quant_visual_strategy_editor.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_canvas_toolbar.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_canvas.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_store.h"
#include "app/localization/translation_locale.h"
#include "app/services/account/account_local_storage.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace tavrin {
namespace {

using G = VisualCanvasGeometry;

// "我的策略" in the quant dashboard, signed in to the local back end, with
// one new strategy whose legacy draft is open in the visual editor.
class VisualStrategyEditorFlow : public test::QuantFlowFixture {
protected:
    void SetUp() override
    {
        test::QuantFlowFixture::SetUp();
        // A run with no locale applied yet has no current value, so the fallback is what TearDown
        // puts back.
        previousLocale = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    }
    void TearDown() override
    {
        test::QuantFlowFixture::TearDown();
        TranslationLocale::apply(previousLocale);
    }
    void openDashboard()
    {
        // A fatal assertion inside a helper returns from that helper alone; this macro passes the
        // stop on, so the click is not tried on a dashboard that failed to open.
        ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1920, 1080}, layouts));
        ASSERT_TRUE(click(QStringLiteral("quant-section-我的策略")));
    }
    void closeDashboard()
    {
        // The pointer is cleared right after the delete so that nothing reaches the dead window
        // through it, and settle runs before openDashboard builds the next one.
        delete window;
        window = nullptr;
        settle();
    }
    FullDesktopQuantDashboard *dashboard() const
    {
        return named<FullDesktopQuantDashboard>(QStringLiteral("fullDesktopQuantDashboard"));
    }
    // The legacy draft through the composition editor's "查看旧版草稿".
    void openLegacyDraft()
    {
        // The composition editor offers the legacy draft under one of two button names. The wait
        // accepts either, and the click then takes the one that is there.
        ASSERT_TRUE(frameUntil([&] {
            return named(QStringLiteral("composition-show-legacy")) || named(QStringLiteral("composition-empty-show-legacy"));
        }));
        ASSERT_TRUE(click(named(QStringLiteral("composition-show-legacy")) ? QStringLiteral("composition-show-legacy")
                                                                           : QStringLiteral("composition-empty-show-legacy")));
        // The editor must exist before settled runs, because settled calls refresh on it without a
        // null check.
        ASSERT_TRUE(frameUntil([&] { return editor() != nullptr && named(QStringLiteral("composition-legacy-back")); }));
        settled();
    }
    QuantVisualStrategyEditor *editor() const { return named<QuantVisualStrategyEditor>(QStringLiteral("visual-strategy-editor")); }
    // The document is reached through the current editor on each call. After a rebuild, call this
    // again instead of using a reference taken before closeDashboard.
    VisualStrategyDocument &draft() const { return editor()->controller().document(); }
    // Lets the deferred fit and view updates run.
    void settled()
    {
        using namespace std::chrono_literals;
        // Three frames of 16 ms move the clock by 48 ms, with a settle after each, so work that
        // one frame schedules can run in the next. The refresh comes last to show the result.
        for (int frame = 0; frame < 3; ++frame) {
            clock.advanceBy(16ms);
            settle();
        }
        editor()->refresh();
    }
    QString logText()
    {
        // This is EXPECT and not ASSERT because a fatal assertion needs a function returning void,
        // and this one returns the text.
        EXPECT_TRUE(click(QStringLiteral("visual-tab-调试日志")));
        editor()->refresh();
        return named<QLabel>(QStringLiteral("visual-console-log"))->text();
    }
    void clickPort(const QString &id, bool output)
    {
        // The widget name joins the node id and the side: bars with output true gives
        // visual-port-bars-out.
        ASSERT_TRUE(click(QStringLiteral("visual-port-") + id + (output ? QStringLiteral("-out") : QStringLiteral("-in"))));
        editor()->refresh();
    }
    void commitField(const QString &name, const QString &text)
    {
        auto *field = named<QLineEdit>(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        field->setFocus();
        // Selecting the old text first makes the typed keys replace it; otherwise 15 typed into a
        // field holding 20 would be added to it. Return then commits.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        editor()->refresh();
    }

    AppLocale previousLocale = TranslationLocale::fallback();
    // Both dashboards of the test get this same store, so it has to outlive the first window.
    std::shared_ptr<test::MemoryWorkspaceStore> layouts = std::make_shared<test::MemoryWorkspaceStore>();
};

TEST_F(VisualStrategyEditorFlow, TheLegacyDraftIsEditedWithTheMouseAndSavedWithTheProject)
{
    openDashboard();
    ASSERT_TRUE(click(QStringLiteral("quant-new-strategy")));
    ASSERT_TRUE(click(QStringLiteral("quant-create-confirm")));
    // Waits for the dialog to close and for the new strategy to become the selected one, since its
    // name and id are read next.
    ASSERT_TRUE(frameUntil([&] { return !openDialog() && !dashboard()->state().strategy().isEmpty(); }));
    const QString strategy = dashboard()->state().strategy();
    const QString strategyId = dashboard()->state().strategyId(strategy);
    openLegacyDraft();
    // A fatal failure in openLegacyDraft only ends the helper. Stopping here keeps draft() from
    // going through an editor that never appeared.
    ASSERT_FALSE(HasFailure());
    VisualStrategyDocument &document = draft();
    // Later counts are relative to this one, so the test does not depend on how many nodes a new
    // draft holds.
    const qsizetype nodes = document.nodes().size();

    // Adding from the library and from the add menu.
    ASSERT_TRUE(click(QStringLiteral("visual-library-sma")));
    ASSERT_EQ(document.nodes().size(), nodes + 1);
    // New nodes go to the end of the list, so the last one is the node just added. Its id names
    // its port, card and fields below.
    const QString sma = document.nodes().last().id;
    ASSERT_TRUE(click(QStringLiteral("visual-add-button")));
    QMenu *menu = editor()->toolbar()->addMenu();
    ASSERT_NE(menu, nullptr);
    QAction *boll = menu->findChild<QAction *>(QStringLiteral("visual-add-boll"));
    ASSERT_NE(boll, nullptr);
    // A menu action is not a widget, so the click goes to the centre of the rectangle the menu
    // gives it.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(boll).center());
    ASSERT_TRUE(frameUntil([&] { return document.nodes().size() == nodes + 2; }));
    EXPECT_EQ(document.nodes().last().kind, VisualNodeKind::boll);
    editor()->refresh();

    // Ports: a wire, then a refused pair whose text reaches the log.
    clickPort(QStringLiteral("bars"), true);
    clickPort(sma, false);
    EXPECT_EQ(document.edges().last().to, sma);
    EXPECT_EQ(logText(), QStringLiteral("连线已添加"));
    clickPort(QStringLiteral("bars"), true);
    clickPort(QStringLiteral("condition"), false);
    EXPECT_EQ(logText(), QStringLiteral("节点类型不匹配，请按数据、指标、条件、风控、信号、订单的顺序连接"));
    // The refused pair leaves the cancel action in place. Clicking it ends the connecting before
    // the drag begins.
    ASSERT_TRUE(click(QStringLiteral("visual-action-取消连接")));

    // A drag is one undo step and stops at the draft's limits.
    editor()->refresh();
    QWidget *card = editor()->canvas()->card(sma);
    ASSERT_NE(card, nullptr);
    const qsizetype steps = document.undoHistory().size();
    // The grab point is kept in global coordinates because the card moves under the pointer. Each
    // step maps it back to the card's present place; a fixed local point would drift along with
    // the card.
    const QPoint grab = card->mapToGlobal(QPoint(card->width() / 2, card->height() - 8));
    QTest::mousePress(card, Qt::LeftButton, {}, card->mapFromGlobal(grab));
    // Twelve steps of 60 pull the pointer 720 pixels up and left, well past the edge, and the node
    // ends at the limit of (10, 10).
    for (int step = 1; step <= 12; ++step) {
        QTest::mouseMove(card, card->mapFromGlobal(grab - QPoint(step * 60, step * 60)));
        editor()->refresh();
    }
    QTest::mouseRelease(card, Qt::LeftButton, {}, card->mapFromGlobal(grab - QPoint(720, 720)));
    // Twelve moves between one press and one release add a single undo step.
    EXPECT_EQ(document.undoHistory().size(), steps + 1);
    EXPECT_EQ(document.node(sma)->position, (VisualPoint{10, 10}));

    // A period: 0 is refused, 15 accepted.
    ASSERT_TRUE(click(QStringLiteral("visual-node-") + sma));
    editor()->refresh();
    const QString period = QStringLiteral("visual-field-") + sma + QStringLiteral("-period");
    commitField(period, QStringLiteral("0"));
    auto *error = named<FinancialText>(period + QStringLiteral("-error"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->sourceText(), QStringLiteral("请输入有效值"));
    // The refused 0 never reaches the draft, which keeps its 20.
    EXPECT_EQ(document.node(sma)->parameters.value(u"period"), JsonValue(20));
    commitField(period, QStringLiteral("15"));
    EXPECT_EQ(document.node(sma)->parameters.value(u"period"), JsonValue(15));
    EXPECT_EQ(named(period + QStringLiteral("-error")), nullptr);

    // An rsi output.
    ASSERT_TRUE(click(QStringLiteral("visual-node-rsi")));
    editor()->refresh();
    ASSERT_TRUE(click(QStringLiteral("visual-output-Overbought")));
    EXPECT_EQ(document.node(u"rsi")->parameters.value(u"Overbought"), JsonValue(true));

    // A wire removed from the connections tab.
    ASSERT_TRUE(click(QStringLiteral("visual-tab-输出与连接")));
    editor()->refresh();
    const qsizetype edges = document.edges().size();
    ASSERT_TRUE(click(QStringLiteral("visual-action-移除连线")));
    EXPECT_EQ(document.edges().size(), edges - 1);

    // Auto layout fits; the zoom stops at both bounds.
    ASSERT_TRUE(click(QStringLiteral("visual-auto-layout")));
    editor()->refresh();
    EXPECT_EQ(document.node(u"bars")->position, (VisualPoint{35, 145}));
    // The expected view is computed from the viewport and the bounds after the layout, so this
    // holds only if the fit used the new positions.
    EXPECT_EQ(editor()->controller().transformation(),
              *G::fit(editor()->controller().viewport(), document.bounds()));
    // Twelve clicks are enough to run into the upper bound. The way back takes twenty-four because
    // it crosses the whole range, from 175% down to 25%, a factor of seven.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(click(QStringLiteral("visual-action-放大")));
    editor()->refresh();
    EXPECT_EQ(named<QLabel>(QStringLiteral("visual-zoom-label"))->text(), QStringLiteral("175%"));
    for (int i = 0; i < 24; ++i)
        ASSERT_TRUE(click(QStringLiteral("visual-action-缩小")));
    editor()->refresh();
    EXPECT_EQ(named<QLabel>(QStringLiteral("visual-zoom-label"))->text(), QStringLiteral("25%"));

    // The code view and the expression copy reach the clipboard.
    ASSERT_TRUE(click(QStringLiteral("visual-code-toggle")));
    editor()->refresh();
    EXPECT_EQ(named<QPlainTextEdit>(QStringLiteral("visual-code-preview"))->toPlainText(), document.formattedJson());
    ASSERT_TRUE(click(QStringLiteral("visual-action-复制草稿配置")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), document.formattedJson());
    // The second click on the toggle leaves the code view before the expression tab is opened.
    ASSERT_TRUE(click(QStringLiteral("visual-code-toggle")));
    ASSERT_TRUE(click(QStringLiteral("visual-tab-表达式")));
    editor()->refresh();
    ASSERT_TRUE(click(QStringLiteral("visual-action-复制表达式")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), document.expression());
    // Without this check the clipboard comparison above would also pass with two empty texts.
    EXPECT_FALSE(document.expression().isEmpty());

    // Rename.
    ASSERT_TRUE(click(QStringLiteral("visual-strategy-name")));
    auto *name = waitFor<QLineEdit>(QStringLiteral("visual-rename-field"));
    ASSERT_NE(name, nullptr);
    // The blanks around the name are trimmed when the dialog is confirmed.
    name->setText(QStringLiteral("  均线草稿 "));
    ASSERT_TRUE(click(QStringLiteral("visual-rename-confirm")));
    ASSERT_TRUE(frameUntil([&] { return !openDialog(); }));
    EXPECT_EQ(document.name(), QStringLiteral("均线草稿"));

    // Save: "已保存", and the project store holds the draft.
    ASSERT_TRUE(click(QStringLiteral("visual-save")));
    ASSERT_TRUE(frameUntil([&] {
        // The status label follows the document on a refresh, so the wait refreshes on each try.
        editor()->refresh();
        return named<QLabel>(QStringLiteral("visual-save-status"))->text() == QStringLiteral("已保存");
    }));
    // Kept by value, because it is compared again after the dashboard and its editor are gone.
    const JsonObject saved = document.toJson();
    // The draft is read back through a store object made here, which shows that it left the
    // editor's memory. Only the nodes and edges are compared.
    const std::optional<JsonValue> stored = StrategyProjectStore(AccountLocalStorage()).load(strategyId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->toObject().value(u"nodes"), saved.value(u"nodes"));
    EXPECT_EQ(stored->toObject().value(u"edges"), saved.value(u"edges"));

    // A rebuilt dashboard shows the same graph.
    closeDashboard();
    openDashboard();
    // No strategy is clicked this time: the rebuilt dashboard has to come back to the same one by
    // itself.
    ASSERT_TRUE(frameUntil([&] { return dashboard()->state().strategy() == strategy; }));
    openLegacyDraft();
    EXPECT_EQ(draft().toJson().value(u"nodes"), saved.value(u"nodes"));
    EXPECT_EQ(draft().toJson().value(u"edges"), saved.value(u"edges"));
}

} // namespace
} // namespace tavrin
