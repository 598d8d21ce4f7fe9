/*
 * Builds the code workspace pages as rows of a screen table, one per Scene. A row's first callback
 * constructs a WorkspacePage, which installs the runtime and fills a draft document for its scene;
 * its last callback calls picture() on the shown widget, which brings the workspace to the scene's
 * state through checks, edits and button clicks and returns the widget to capture. That is the
 * page itself, a dialog opened over it, or nullptr where the scene has no picture. Guards on the
 * current state keep a repeated picture() call from running the check or opening the tabs again.
 */
#include "screenshots/source_workspace_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"
#include "app/modules/home/workbench/runtime/quant_runtime_installer.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/screen_table.h"

#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

// Signals come on bars 48, 96, 144 and so on, when the length of closes is a multiple of 48. The
// close is appended before the mean is taken, so the window holds at least one value and the
// division is defined; before bar 20 the mean covers the bars seen so far.
const char *signalStrategy = R"PY(class Strategy:
    """Buys when the close rises above its 20-bar mean, exits below it."""

    def __init__(self, params):
        self.closes = []
        print("fast", params.get("fast_period"), "slow", params.get("slow_period"))

    def on_bar(self, bar):
        self.closes.append(bar["close"])
        window = self.closes[-20:]
        mean = sum(window) / len(window)
        if len(self.closes) % 48 == 0:
            return {"side": "buy" if bar["close"] > mean else "close", "close": round(bar["close"], 2)}
        return None
)PY";

// The colon missing after on_bar(self, bar) is deliberate: it is the syntax error the error scene
// shows.
const char *brokenStrategy = R"PY(class Strategy:
    def __init__(self, params):
        self.params = params

    def on_bar(self, bar)
        return None
)PY";

// The order matters: scene >= Scene::files selects the project scenes, so files, find, fileDialog
// and narrow have to stay last, and a new single-file scene goes before files.
enum class Scene { run, error, info, python, dialog, files, find, fileDialog, narrow };

class WorkspacePage final : public QWidget {
public:
    explicit WorkspacePage(Scene scene) : scene_(scene)
    {
        KeyTranslator::install();
        const QDir bundle(QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle/Resources/quant_runtime"));
        // The checks need the runtime, so its install is waited for here, for at most 30 s, before
        // the workspace is built.
        waitAtMost(ensure(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), bundle.absolutePath()), 30s);
        document_ = new VisualStrategyDocument(JsonValue(), this);
        // python, dialog and the project scenes start from a Python project; run, error and info
        // just write their source to strategy.py.
        if (scene == Scene::python || scene == Scene::dialog || scene >= Scene::files) {
            document_->createPythonProject();
            // withParameters gives back a changed project, so the result is set on the document
            // again. Numbers are passed as strings, such as "20" with minimum "1", while the
            // boolean is a JSON true.
            document_->setPythonProject(document_->pythonProject().withParameters(JsonArray{
                JsonObject{{QStringLiteral("id"), "fast_period"}, {QStringLiteral("label"), "快线周期"},
                           {QStringLiteral("type"), "integer"}, {QStringLiteral("value"), "20"},
                           {QStringLiteral("minimum"), "1"}},
                JsonObject{{QStringLiteral("id"), "use_filter"}, {QStringLiteral("label"), "趋势过滤"},
                           {QStringLiteral("type"), "boolean"}, {QStringLiteral("value"), true}}}));
        }
        else
            document_->updateCodeFile(QStringLiteral("strategy.py"),
                                      QString::fromUtf8(scene == Scene::error ? brokenStrategy : signalStrategy));
        if (scene >= Scene::files) {
            // A project of several folders and kinds of file.
            document_->updateCodeFile(QStringLiteral("strategy.py"), QString::fromUtf8(signalStrategy));
            document_->createCodeFile(QStringLiteral("config.yaml"));
            document_->updateCodeFile(QStringLiteral("config.yaml"),
                                      QStringLiteral("# Runtime settings\nstrategy: Strategy\ntimeframe: 15m\nfast_period: 20\nslow_period: 60\n"));
            document_->createCodeFile(QStringLiteral("README.md"));
            document_->updateCodeFile(QStringLiteral("README.md"), QStringLiteral("# Mean crossing\n\nBuys above the 20-bar mean.\n"));
            document_->createCodeFile(QStringLiteral("modules/indicators.py"));
            document_->createCodeFile(QStringLiteral("modules/risk/limits.py"));
            document_->createCodeFile(QStringLiteral("tests/test_signals.py"));
            document_->setActiveCodePath(QStringLiteral("strategy.py"));
            // Comes after the last file change, so the whole project counts as saved and the edit
            // projectScene() makes later is the unsaved one.
            document_->markSaved(document_->revision());
        }
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        workspace_ = new QuantStrategySourceWorkspace({.document = document_, .save = {}, .bindEnvironment = {}, .resolvePython = {}, .folderPicker = {}}, this);
        column->addWidget(workspace_);
    }

    QWidget *picture()
    {
        QuantSourceWorkspaceController &state = workspace_->controller();
        if (scene_ == Scene::dialog)
            return refusedParameter();
        if (scene_ >= Scene::files)
            return projectScene();
        // The check runs once: a later call finds lastResult() set and goes on to the refresh.
        // Scene::run passes true for run; error and info pass false.
        if (scene_ != Scene::python && !state.lastResult()) {
            waitAtMost(check(workspace_, scene_ == Scene::run), 30s);
            if (scene_ == Scene::info) {
                state.setInspectorTab(QStringLiteral("策略信息"));
                // An edit after the check: the file shows unsaved.
                workspace_->editor().insertAt(QStringLiteral("# tuned\n"), 0, 0);
            }
        }
        if (scene_ == Scene::python)
            state.setInspectorTab(QStringLiteral("参数定义"));
        workspace_->refresh();
        return this;
    }

private:
    // The project's files in the tree and tabs, with an edit not saved;
    // the find panel on a match; the new-file dialog after a refusal; the
    // narrow layout's settings dialog.
    QWidget *projectScene()
    {
        // A single open tab means the scene is not set up yet. The function appended to
        // modules/indicators.py is left unsaved when the next tab is activated. The find scene
        // stops on config.yaml, which holds "period" twice, in fast_period and slow_period; the
        // others go on to strategy.py.
        if (workspace_->controller().openTabs().size() == 1) {
            workspace_->activate(QStringLiteral("modules/indicators.py"));
            workspace_->editor().append(QStringLiteral("def mean(values):\n    return sum(values) / len(values)\n"));
            workspace_->activate(QStringLiteral("config.yaml"));
            if (scene_ != Scene::find)
                workspace_->activate(QStringLiteral("strategy.py"));
        }
        workspace_->refresh();
        QApplication::processEvents();
        if (scene_ == Scene::find) {
            // The toggle is clicked only while the find field is hidden, so a repeated call does
            // not flip a panel that is already open.
            if (auto *toggle = findChild<QAbstractButton *>(QStringLiteral("source-find-toggle")); toggle && !findChild<QLineEdit *>(QStringLiteral("source-find"))->isVisible())
                toggle->click();
            auto *find = findChild<QLineEdit *>(QStringLiteral("source-find"));
            find->setText(QStringLiteral("period"));
            // setText() does not emit textEdited, which Qt keeps for edits by the user, so the
            // signal is sent by hand.
            emit find->textEdited(find->text());
            auto *replace = findChild<QLineEdit *>(QStringLiteral("source-replace"));
            replace->setText(QStringLiteral("window"));
            emit replace->textEdited(replace->text());
            // Back to the top first, so the match does not depend on where an earlier call left
            // the cursor.
            workspace_->editor().setCursorPosition(0, 0);
            workspace_->findNext();
            return this;
        }
        if (scene_ == Scene::files)
            return this;
        if (scene_ == Scene::narrow && width() >= QuantStrategySourceWorkspace::compactWidth)
            return nullptr;
        // A dialog that is already open is reused, so a second call does not stack another on it.
        if (!FullDesktopDialogRoute::topOf(window())) {
            const QString button = scene_ == Scene::narrow ? QStringLiteral("source-workspace-settings")
                                                           : QStringLiteral("source-new-file");
            if (auto *open = findChild<QAbstractButton *>(button))
                open->click();
            QApplication::processEvents();
        }
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window());
        if (!route)
            return nullptr;
        if (scene_ == Scene::fileDialog) {
            // The constructor already created a config.yaml, so confirming a new file of this name
            // brings the refusal.
            if (auto *field = route->findChild<QLineEdit *>(QStringLiteral("source-file-name")))
                field->setText(QStringLiteral("config.yaml"));
            route->frame()->pressConfirm();
            QApplication::processEvents();
        }
        return route;
    }

    // The add dialog after a save the manifest refused.
    QWidget *refusedParameter()
    {
        // The parameter tab is selected and the workspace refreshed before the add button is
        // looked up by name.
        workspace_->controller().setInspectorTab(QStringLiteral("参数定义"));
        workspace_->refresh();
        if (!FullDesktopDialogRoute::topOf(window())) {
            if (auto *add = findChild<QAbstractButton *>(QStringLiteral("source-workspace-add-parameter")))
                add->click();
            QApplication::processEvents();
        }
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window());
        if (!route)
            return this;
        // The value is a word instead of a number, which gives the confirm below something to
        // refuse.
        if (auto *value = route->findChild<QLineEdit *>(QStringLiteral("python-parameter-值"))) {
            value->setText(QStringLiteral("fourteen"));
            emit value->textEdited(value->text());
        }
        route->frame()->pressConfirm();
        QApplication::processEvents();
        return route;
    }

    // The strings are taken by value, so the coroutine frame owns them while it is suspended.
    static QCoro::Task<void> ensure(QString support, QString bundle)
    {
        co_await QuantRuntimeInstaller::ensureInstalled(std::move(support), std::move(bundle));
    }
    static QCoro::Task<void> check(QuantStrategySourceWorkspace *workspace, bool run)
    {
        co_await workspace->controller().check(run, {});
    }

    Scene scene_;
    VisualStrategyDocument *document_ = nullptr;
    QuantStrategySourceWorkspace *workspace_ = nullptr;
};

// The cast in the last callback holds because the widget it receives was built by the same row's
// first callback.
ScreenEntry row(const char *name, Scene scene, QList<QSize> extraSizes = {})
{
    return {QString::fromLatin1(name),
            [scene](const ScreenContext &) -> std::unique_ptr<QWidget> { return std::make_unique<WorkspacePage>(scene); },
            std::move(extraSizes),
            [](QWidget &shown) { return static_cast<WorkspacePage &>(shown).picture(); }};
}

} // namespace

QList<ScreenEntry> sourceWorkspaceScreens()
{
    // The narrow scene brings a size of its own, 860 by 700, since projectScene() returns nullptr
    // for it at compactWidth and wider.
    return {row("source_workspace_run", Scene::run), row("source_workspace_error", Scene::error),
            row("source_workspace_inspector", Scene::info), row("source_workspace_python", Scene::python),
            row("source_workspace_parameter_dialog", Scene::dialog), row("source_workspace_files", Scene::files),
            row("source_workspace_find", Scene::find), row("source_workspace_file_dialog", Scene::fileDialog),
            row("source_workspace_narrow", Scene::narrow, {QSize(860, 700)})};
}

} // namespace tavrin
