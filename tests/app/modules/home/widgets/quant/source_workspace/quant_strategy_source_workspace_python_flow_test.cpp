/*
 * Takes a Python project through the workspace as a user would: files, tabs, find and replace,
 * parameters, export, import and binding. The host side is replaced by small coroutines and a
 * folder picker that share flags, counters and answers with the test. Each action is followed
 * along three places that must agree: the editor buffer, the draft, and the markers and log the
 * workspace shows. Dialogs and file changes finish asynchronously, so tests wait for the state
 * they need, then call settle() before reading rebuilt widgets.
 */
#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"

#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <Qsci/qscilexeryaml.h>
#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::waitUntil;

// The folder chooser's stand-in: answers the folders it is given, in order.
class ChosenFolders : public SourceFolderPicker {
public:
    // The title is recorded before the answer is chosen, so it can be checked even when the pick
    // counts as cancelled. With no answers queued it returns nullopt.
    QCoro::Task<std::optional<QString>> pickFolder(QString title) override
    {
        titles.append(title);
        if (answers.isEmpty())
            co_return std::nullopt;
        // Each answer is used up, so a test has to queue a folder before every click that opens
        // the picker.
        co_return answers.takeFirst();
    }
    QStringList answers;
    QStringList titles;
};

// A Python draft in the workspace, as the composition editor shows it, with
// a host whose save marks the draft saved unless told otherwise and the
// machine's python3 as the environment's interpreter.
class PythonWorkspaceFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousLocale = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        draft = std::make_unique<VisualStrategyDocument>();
        draft->createPythonProject();
        // Creating the project changed the draft. Marking it saved here gives the tests a start
        // without modified files.
        draft->markSaved(draft->revision());
        window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        auto *column = new QVBoxLayout(window.get());
        // Without margins the workspace gets the window's full width, which the narrow layout test
        // depends on.
        column->setContentsMargins(0, 0, 0, 0);
        VisualStrategyDocument *document = draft.get();
        // The host functions get pointers to the fixture's members, so a test can change hostSaves
        // after the workspace was built and the next save follows it.
        bool *saves = &hostSaves;
        int *bindings = &bindCalls;
        workspace = new QuantStrategySourceWorkspace(
            {.document = document,
             .save = [document, saves]() -> QCoro::Task<void> {
                 // The revision is read when the save runs, so the edits made up to then count as
                 // saved. With the flag off the save still completes normally but the draft stays
                 // modified.
                 if (*saves)
                     document->markSaved(document->revision());
                 co_return;
             },
             .bindEnvironment = [bindings]() -> QCoro::Task<bool> {
                 // Counts the calls, so a test can tell a binding that was turned down beforehand
                 // from one that reached the host.
                 ++*bindings;
                 co_return true;
             },
             .resolvePython = [](std::optional<QString>) -> QCoro::Task<QString> { co_return u"python3"_s; },
             .folderPicker = folders},
            window.get());
        column->addWidget(workspace);
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        TranslationLocale::apply(previousLocale);
    }

    template <typename T>
    T *child(const QString &name) const
    {
        // Searches the whole window rather than the workspace, so that buttons inside a dialog,
        // such as source-settings-close, are found too.
        return window->findChild<T *>(name);
    }
    void click(const QString &name) const
    {
        auto *button = child<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // Qt ignores a click on a disabled button. Checking first reports that here instead of as
        // a puzzling failure further on.
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Opening is asynchronous, hence the wait. Google Test's fatal assertions work only in
    // functions returning void, so a timeout is recorded and null is returned; callers check it
    // before use or would crash.
    FullDesktopDialogRoute *dialog() const
    {
        EXPECT_TRUE(waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) != nullptr; }));
        return FullDesktopDialogRoute::topOf(window.get());
    }
    void noDialog() const
    {
        ASSERT_TRUE(waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) == nullptr; }));
    }
    // Answers the file dialog with the text typed into its field.
    void answerFileDialog(const QString &text) const
    {
        FullDesktopDialogRoute *route = dialog();
        ASSERT_NE(route, nullptr);
        auto *field = route->findChild<QLineEdit *>(u"source-file-name"_s);
        ASSERT_NE(field, nullptr);
        field->setText(text);
        route->frame()->pressConfirm();
    }
    // The refresh rebuilds the view at once, and processEvents then delivers what that posted, so
    // widgets looked up afterwards are the current ones.
    void settle() const
    {
        workspace->refresh();
        QCoreApplication::processEvents();
    }
    QString tabLabel(const QString &path) const
    {
        auto *tab = child<QWidget>(u"source-tab-"_s + path);
        auto *label = tab ? tab->findChild<QLabel *>(u"source-tab-label"_s) : nullptr;
        return label ? label->text() : u"<none>"_s;
    }
    // The marker is tested by its existence. A missing row also gives false, so a false result
    // alone does not prove that the file is listed.
    bool fileMarked(const QString &path) const
    {
        auto *row = child<QWidget>(u"source-file-"_s + path);
        return row && row->findChild<QLabel *>(u"source-file-modified"_s);
    }
    QStringList messages(const QString &level) const
    {
        QStringList found;
        for (const auto &entry : workspace->controller().log())
            if (entry.level == level)
                found.append(entry.message);
        return found;
    }
    // Writes the selection as start and end, each line:index counted from 0. "1:4-1:7" is the
    // "ema" after "x = " in the second line.
    QString selection() const
    {
        int l1, c1, l2, c2;
        workspace->editor().getSelection(&l1, &c1, &l2, &c2);
        return u"%1:%2-%3:%4"_s.arg(l1).arg(c1).arg(l2).arg(c2);
    }

    AppLocale previousLocale = TranslationLocale::fallback();
    // Shared with the workspace, so answers queued later by a test reach the picker it already
    // holds.
    std::shared_ptr<ChosenFolders> folders = std::make_shared<ChosenFolders>();
    bool hostSaves = true;
    int bindCalls = 0;
    // Declared before the window so that it is destroyed after it, should TearDown not have run.
    std::unique_ptr<VisualStrategyDocument> draft;
    std::unique_ptr<QWidget> window;
    QuantStrategySourceWorkspace *workspace = nullptr;
};

TEST_F(PythonWorkspaceFlow, CreatedFilesJoinTheTreeAndTabsAndMarkersFollowEditsAndSaves)
{
    click(u"source-new-file"_s);
    answerFileDialog(u"modules/new_module.py"_s);
    noDialog();
    // The dialog's closing does not yet mean that the file exists, so the test waits for it to
    // become the active one.
    ASSERT_TRUE(waitUntil([&] { return draft->activeCodePath() == u"modules/new_module.py"; }));
    // A new .py file starts with its own path as a comment line. The .txt file in the next test
    // starts empty.
    EXPECT_EQ(draft->codeFiles().value(u"modules/new_module.py").toString(), u"# modules/new_module.py\n"_s);
    EXPECT_EQ(draft->activeCodePath(), u"modules/new_module.py"_s);
    EXPECT_EQ(workspace->controller().openTabs(), (QStringList{u"strategy.py"_s, u"modules/new_module.py"_s}));
    EXPECT_TRUE(messages(u"INFO"_s).contains(u"创建: modules/new_module.py"_s));
    settle();
    EXPECT_EQ(tabLabel(u"modules/new_module.py"_s), u"new_module.py"_s);
    ASSERT_NE(child<QWidget>(u"source-folder-modules"_s), nullptr);

    // An edit marks the file in the tree and its tab, and is in the draft.
    workspace->editor().setCursorPosition(1, 0);
    QTest::keyClicks(&workspace->editor(), u"x = 1"_s);
    EXPECT_TRUE(draft->codeFiles().value(u"modules/new_module.py").toString().endsWith(u"x = 1"_s));
    settle();
    EXPECT_TRUE(fileMarked(u"modules/new_module.py"_s));
    EXPECT_EQ(tabLabel(u"modules/new_module.py"_s), u"new_module.py •"_s);
    EXPECT_FALSE(fileMarked(u"strategy.py"_s));

    // A host that leaves the draft unsaved: markers stay, nothing logged.
    hostSaves = false;
    // The count is taken before the click, because the save must add no line to the log when the
    // host leaves the draft modified.
    const qsizetype lines = workspace->controller().log().size();
    click(u"source-workspace-save"_s);
    settle();
    EXPECT_TRUE(fileMarked(u"modules/new_module.py"_s));
    EXPECT_EQ(workspace->controller().log().size(), lines);
    hostSaves = true;
    click(u"source-workspace-save"_s);
    settle();
    EXPECT_FALSE(fileMarked(u"modules/new_module.py"_s));
    EXPECT_EQ(tabLabel(u"modules/new_module.py"_s), u"new_module.py"_s);
    EXPECT_EQ(messages(u"INFO"_s).last(), u"策略草稿与源文件已保存"_s);

    // Collapsing the folder hides its files; the status bar tells the kind.
    click(u"source-folder-modules"_s);
    settle();
    // A folded folder's files have no row widget at all, rather than a hidden one. The file itself
    // stays active, as the status text shows.
    EXPECT_EQ(child<QWidget>(u"source-file-modules/new_module.py"_s), nullptr);
    EXPECT_EQ(child<QLabel>(u"source-status-kind"_s)->text(), u"Spaces: 4    UTF-8    Python"_s);
}

TEST_F(PythonWorkspaceFlow, RenamingRefusesTakenOrInvalidPathsAndClosingAsksForModifiedFiles)
{
    // Neither the entry file nor the manifest of a Python draft is renamed.
    settle();
    EXPECT_FALSE(child<QAbstractButton>(u"source-rename-file"_s)->isEnabled());
    workspace->activate(PythonStrategyProject::fileName);
    settle();
    EXPECT_FALSE(child<QAbstractButton>(u"source-rename-file"_s)->isEnabled());

    click(u"source-tab-new-file"_s);
    answerFileDialog(u"notes.txt"_s);
    noDialog();
    ASSERT_TRUE(waitUntil([&] { return draft->activeCodePath() == u"notes.txt"; }));
    EXPECT_EQ(draft->codeFiles().value(u"notes.txt").toString(), QString());
    // A .txt file has no highlighting, so no lexer is set. After the rename to .yaml the editor
    // must have one.
    EXPECT_EQ(workspace->editor().lexer(), nullptr);
    settle();
    EXPECT_EQ(child<QLabel>(u"source-status-kind"_s)->text(), u"Spaces: 4    UTF-8    Text"_s);

    click(u"source-rename-file"_s);
    FullDesktopDialogRoute *route = dialog();
    ASSERT_NE(route, nullptr);
    auto *field = route->findChild<QLineEdit *>(u"source-file-name"_s);
    EXPECT_EQ(field->text(), u"notes.txt"_s);
    // The first entry is the file's own unchanged name, refused because that path is taken. After
    // every refusal the same dialog must still be on top.
    for (const QString &refused : {u"notes.txt"_s, u"a b.txt"_s, u"../x.py"_s, u"modules//x.py"_s}) {
        field->setText(refused);
        route->frame()->pressConfirm();
        EXPECT_FALSE(route->findChild<QLabel *>(u"source-file-error"_s)->isHidden()) << refused.toStdString();
        EXPECT_EQ(FullDesktopDialogRoute::topOf(window.get()), route);
    }
    // Typing clears the refusal; blanks around the path go.
    field->setText(u"  settings.yaml "_s);
    EXPECT_TRUE(route->findChild<QLabel *>(u"source-file-error"_s)->isHidden());
    route->frame()->pressConfirm();
    noDialog();
    ASSERT_TRUE(waitUntil([&] { return draft->activeCodePath() == u"settings.yaml"; }));
    EXPECT_TRUE(draft->codeFiles().contains(u"settings.yaml"));
    EXPECT_FALSE(draft->codeFiles().contains(u"notes.txt"));
    EXPECT_EQ(draft->activeCodePath(), u"settings.yaml"_s);
    EXPECT_NE(qobject_cast<QsciLexerYAML *>(workspace->editor().lexer()), nullptr);
    EXPECT_EQ(workspace->controller().openTabs(),
              (QStringList{u"strategy.py"_s, PythonStrategyProject::fileName, u"settings.yaml"_s}));

    // Closing a modified file asks; declining keeps the tab and the file.
    QTest::keyClicks(&workspace->editor(), u"k: 1"_s);
    settle();
    click(u"source-close-settings.yaml"_s);
    dialog()->frame()->pressDismiss();
    noDialog();
    EXPECT_TRUE(workspace->controller().openTabs().contains(u"settings.yaml"_s));
    EXPECT_EQ(draft->activeCodePath(), u"settings.yaml"_s);
    click(u"source-close-settings.yaml"_s);
    dialog()->frame()->pressConfirm();
    noDialog();
    ASSERT_TRUE(waitUntil([&] { return !workspace->controller().openTabs().contains(u"settings.yaml"_s); }));
    // Closing the active tab activates the last one left, here the manifest.
    EXPECT_EQ(draft->activeCodePath(), PythonStrategyProject::fileName);
    // The edit stays in the draft.
    EXPECT_EQ(draft->codeFiles().value(u"settings.yaml").toString(), u"k: 1"_s);
    settle();
    // The manifest was not modified, so it closes without a question. settle() stands between the
    // clicks because the tabs are rebuilt after each close.
    click(u"source-close-"_s + PythonStrategyProject::fileName);
    settle();
    // This is the only tab left, and closing it must leave it open and active.
    click(u"source-close-strategy.py"_s);
    settle();
    EXPECT_EQ(workspace->controller().openTabs(), QStringList{u"strategy.py"_s});
    EXPECT_EQ(draft->activeCodePath(), u"strategy.py"_s);
}

TEST_F(PythonWorkspaceFlow, FindWrapsReplaceAllIsOneUndoAndFormatTidiesTheFile)
{
    QsciScintilla &editor = workspace->editor();
    // Each line has a purpose: the trailing blanks are for the formatter, the second "ema" for
    // stepping, and "Ema" for the difference in case.
    editor.setText(u"ema = 1   \nx = ema\nEma\n"_s);
    editor.setCursorPosition(0, 0);
    click(u"source-find-toggle"_s);
    auto *find = child<QLineEdit>(u"source-find"_s);
    ASSERT_TRUE(find->isVisible());
    QTest::keyClicks(find, u"ema"_s);
    // Return in the field searches just as the next button does.
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(selection(), u"0:0-0:3"_s);
    click(u"source-find-next"_s);
    EXPECT_EQ(selection(), u"1:4-1:7"_s);
    // Past the last match the search wraps to the first; "Ema" never matches.
    click(u"source-find-next"_s);
    EXPECT_EQ(selection(), u"0:0-0:3"_s);
    find->clear();
    QTest::keyClicks(find, u"absent"_s);
    click(u"source-find-next"_s);
    // A search without a match leaves the previous selection alone.
    EXPECT_EQ(selection(), u"0:0-0:3"_s);

    // Replace all with an empty replacement deletes every match at once.
    const QString before = editor.text();
    find->clear();
    QTest::keyClicks(find, u"ema"_s);
    // Nothing was typed into the replacement field, so it is empty. Both "ema" go and "Ema" stays.
    click(u"source-replace-all"_s);
    EXPECT_EQ(editor.text(), u" = 1   \nx = \nEma\n"_s);
    EXPECT_EQ(draft->codeFiles().value(u"strategy.py").toString(), editor.text());
    // A single undo has to bring back both matches, and the draft must follow the undo just as it
    // follows typing.
    editor.undo();
    EXPECT_EQ(editor.text(), before);
    EXPECT_EQ(draft->codeFiles().value(u"strategy.py").toString(), before);

    // The panel closes on another file and comes back with its own texts.
    workspace->activate(PythonStrategyProject::fileName);
    settle();
    EXPECT_FALSE(find->isVisible());
    click(u"source-find-toggle"_s);
    EXPECT_TRUE(find->text().isEmpty());
    workspace->activate(u"strategy.py"_s);
    // Switching files closed the panel, so it has to be toggled open before the texts kept for
    // this file can be seen.
    click(u"source-find-toggle"_s);
    EXPECT_EQ(find->text(), u"ema"_s);

    click(u"source-workspace-format"_s);
    // Only the three blanks after "ema = 1" go, and one undo brings them back.
    EXPECT_EQ(editor.text(), u"ema = 1\nx = ema\nEma\n"_s);
    EXPECT_EQ(messages(u"INFO"_s).last(), u"已清理当前文件的行尾空格与换行，保留注释和缩进"_s);
    editor.undo();
    EXPECT_EQ(editor.text(), before);
}

TEST_F(PythonWorkspaceFlow, EditingAParameterRefusesThenAcceptsAndOneUndoRestoresTheManifest)
{
    JsonObject period{{u"id"_s, u"period"_s}, {u"label"_s, u"周期"_s}, {u"type"_s, u"integer"_s}, {u"value"_s, u"14"_s}};
    draft->setPythonProject(draft->pythonProject().withParameters(JsonArray{period}));
    // The parameter was put into the draft directly, past the editor. Reloading brings the
    // manifest's buffer in line before the dialog edits it.
    workspace->reloadBuffers();
    // Comes after the setup, so the marker expected on the manifest later can only come from the
    // dialog's change.
    draft->markSaved(draft->revision());
    workspace->controller().setInspectorTab(u"参数定义"_s);
    settle();
    const QString before = draft->codeFiles().value(PythonStrategyProject::fileName).toString();
    click(u"source-workspace-edit-parameter-0"_s);
    FullDesktopDialogRoute *route = dialog();
    ASSERT_NE(route, nullptr);
    auto *value = route->findChild<QLineEdit *>(u"python-parameter-值"_s);
    EXPECT_EQ(value->text(), u"14"_s);
    value->selectAll();
    // A fraction is no valid value for an integer parameter, so the dialog must refuse it.
    QTest::keyClicks(value, u"1.5"_s);
    route->frame()->pressConfirm();
    EXPECT_FALSE(route->findChild<QLabel *>(u"python-parameter-error"_s)->isHidden());
    EXPECT_EQ(FullDesktopDialogRoute::topOf(window.get()), route);
    value->selectAll();
    QTest::keyClicks(value, u"30"_s);
    route->frame()->pressConfirm();
    noDialog();
    ASSERT_TRUE(waitUntil([&] { return draft->codeFiles().value(PythonStrategyProject::fileName).toString() != before; }));
    ASSERT_EQ(draft->pythonProject().parameters().size(), 1);
    EXPECT_EQ(draft->pythonProject().parameters().at(0).toObject().value(u"value").toString(), u"30"_s);
    settle();
    EXPECT_TRUE(fileMarked(PythonStrategyProject::fileName));
    // Undo works on the active buffer, so the manifest has to be opened before its change can be
    // taken back.
    workspace->activate(PythonStrategyProject::fileName);
    workspace->editor().undo();
    EXPECT_EQ(draft->codeFiles().value(PythonStrategyProject::fileName).toString(), before);

    // Cancelling leaves the manifest as it is.
    click(u"source-workspace-edit-parameter-0"_s);
    dialog()->frame()->pressDismiss();
    noDialog();
    EXPECT_EQ(draft->codeFiles().value(PythonStrategyProject::fileName).toString(), before);
}

TEST_F(PythonWorkspaceFlow, ValidateThenExportAndImportReplaceTheFilesAfterTheQuestion)
{
    click(u"source-workspace-validate"_s);
    // Validation starts a Python process, which is why this wait allows up to 60 seconds.
    ASSERT_TRUE(waitUntil([&] { return !workspace->controller().busy() && workspace->controller().lastResult(); }, 60000));
    settle();
    ASSERT_TRUE(workspace->controller().lastResult()->passed());
    EXPECT_TRUE(child<QLabel>(u"source-workspace-passed"_s)->isVisible());

    QTemporaryDir parent;
    folders->answers = {parent.path()};
    click(u"source-workspace-export"_s);
    // An ERROR line ends the wait as well, so a failed export shows up at once instead of after
    // the timeout.
    ASSERT_TRUE(waitUntil([&] { return messages(u"INFO"_s).last().startsWith(u"项目已导出：") || !messages(u"ERROR"_s).isEmpty(); }));
    // The log line is the prefix followed by the folder written to. That folder is a new one
    // inside the chosen parent, not the parent itself.
    const QString target = messages(u"INFO"_s).last().mid(QStringLiteral("项目已导出：").size());
    EXPECT_TRUE(QFileInfo(target).fileName().startsWith(u"tavrin-strategy-"_s));
    EXPECT_TRUE(QFileInfo::exists(QDir(target).filePath(u"strategy.py"_s)));
    EXPECT_EQ(folders->titles.last(), u"选择导出项目的父目录"_s);

    // A folder without a manifest: an ERROR line, the draft as it was.
    QTemporaryDir broken;
    QFile entry(QDir(broken.path()).filePath(u"strategy.py"_s));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    folders->answers = {broken.path()};
    click(u"source-workspace-import"_s);
    ASSERT_TRUE(waitUntil([&] { return !messages(u"ERROR"_s).isEmpty(); }));
    // Still strategy.py and the manifest. The folder is turned down before the question about
    // replacing the files, so no dialog may be open either.
    EXPECT_EQ(draft->codeFiles().size(), 2);
    EXPECT_EQ(FullDesktopDialogRoute::topOf(window.get()), nullptr);

    // Opens a second tab, so the check for strategy.py as the only tab afterwards shows that the
    // import reset the tabs.
    workspace->activate(PythonStrategyProject::fileName);
    folders->answers = {test::dataPath(u"strategy/python_project"_s)};
    click(u"source-workspace-import"_s);
    FullDesktopDialogRoute *route = dialog();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(folders->titles.last(), u"选择 Python 项目目录"_s);
    route->frame()->pressConfirm();
    noDialog();
    ASSERT_TRUE(waitUntil([&] { return draft->codeFiles().contains(u"config.yaml"); }));
    // Sorted before comparing, so the test does not depend on the order in which the draft lists
    // its files.
    QStringList paths = draft->codeFiles().keys();
    paths.sort();
    EXPECT_EQ(paths, (QStringList{u"config.yaml"_s, u"modules/util.py"_s, u"strategy.py"_s, PythonStrategyProject::fileName}));
    EXPECT_EQ(draft->pythonProject().parameters().size(), 1);
    EXPECT_EQ(workspace->controller().openTabs(), QStringList{u"strategy.py"_s});
    EXPECT_EQ(draft->activeCodePath(), u"strategy.py"_s);
    EXPECT_EQ(workspace->editor().text(), draft->codeFiles().value(u"strategy.py").toString());
    settle();
    // The earlier result belonged to the replaced files, so its mark must be gone.
    EXPECT_FALSE(child<QLabel>(u"source-workspace-passed"_s)->isVisible());
}

TEST_F(PythonWorkspaceFlow, ManyKeystrokesInOneFrameRebuildOnceAndANarrowWorkspaceMovesTheInspector)
{
    // Finishes all pending rebuilds first; one left over would be counted with the keystrokes.
    settle();
    QCoreApplication::processEvents();
    const int before = workspace->refreshCount();
    workspace->editor().setCursorPosition(0, 0);
    QTest::keyClicks(&workspace->editor(), u"# twelve keys"_s);
    EXPECT_TRUE(draft->codeFiles().value(u"strategy.py").toString().startsWith(u"# twelve keys"_s));
    // The frame after the keys: one rebuild, for the new marker.
    ASSERT_TRUE(waitUntil([&] { return workspace->refreshCount() > before; }));
    // Gives a second rebuild the chance to run before the count is compared, or the check could
    // pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(workspace->refreshCount(), before + 1);

    EXPECT_FALSE(child<QAbstractButton>(u"source-workspace-settings"_s)->isVisible());
    // At 860 px the inspector leaves the workspace and the settings button appears in its place.
    // That button opens the inspector in a dialog.
    window->resize(860, 700);
    QCoreApplication::processEvents();
    EXPECT_FALSE(child<QWidget>(u"source-workspace-inspector"_s)->isVisible());
    click(u"source-workspace-settings"_s);
    FullDesktopDialogRoute *route = dialog();
    ASSERT_NE(route, nullptr);
    EXPECT_NE(route->findChild<QWidget *>(u"source-workspace-inspector"_s), nullptr);
    click(u"source-settings-close"_s);
    noDialog();
}

// The dashboard gives the workspace about 840 px at 1280: the bar's
// buttons, the primary one last, fit without scrolling in either language.
TEST_F(PythonWorkspaceFlow, TheToolbarFitsTheDashboardsWidthAt1280)
{
    for (const auto &[language, country] : {std::pair{u"en"_s, u"US"_s}, std::pair{u"zh"_s, u"CN"_s}}) {
        SCOPED_TRACE(language.toStdString());
        // Set before the workspace is built, so that its texts are made in this language. The
        // fixture's TearDown restores the previous one.
        TranslationLocale::apply(AppLocale(language, country));
        QWidget host;
        auto *column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto *shown = new QuantStrategySourceWorkspace(
            {.document = draft.get(), .save = {}, .bindEnvironment = {}, .resolvePython = {}, .folderPicker = {}}, &host);
        column->addWidget(shown);
        host.resize(840, 700);
        host.show();
        QCoreApplication::processEvents();
        auto *bar = shown->findChild<QWidget *>(u"source-workspace-toolbar"_s);
        ASSERT_NE(bar, nullptr);
        // A scroll area's widget is a child of its viewport, so the area itself is two parents up.
        auto *scroll = qobject_cast<QScrollArea *>(bar->parentWidget()->parentWidget());
        ASSERT_NE(scroll, nullptr);
        EXPECT_LE(bar->width(), scroll->viewport()->width());
        auto *save = shown->findChild<QAbstractButton *>(u"source-workspace-save"_s);
        ASSERT_NE(save, nullptr);
        // The button's rectangle in the viewport's coordinates. If the viewport contains it, the
        // button is visible without scrolling.
        const QRect place(save->mapTo(scroll->viewport(), QPoint()), save->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(place)) << place.x() << "-" << place.right();
        auto *validate = shown->findChild<QAbstractButton *>(u"source-workspace-validate"_s);
        EXPECT_FALSE(validate->toolTip().isEmpty()) << "an icon alone names itself in its tooltip";
        host.resize(1400, 900);
        QCoreApplication::processEvents();
        // With room for its caption the button needs no tooltip, so resizing has to clear the one
        // set for the narrow bar.
        EXPECT_TRUE(validate->toolTip().isEmpty());
    }
}

TEST_F(PythonWorkspaceFlow, ATextOverTheLimitStaysInItsBufferQuietlyAndBindingTestsTheManifestFirst)
{
    QsciScintilla &editor = workspace->editor();
    // Exactly 500000 characters are still accepted; the single "b" typed below is the first one
    // too many.
    editor.setText(QString(500000, u'a'));
    ASSERT_EQ(draft->codeFiles().value(u"strategy.py").toString().size(), 500000);
    const qsizetype lines = workspace->controller().log().size();
    editor.setCursorPosition(0, 0);
    QTest::keyClicks(&editor, u"b"_s);
    // The draft refuses ("源文件过大"): it keeps its text, the buffer the edit.
    EXPECT_EQ(draft->codeFiles().value(u"strategy.py").toString().size(), 500000);
    EXPECT_EQ(editor.text().size(), 500001);
    click(u"source-workspace-save"_s);
    settle();
    EXPECT_EQ(workspace->controller().log().size(), lines);
    // The save went through for the draft's older text, but the buffer differs from it, so the
    // file must still count as modified.
    EXPECT_TRUE(fileMarked(u"strategy.py"_s));
    // Undone, the text fits again and reaches the draft.
    editor.undo();
    ASSERT_TRUE(waitUntil([&] { return draft->codeFiles().value(u"strategy.py").toString() == editor.text(); }));

    click(u"source-workspace-bind"_s);
    ASSERT_TRUE(waitUntil([&] { return bindCalls == 1; }));
    // Waited for separately, because the host is called before the success line is logged.
    ASSERT_TRUE(waitUntil([&] { return messages(u"INFO"_s).last() == u"项目运行环境已绑定"_s; }));
    // A manifest that does not decode binds nothing and says why.
    workspace->activate(PythonStrategyProject::fileName);
    // A lone brace is not complete JSON, so decoding fails before the host is asked and the count
    // stays at 1.
    editor.setText(u"{"_s);
    click(u"source-workspace-bind"_s);
    ASSERT_TRUE(waitUntil([&] { return !messages(u"ERROR"_s).isEmpty(); }));
    EXPECT_EQ(bindCalls, 1);
}

} // namespace
} // namespace tavrin
