/*
 * Runs the source workspace in a real window on a visual draft, with the bundled Python runtime
 * installed for it. The tests click buttons by object name, wait for the controller to finish, and
 * compare its log and result with what the widgets show. Edits go from the editor into the draft
 * at once, while the view catches up on a later refresh, so tests refresh or wait before reading
 * labels. The last test needs no window and checks only the clamping of jump positions.
 */
#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"

#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/runtime/quant_runtime_installer.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::waitUntil;

// A signal comes at bar indexes 0, 50, 100, 150 and 200, which gives five over the 240 sample
// bars. The print in __init__ supplies the run's one DEBUG line.
QString signalEveryFiftyBars()
{
    return u"class Strategy:\n"
           "    def __init__(self, params):\n"
           "        print('started', params)\n"
           "    def on_bar(self, bar):\n"
           "        return {'side': 'buy', 'bar': bar['index']} if bar['index'] % 50 == 0 else None\n"_s;
}

// The workspace on a visual draft, checked by the app-private runtime that
// the start-up installs in the test's own data folder.
class SourceWorkspaceFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language is process-wide, so the one in force is kept for TearDown. The tests
        // compare Chinese texts and need zh_CN before the workspace is built.
        previousLocale = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        // Validate and Run need an interpreter, so the installation has to finish before a test
        // starts. If it fails, the fatal assertion skips the test body.
        ASSERT_TRUE(test::runTask(QuantRuntimeInstaller::ensureInstalled(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            test::buildPath(u"bundle/Resources/quant_runtime"_s))));
        draft = std::make_unique<VisualStrategyDocument>();
        window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        auto *column = new QVBoxLayout(window.get());
        // The window is the parent and deletes the workspace; the member is only a borrowed
        // pointer. The workspace in turn works on the draft through a raw pointer.
        workspace = new QuantStrategySourceWorkspace({.document = draft.get(), .save = {}, .bindEnvironment = {}, .resolvePython = {}, .folderPicker = {}}, window.get());
        column->addWidget(workspace);
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, while the draft its workspace points to is still alive.
        window.reset();
        TranslationLocale::apply(previousLocale);
    }

    template <typename T>
    T *child(const QString &name) const
    {
        return workspace->findChild<T *>(name);
    }
    void click(const QString &name) const
    {
        // The fatal assertion leaves only this helper, so a missing button is reported with its
        // name and the test goes on.
        auto *button = child<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Idleness alone is not enough, since a controller that has run nothing is idle too; a result
    // must exist as well. The explicit refresh then brings the labels up to date without waiting
    // for a frame.
    void untilIdle() const
    {
        ASSERT_TRUE(waitUntil([&] { return !workspace->controller().busy() && workspace->controller().lastResult(); }, 60000));
        workspace->refresh();
    }
    // Reads the controller's whole log, so the console's tab and level filter do not affect what
    // is found.
    QStringList messages(const QString &level) const
    {
        QStringList found;
        for (const auto &entry : workspace->controller().log()) {
            if (entry.level == level)
                found.append(entry.message);
        }
        return found;
    }

    AppLocale previousLocale = TranslationLocale::fallback();
    std::unique_ptr<VisualStrategyDocument> draft;
    std::unique_ptr<QWidget> window;
    QuantStrategySourceWorkspace *workspace = nullptr;
};

TEST_F(SourceWorkspaceFlow, ValidatePassesAndAnEditClearsThePassedMark)
{
    click(u"source-workspace-validate"_s);
    untilIdle();
    EXPECT_TRUE(workspace->controller().lastResult()->passed());
    EXPECT_TRUE(messages(u"INFO"_s).contains(u"Python 语法校验通过（不执行导入，不校验 SDK 契约）"_s));
    EXPECT_TRUE(child<QLabel>(u"source-workspace-passed"_s)->isVisible());
    EXPECT_EQ(child<QLabel>(u"source-workspace-result-state"_s)->text(), u"当前代码校验通过"_s);

    // Many keystrokes in one frame: the draft follows each, the view once.
    QsciScintilla &editor = workspace->editor();
    editor.setFocus();
    editor.setCursorPosition(0, 0);
    QTest::keyClicks(&editor, u"# note"_s);
    QTest::keyClick(&editor, Qt::Key_Return);
    // The draft is read straight after the keys, with no wait, because each keystroke must already
    // be in it. The label below needs a wait.
    EXPECT_TRUE(draft->codeFiles().value(u"strategy.py").toString().startsWith(u"# note\n"));
    ASSERT_TRUE(waitUntil([&] { return !child<QLabel>(u"source-workspace-passed"_s)->isVisible(); }));
    EXPECT_EQ(child<QLabel>(u"source-workspace-result-state"_s)->text(), u"代码已修改或校验未通过"_s);
}

TEST_F(SourceWorkspaceFlow, TheConsoleShowsTheWorkspacesNotesInTheInterfaceLanguage)
{
    // The workspace was opened under Chinese, so its opening note is already stored in that
    // language when the interface switches to English.
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    // Has the same text as the opening note but the DEBUG level, which is where a strategy's own
    // prints go. It must not be translated.
    workspace->controller().appendLog(u"DEBUG"_s, u"代码工作区已打开"_s);
    workspace->refresh();
    const auto *log = child<QListWidget>(u"source-workspace-log"_s);
    ASSERT_NE(log, nullptr);
    ASSERT_GE(log->count(), 2);
    // The note the workspace made when it opened, and a strategy's own
    // output that happens to read the same.
    EXPECT_TRUE(log->item(0)->text().endsWith(u"Code workspace opened"_s)) << log->item(0)->text().toStdString();
    EXPECT_TRUE(log->item(log->count() - 1)->text().endsWith(u"代码工作区已打开"_s));
    EXPECT_EQ(messages(u"INFO"_s).first(), u"代码工作区已打开"_s) << "the stored log keeps its text";
}

TEST_F(SourceWorkspaceFlow, SyntaxErrorIsLoggedWithItsPlaceAndItsRowJumpsThere)
{
    // In the second line "class Broken(" takes 13 characters, so the unexpected colon is at column
    // 14. The log counts from 1 and the editor from 0, hence 2:14 there and (1, 13) after the
    // jump.
    workspace->editor().setText(u"x = 1\nclass Broken(:\n    pass\n"_s);
    click(u"source-workspace-validate"_s);
    untilIdle();
    ASSERT_EQ(messages(u"ERROR"_s).size(), 1);
    EXPECT_TRUE(messages(u"ERROR"_s).first().startsWith(u"strategy.py:2:14 "_s)) << messages(u"ERROR"_s).first().toStdString();
    EXPECT_EQ(workspace->controller().consoleTab(), u"错误信息");
    EXPECT_EQ(workspace->controller().inspectorTab(), u"校验结果");
    // Moves the cursor away first, so that its final position can only come from the click on the
    // issue.
    workspace->editor().setCursorPosition(0, 0);
    click(u"source-workspace-issue-0"_s);
    int line = -1;
    int index = -1;
    workspace->editor().getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 13);
}

TEST_F(SourceWorkspaceFlow, RunShowsBarsAndSignalsAndStopEndsALoopingRun)
{
    workspace->editor().setText(signalEveryFiftyBars());
    click(u"source-workspace-run"_s);
    untilIdle();
    ASSERT_TRUE(workspace->controller().lastResult()->passed())
        << messages(u"ERROR"_s).join(u'\n').toStdString();
    EXPECT_EQ(child<QLabel>(u"source-workspace-summary"_s)->text(), u"240 bars  ·  5 signals"_s);
    EXPECT_TRUE(messages(u"INFO"_s).contains(u"示例运行完成：240 根 K 线，5 个信号"_s));
    // The registry's defaults reach Strategy(params).
    ASSERT_EQ(messages(u"DEBUG"_s).size(), 1);
    // The opening brace and quote show a dict with at least one string key, not an empty one.
    EXPECT_TRUE(messages(u"DEBUG"_s).first().startsWith(u"started {'"_s));
    EXPECT_TRUE(child<QLabel>(u"source-workspace-summary"_s)->isVisible());

    // The loop sits at module level and never ends by itself, so the run is still going when it is
    // to be stopped.
    workspace->editor().setText(u"while True:\n    pass\n"_s);
    click(u"source-workspace-run"_s);
    // One button both starts and stops. Clicking again before the controller is busy would not be
    // a request to stop.
    ASSERT_TRUE(waitUntil([&] { return workspace->controller().busy(); }));
    workspace->refresh();
    EXPECT_EQ(child<QAbstractButton>(u"source-workspace-run"_s)->text(), u"停止"_s);
    click(u"source-workspace-run"_s);
    untilIdle();
    EXPECT_EQ(messages(u"ERROR"_s).last(), u"任务已停止"_s);
    EXPECT_EQ(child<QAbstractButton>(u"source-workspace-run"_s)->text(), u"运行"_s);
}

TEST_F(SourceWorkspaceFlow, ConsoleKeepsThreeHundredEntriesFiltersAndCopiesAll)
{
    QuantSourceWorkspaceController &state = workspace->controller();
    // With the note from opening, 301 entries were added. The log holds 300, so the oldest falls
    // out and "entry 0" becomes the first.
    for (int i = 0; i < 300; ++i)
        state.appendLog(u"DEBUG"_s, u"entry %1"_s.arg(i));
    ASSERT_EQ(state.log().size(), 300);
    EXPECT_EQ(state.log().first().message, u"entry 0"_s);  // the opening entry went
    EXPECT_EQ(state.log().first().time.size(), 12);
    state.setLevelFilter(u"INFO"_s);
    state.setConsoleTab(u"错误信息"_s);
    // Every entry left is DEBUG, so neither the INFO filter nor the error tab has anything to
    // show.
    EXPECT_TRUE(state.visibleLog().isEmpty());
    state.setConsoleTab(u"调试日志"_s);
    state.setLevelFilter(u"全部级别"_s);
    EXPECT_EQ(state.visibleLog().size(), 300);
    // This filter hides all entries, yet the copy below must still hold all 300: copying ignores
    // what is visible.
    state.setLevelFilter(u"ERROR"_s);
    click(u"source-workspace-copy-log"_s);
    const QStringList copied = QApplication::clipboard()->text().split(u'\n');
    // One line for each entry and no line break at the end, or the split would give 301 parts.
    EXPECT_EQ(copied.size(), 300);
    EXPECT_TRUE(copied.last().endsWith(u" DEBUG entry 299"_s));
    click(u"source-workspace-clear-log"_s);
    EXPECT_TRUE(state.log().isEmpty());
    workspace->refresh();
    EXPECT_TRUE(workspace->findChild<QListWidget *>(u"source-workspace-log"_s)->isHidden());
}

// A Python draft reaches the workspace through the composition editor on
// every stage but the backtest setup.
TEST_F(SourceWorkspaceFlow, CompositionEditorShowsTheWorkspaceForPythonDrafts)
{
    // Done once, before the loop: each stage gets a new editor on the same draft.
    draft->createPythonProject();
    for (const QString &stage : {u"可视化"_s, u"代码"_s, u"回测配置"_s}) {
        SCOPED_TRACE(stage.toStdString());
        QuantStrategyCompositionEditor::Options options;
        options.document = draft.get();
        options.stage = stage;
        QuantStrategyCompositionEditor editor(std::move(options));
        editor.resize(1400, 900);
        editor.show();
        editor.refresh();
        auto *shown = editor.findChild<QuantStrategySourceWorkspace *>();
        // The workspace must not exist at all on the backtest stage; a hidden one would fail here
        // too.
        EXPECT_EQ(shown != nullptr, stage != u"回测配置");
        if (shown) {
            EXPECT_EQ(shown->editor().text(), draft->codeFiles().value(draft->activeCodePath()).toString());
        }
    }
}

// Adding a Python parameter: a refused value keeps the dialog open with
// the manifest's text; a valid one lands in the manifest and its buffer.
TEST_F(SourceWorkspaceFlow, AddParameterDialogRefusesThenAddsToTheManifest)
{
    // The fixture's workspace still points to the old draft, so its window has to go before the
    // draft is replaced. The new draft becomes a Python project before a workspace is built on it.
    window.reset();
    draft = std::make_unique<VisualStrategyDocument>();
    draft->createPythonProject();
    window = std::make_unique<QWidget>();
    window->resize(1400, 900);
    auto *column = new QVBoxLayout(window.get());
    workspace = new QuantStrategySourceWorkspace({.document = draft.get(), .save = {}, .bindEnvironment = {}, .resolvePython = {}, .folderPicker = {}}, window.get());
    column->addWidget(workspace);
    window->show();
    const QString before = draft->codeFiles().value(PythonStrategyProject::fileName).toString();
    // The add button belongs to the parameter tab, and the refresh makes the switch take effect
    // before the click.
    workspace->controller().setInspectorTab(u"参数定义"_s);
    workspace->refresh();
    click(u"source-workspace-add-parameter"_s);
    ASSERT_TRUE(waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) != nullptr; }));
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window.get());
    auto *value = route->findChild<QLineEdit *>(u"python-parameter-值"_s);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), u"14"_s);
    value->clear();
    QTest::keyClicks(value, u"abc"_s);
    route->frame()->pressConfirm();
    auto *error = route->findChild<QLabel *>(u"python-parameter-error"_s);
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->isHidden());
    EXPECT_FALSE(error->text().isEmpty());
    // The same route is still on top: the dialog stayed open and was not closed and opened again.
    EXPECT_EQ(FullDesktopDialogRoute::topOf(window.get()), route);
    value->clear();
    QTest::keyClicks(value, u"21"_s);
    route->frame()->pressConfirm();
    // Confirming does not update the draft within the call as far as the test relies on it, so it
    // waits for the parameter to arrive.
    ASSERT_TRUE(waitUntil([&] { return draft->pythonProject().parameters().size() == 1; }));
    EXPECT_EQ(draft->pythonProject().parameters().at(0).toObject().value(u"value").toString(), u"21"_s);
    // The editor shows one buffer at a time, so the manifest must be the active file before its
    // text or undo can be tested.
    workspace->activate(PythonStrategyProject::fileName);
    EXPECT_EQ(workspace->editor().text(), draft->codeFiles().value(PythonStrategyProject::fileName).toString());
    // The replacement is one undoable edit of the manifest's buffer.
    workspace->editor().undo();
    EXPECT_EQ(workspace->editor().text(), before);
    EXPECT_EQ(draft->codeFiles().value(PythonStrategyProject::fileName).toString(), before);
}

TEST(SourceWorkspaceJump, PositionsAreClampedToTheText)
{
    // The lengths of three lines, the second of them empty. They bound the column of a jump.
    const QList<int> lines = {5, 0, 12};
    struct Case {
        JsonValue line;
        JsonValue column;
        std::pair<int, int> expected;
    };
    for (const Case &item : {Case{0, 3, {0, 2}}, Case{99, 1, {2, 0}}, Case{3, 500, {2, 12}}, Case{2, 4, {1, 0}},
                             Case{*JsonNumber::fromText(QStringView(u"3.9")), *JsonNumber::fromText(QStringView(u"2.7")), {2, 1}},
                             Case{"x", nullptr, {0, 0}}}) {
        EXPECT_EQ(QuantSourceWorkspaceController::jumpPosition({{u"line"_s, item.line}, {u"column"_s, item.column}}, lines),
                  item.expected);
    }
}

} // namespace
} // namespace tavrin
