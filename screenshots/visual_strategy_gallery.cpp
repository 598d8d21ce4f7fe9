/*
 * Supplies the screenshot rows for the visual strategy editor. A row's factory builds a page with
 * a new document and an editor on it; its picture function later drives that page into one scene
 * through the editor's controller and the document, then hands over the widget to capture. Staging
 * happens at the first picture, not in the constructor, so it can work on a page that is already
 * shown.
 */
#include "screenshots/visual_strategy_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/widgets/quant/visual_strategy/quant_visual_strategy_editor.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "screenshots/screen_table.h"

#include <QApplication>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Each value has its own case in stage() and its own row in visualStrategyScreens(); a new scene
// needs both.
enum class Scene { canvas, pending, properties, connections, output, log, errors, code, rename, help, failedSave };

class VisualStrategyPage final : public QWidget {
public:
    explicit VisualStrategyPage(Scene scene) : scene_(scene)
    {
        KeyTranslator::install();
        document_ = new VisualStrategyDocument(JsonValue(), this);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        const bool fails = scene == Scene::failedSave;
        editor_ = new QuantVisualStrategyEditor(
            *document_,
            [fails](JsonObject) -> QCoro::Task<void> {
                // The co_return below makes this lambda a coroutine, so the StateError is kept in
                // the returned task and surfaces where that task is awaited, instead of leaving
                // the call itself.
                if (fails)
                    throw StateError(QStringLiteral("磁盘已满"));
                co_return;
            },
            this);
        column->addWidget(editor_);
    }

    QWidget *picture()
    {
        // Staging must run once: a second pass would add further nodes or toggle the code view
        // back. The flag is set before stage() because stage() processes events, which could lead
        // back into this method.
        if (!staged_) {
            staged_ = true;
            stage();
        }
        editor_->refresh();
        QApplication::processEvents();
        // A dialog opened by the scene lies in a route above the page, so the topmost route of the
        // window is the picture; without one it is the page.
        if (FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window()))
            return route;
        return this;
    }

private:
    void stage()
    {
        VisualStrategyEditorController &editor = editor_->controller();
        VisualStrategyDocument &draft = *document_;
        switch (scene_) {
        case Scene::canvas:
            editor.setExpressionTab(QStringLiteral("RSI 条件"));
            break;
        case Scene::pending:
            editor.tapOutputPort(QStringLiteral("bars"));
            editor.tapInputPort(QStringLiteral("condition"));
            break;
        case Scene::properties:
            draft.select(QStringLiteral("rsi"));
            break;
        case Scene::connections:
            draft.select(QStringLiteral("condition"));
            editor.setPropertyTab(QStringLiteral("输出与连接"));
            break;
        case Scene::output:
            editor.setConsoleTab(QStringLiteral("节点输出"));
            break;
        case Scene::log:
            editor.add(VisualNodeKind::macd);
            editor.setConsoleTab(QStringLiteral("调试日志"));
            break;
        case Scene::errors:
            editor.add(VisualNodeKind::boll);
            // updateParameter() below names no node, so the node has to be selected first.
            draft.select(QStringLiteral("ema"));
            draft.updateParameter(QStringLiteral("period"), 80);
            // The tab is taken by position, from the list as it stands after the edits above.
            editor.setConsoleTab(editor.consoleTabs().constLast());
            break;
        case Scene::code:
            editor.toggleCode();
            break;
        case Scene::rename:
            // stage() is no coroutine and cannot await the task; it starts it detached, and the
            // event processing after the switch lets it go on.
            startDetached(editor_->rename(), QStringLiteral("gallery rename"));
            break;
        case Scene::help:
            startDetached(editor_->help(), QStringLiteral("gallery help"));
            break;
        case Scene::failedSave:
            draft.add(VisualNodeKind::sma);
            startDetached(editor.save(), QStringLiteral("gallery save"));
            break;
        }
        QApplication::processEvents();
    }

    Scene scene_;
    bool staged_ = false;
    VisualStrategyDocument *document_ = nullptr;
    QuantVisualStrategyEditor *editor_ = nullptr;
};

ScreenEntry row(const char *name, Scene scene)
{
    // The cast in the last function holds only for a widget made by this row's own factory, which
    // builds a VisualStrategyPage.
    return {QString::fromLatin1(name),
            [scene](const ScreenContext &) -> std::unique_ptr<QWidget> { return std::make_unique<VisualStrategyPage>(scene); },
            {},
            [](QWidget &shown) { return static_cast<VisualStrategyPage &>(shown).picture(); }};
}

} // namespace

QList<ScreenEntry> visualStrategyScreens()
{
    return {row("visual_strategy_editor", Scene::canvas),
            row("visual_strategy_pending", Scene::pending),
            row("visual_strategy_properties", Scene::properties),
            row("visual_strategy_connections", Scene::connections),
            row("visual_strategy_console_output", Scene::output),
            row("visual_strategy_console_log", Scene::log),
            row("visual_strategy_console_errors", Scene::errors),
            row("visual_strategy_code", Scene::code),
            row("visual_strategy_rename", Scene::rename),
            row("visual_strategy_help", Scene::help),
            row("visual_strategy_save_failed", Scene::failedSave)};
}

} // namespace tavrin
