/*
 * Takes one code strategy through the dashboard by clicks and key strokes: it is created,
 * validated, edited, saved, exported and overwritten by an import, after which a template is
 * applied as a second strategy. The steps build on each other, so each waits for the visible or
 * stored effect of the one before. Folder questions are answered from a list the test fills in
 * beforehand, and the save is checked in the account's storage as well as on screen.
 */
#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_store.h"
#include "app/services/account/account_local_storage.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/json/json_writer.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QDir>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// "我的策略" and "策略模板" of the dashboard, signed in to the local back
// end, with the source workspace of a code strategy checked in the
// application's own Python.
// The folder chooser's stand-in: answers the folders it is given, in order.
class ChosenFolders : public SourceFolderPicker {
public:
    // The argument is ignored. With no answers left the result is nullopt, as if no folder had
    // been chosen, which also keeps takeFirst() off an empty list.
    QCoro::Task<std::optional<QString>> pickFolder(QString) override
    {
        if (answers.isEmpty())
            co_return std::nullopt;
        co_return answers.takeFirst();
    }
    QStringList answers;
};

class QuantSourceWorkspaceDashboardFlow : public test::QuantFlowFixture {
protected:
    void SetUp() override
    {
        QuantFlowFixture::SetUp();
        DependencyContainer::instance().put<SourceFolderPicker>(folders);
    }
    std::optional<QString> runtimeDirectory() const override { return test::buildPath(u"bundle/Resources/quant_runtime"_s); }

    void openDashboard()
    {
        ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1600, 1000}, std::make_shared<test::MemoryWorkspaceStore>()));
    }
    FullDesktopQuantDashboard *dashboard() const { return named<FullDesktopQuantDashboard>(u"fullDesktopQuantDashboard"_s); }
    // Looks the dashboard up by name on each call and dereferences it, so it may be used only
    // while the dashboard is open.
    FullDesktopQuantDashboardState &state() const { return dashboard()->state(); }
    // Reads the store anew on each call and gives its projects as compact JSON text. Nothing
    // stored gives an empty string, so a search in it simply fails until the save has arrived.
    QString storedProjects() const
    {
        const AccountLocalStorage account;
        const std::optional<JsonValue> stored = account.read<JsonValue>(StrategyProjectStore::storageKey);
        return stored ? QString::fromUtf8(Json::compact(*stored)) : QString();
    }
    // One line for each log entry, level then message, printed when the validation does not pass.
    static QString consoleOf(QuantStrategySourceWorkspace &workspace)
    {
        QString lines;
        for (const QuantSourceWorkspaceController::LogEntry &entry : workspace.controller().log())
            lines += entry.level + u' ' + entry.message + u'\n';
        return lines;
    }

    // Shared with the container, so answers set here during the test are the ones the picker
    // gives.
    std::shared_ptr<ChosenFolders> folders = std::make_shared<ChosenFolders>();
};

TEST_F(QuantSourceWorkspaceDashboardFlow, ACodeStrategyIsEditedAndSavedAndATemplateIsApplied)
{
    openDashboard();
    ASSERT_TRUE(click(u"quant-section-我的策略"_s));
    ASSERT_TRUE(click(u"quant-new-strategy"_s));
    ASSERT_TRUE(click(u"quant-create-mode-代码"_s));
    ASSERT_TRUE(click(u"quant-create-confirm"_s));
    auto *workspace = waitFor<QuantStrategySourceWorkspace>(u"quant-source-workspace"_s);
    ASSERT_NE(workspace, nullptr);
    EXPECT_NE(named(u"source-file-strategy.py"_s), nullptr);
    EXPECT_NE(named(u"source-file-tavrin-strategy.json"_s), nullptr);
    EXPECT_NE(named(u"source-tab-strategy.py"_s), nullptr);

    // "验证" prepares the built-in environment and checks the files in its
    // python3, real children whose limits are on the clock.
    ASSERT_TRUE(click(u"source-workspace-validate"_s));
    // Not being busy is not enough, as that may also hold before the check has begun; a result
    // must be there too.
    ASSERT_TRUE(test::waitUntilAtWallPace(clock, [&] {
        return !workspace->controller().busy() && workspace->controller().lastResult();
    }, 120000));
    // A result may also be a failed one, so the pass is asserted separately from the wait.
    ASSERT_TRUE(workspace->controller().lastResult()->passed()) << consoleOf(*workspace).toStdString();
    ASSERT_TRUE(frameUntil([&] { return named<QLabel>(u"source-workspace-passed"_s) != nullptr; }));

    // An edit marks the file and clears the pass.
    QsciScintilla &editor = workspace->editor();
    // Typed at the very start and ended with Return, the text becomes a comment line of its own
    // above the first line of the file.
    editor.setCursorPosition(0, 0);
    QTest::keyClicks(&editor, u"# edited in the flow"_s);
    QTest::keyClick(&editor, Qt::Key_Return);
    ASSERT_TRUE(frameUntil([&] { return named<QLabel>(u"source-file-modified"_s) != nullptr; }));
    ASSERT_TRUE(frameUntil([&] { return named<QLabel>(u"source-workspace-passed"_s) == nullptr; }));

    // Saving writes the draft with its files to the account's store.
    ASSERT_TRUE(click(u"source-workspace-save"_s));
    ASSERT_TRUE(frameUntil([&] { return named<QLabel>(u"source-file-modified"_s) == nullptr; }));
    // The vanished mark alone does not prove the write, so the stored text is searched for the
    // typed line.
    ASSERT_TRUE(frameUntil([&] { return storedProjects().contains(u"# edited in the flow"_s); }));

    // Export into a new folder, then import the fixture through the question.
    QTemporaryDir parent;
    // The order matters: the export takes the first folder and the import the second.
    folders->answers = {parent.path(), test::dataPath(u"strategy/python_project"_s)};
    ASSERT_TRUE(click(u"source-workspace-export"_s));
    // The parent starts empty, so exactly one directory in it is the one the export made.
    ASSERT_TRUE(frameUntil([&] { return QDir(parent.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == 1; }));
    ASSERT_TRUE(click(u"source-workspace-import"_s));
    ASSERT_TRUE(frameUntil([&] { return openDialog() != nullptr; }));
    openDialog()->frame()->pressConfirm();
    // The reference is taken before the import has finished, so the wait below sees the files only
    // if the import changes this same document.
    VisualStrategyDocument &draft = state().documentFor(state().strategy());
    ASSERT_TRUE(frameUntil([&] { return draft.codeFiles().contains(u"modules/util.py"); }));
    // The import leaves only the main file open.
    EXPECT_EQ(workspace->controller().openTabs(), QStringList{u"strategy.py"_s});

    // A template from "策略模板", named in the create dialog, is listed.
    ASSERT_TRUE(click(u"quant-section-策略模板"_s));
    ASSERT_TRUE(click(u"strategy-template-apply-ema"_s));
    QLineEdit *name = waitFor<QLineEdit>(u"quant-create-name"_s);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), u"双 EMA 趋势 · Copy"_s);
    ASSERT_TRUE(click(u"quant-create-confirm"_s));
    // The new name must be listed and the dialog gone before the template page is looked at again.
    ASSERT_TRUE(frameUntil([&] { return state().strategies().names().contains(u"双 EMA 趋势 · Copy"_s) && !openDialog(); }));
    // Either the template page has been left, or its button can be pressed again. The null test
    // has to come first, as the second part dereferences the button.
    EXPECT_TRUE(frameUntil([&] { return named<QAbstractButton>(u"strategy-template-apply-ema"_s) == nullptr
                                        || named<QAbstractButton>(u"strategy-template-apply-ema"_s)->isEnabled(); }));
}

} // namespace
} // namespace tavrin
