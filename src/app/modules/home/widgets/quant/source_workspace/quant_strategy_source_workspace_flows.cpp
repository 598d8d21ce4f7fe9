// The workspace's flows that wait for a dialog, the host or the disk: save,
// environment binding, closing a tab, the file and parameter dialogs, the
// project transfer and the project settings dialog. Each checks after every
// wait that the view is still shown before it touches it.
#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/source_workspace/python_parameter_dialog.h"
#include "app/modules/home/widgets/quant/source_workspace/source_file_dialog.h"
#include "app/modules/home/widgets/quant/source_workspace/source_inspector_view.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/python_project_files.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

// An answer other than an explicit true counts as no: an empty optional, which the dialog yields
// when it ends without a result, compares unequal to true. No member is touched after the wait, so
// this coroutine needs no guard of its own; its callers test theirs before they use the answer.
QCoro::Task<bool> QuantStrategySourceWorkspace::ask(QString title, QString body, QString confirm)
{
    auto *text = compositionText(body, nullptr, 12, false, false, true);
    text->setWordWrap(true);
    QCoro::Task<std::optional<bool>> asking =
        showFullDesktopDialog<bool>(this, title, text, confirm, [] { return true; }, FullDesktopDialogOptions{});
    const std::optional<bool> answer = co_await std::move(asking);
    co_return answer == true;
}

QCoro::Task<void> QuantStrategySourceWorkspace::save()
{
    // The guard lives in the coroutine's frame and turns null when the widget is destroyed, while
    // a plain this would dangle after the wait.
    QPointer<QuantStrategySourceWorkspace> self(this);
    VisualStrategyDocument &draft = *options_.document;
    // A refused text or a failed host save ends the save quietly: the
    // markers stay.
    try {
        // The buffers must reach the draft before the host persists it, or the save would miss
        // text still held only in the editor.
        flushBuffers();
        if (options_.save) {
            QCoro::Task<void> saving = options_.save();
            co_await std::move(saving);
        }
    } catch (const std::exception &) {
        co_return;
    }
    if (!self)
        co_return;
    schedule();
    // A host save that returned without throwing is not enough: unless the draft itself reports
    // saved, the baselines stay as they were and no success is logged.
    if (!draft.isSaved())
        co_return;
    // These texts become the baseline that modified() compares against. Buffers whose tab was
    // closed are included, since closing a tab leaves its buffer in place.
    JsonObject texts;
    for (const auto &kept : buffers_)
        texts.insert(kept->path, bufferText(kept->path));
    controller_->files().markSaved(texts);
    controller_->appendLog(QStringLiteral("INFO"), QStringLiteral("策略草稿与源文件已保存"));
}

QCoro::Task<void> QuantStrategySourceWorkspace::bindEnvironment()
{
    QPointer<QuantStrategySourceWorkspace> self(this);
    try {
        // Flushing first makes the manifest test below, and the binding after it, work on the text
        // the editor shows rather than on an older draft.
        flushBuffers();
        // Only a test: an invalid manifest binds nothing.
        (void)options_.document->pythonProject();
        if (!options_.bindEnvironment)
            co_return;
        QCoro::Task<bool> binding = options_.bindEnvironment();
        const bool bound = co_await std::move(binding);
        if (!self)
            co_return;
        schedule();
        // A false result still refreshes the view but logs nothing; failures that throw are logged
        // in the handler.
        if (bound)
            controller_->appendLog(QStringLiteral("INFO"), QStringLiteral("项目运行环境已绑定"));
    } catch (const std::exception &error) {
        // The exception may come out of the wait, so the view can be gone here as well; the guard
        // is tested before any member is used.
        if (!self)
            co_return;
        schedule();
        logFailure(error);
    }
}

QCoro::Task<void> QuantStrategySourceWorkspace::close(QString path)
{
    QPointer<QuantStrategySourceWorkspace> self(this);
    // Only a file that differs from its last save asks for confirmation; an unchanged one closes
    // at once.
    if (modified(path)) {
        QCoro::Task<bool> asking = ask(QStringLiteral("关闭文件"),
                                       fullDesktopText(QStringLiteral("文件修改将保留在当前草稿中，点击保存草稿后写入本机。")),
                                       QStringLiteral("关闭"));
        const bool confirmed = co_await std::move(asking);
        if (!self || !confirmed)
            co_return;
    }
    try {
        // If the draft refuses a text, the tab stays open, so the refused text does not drop out
        // of sight.
        flushBuffers();
    } catch (const std::exception &) {
        co_return;
    }
    // The edits stay in the draft and the buffer stays.
    const QString next = controller_->files().close(path, shown_);
    // Closing a tab in the background can leave the shown file as it is; then the document is not
    // switched, but listeners are still notified below.
    if (next != shown_)
        activate(next);
    controller_->notifyChanged();
}

QCoro::Task<void> QuantStrategySourceWorkspace::fileDialog(bool rename)
{
    QPointer<QuantStrategySourceWorkspace> self(this);
    VisualStrategyDocument &draft = *options_.document;
    // The path is captured before the dialog opens, so the rename applies to the file the user
    // started from even if another one is shown by the time the answer arrives.
    const QString old = shown_;
    if (rename && !QuantSourceWorkspaceFiles::renameAllowed(old, draft.isPython()))
        co_return;
    const QString initial = rename ? old : QStringLiteral("modules/new_module.py");
    QCoro::Task<std::optional<QString>> asking = askSourceFilePath(this, rename, initial, draft.codeFiles().keys());
    const std::optional<QString> answer = co_await std::move(asking);
    if (!self || !answer)
        co_return;
    try {
        flushBuffers();
    } catch (const std::exception &) {
        co_return;
    }
    try {
        if (rename) {
            // The draft goes first because it is the step that may refuse. If it throws, the
            // buffer, the pending text and the shown path all still use the old name and agree
            // with the draft.
            draft.renameCodeFile(old, *answer);
            // Only the path changes; the buffer keeps its document and with it the undo history.
            buffer(old)->path = *answer;
            // A text the draft refused is keyed by path, so it has to move along, or a later flush
            // would look for it under a name the draft no longer has.
            if (pending_.contains(old))
                pending_.insert(*answer, pending_.take(old));
            shown_ = *answer;
            controller_->files().renamed(old, *answer);
        } else {
            draft.createCodeFile(*answer);
            // The text is read back from the draft so that the buffer and the file records start
            // from exactly what the draft stored for the new file.
            const QString text = draft.codeFiles().value(*answer).toString();
            attach(*answer, text);
            controller_->files().created(*answer, text);
        }
    } catch (const std::exception &error) {
        // The confirm test keeps such paths out; a refusal changes nothing.
        logFailure(error);
        co_return;
    }
    activate(*answer);
    controller_->appendLog(QStringLiteral("INFO"),
                           (rename ? QStringLiteral("重命名") : QStringLiteral("创建")) + QStringLiteral(": ") + *answer);
}

// Edits the parameter at the index, or adds one when no index is given. The same placing step
// serves as the dialog's validator and builds the final manifest, so what the dialog accepts is
// checked the same way again when it is stored.
QCoro::Task<void> QuantStrategySourceWorkspace::parameter(std::optional<int> index)
{
    QPointer<QuantStrategySourceWorkspace> self(this);
    VisualStrategyDocument *draft = options_.document;
    try {
        flushBuffers();
        const JsonArray parameters = draft->pythonProject().parameters();
        // With three parameters, 0 to 2 pass and 3 throws before a dialog opens; the handler below
        // logs it.
        if (index && (*index < 0 || *index >= parameters.size()))
            throw StateError(QStringLiteral("参数不存在"));
        const std::optional<JsonObject> initial =
            index ? std::optional<JsonObject>(parameters.at(*index).toObject()) : std::nullopt;
        // The candidate in its place of the whole manifest; the parser's
        // refusal is the dialog's message.
        const auto placed = [draft, index](const JsonObject &candidate) {
            // The list is read anew on each call, since the draft may change while the dialog is
            // open; hence the second upper bound test. For [a, b, c] and a candidate x, index 1
            // gives [a, x, c] and no index gives [a, b, c, x].
            JsonArray list = draft->pythonProject().parameters();
            if (index) {
                if (*index >= list.size())
                    throw StateError(QStringLiteral("参数不存在"));
                list.replace(*index, candidate);
            } else {
                list.append(candidate);
            }
            return draft->pythonProject().withParameters(list);
        };
        const auto validator = [placed](const JsonObject &candidate) { (void)placed(candidate); };
        QCoro::Task<std::optional<JsonObject>> asking = PythonParameterDialog::ask(this, initial, validator);
        const std::optional<JsonObject> answer = co_await std::move(asking);
        if (!self || !answer)
            co_return;
        // Text edited during the wait is stored first, so the new parameter is placed into the
        // current manifest.
        flushBuffers();
        draft->setPythonProject(placed(*answer));
        // The manifest's buffer must follow the draft, or the next flush would see a difference
        // and copy the old manifest back over the change.
        replaceBufferText(PythonStrategyProject::fileName,
                          draft->codeFiles().value(PythonStrategyProject::fileName).toString());
        schedule();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        schedule();
        logFailure(error);
    }
}

QCoro::Task<void> QuantStrategySourceWorkspace::removeParameter(int index)
{
    QPointer<QuantStrategySourceWorkspace> self(this);
    QCoro::Task<std::optional<QString>> removing = controller_->removeParameter(index);
    const std::optional<QString> manifest = co_await std::move(removing);
    if (!self || !manifest)
        co_return;
    // The controller has changed the manifest and hands back its text; the buffer takes it over
    // for the same reason as in parameter(). An empty result leaves the buffer alone.
    replaceBufferText(PythonStrategyProject::fileName, *manifest);
    schedule();
}

QCoro::Task<void> QuantStrategySourceWorkspace::transfer(bool exportProject)
{
    QPointer<QuantStrategySourceWorkspace> self(this);
    VisualStrategyDocument &draft = *options_.document;
    try {
        flushBuffers();
    } catch (const std::exception &) {
        co_return;
    }
    const QString title = exportProject ? QStringLiteral("选择导出项目的父目录") : QStringLiteral("选择 Python 项目目录");
    QCoro::Task<std::optional<QString>> picking = options_.folderPicker->pickFolder(title);
    const std::optional<QString> chosen = co_await std::move(picking);
    if (!self || !chosen)
        co_return;
    try {
        if (exportProject) {
            // Milliseconds scaled to microseconds, so the last three digits of the folder name are
            // zeros: 1700000000123 becomes 1700000000123000.
            const qint64 micros = Clock::current().nowMs() * 1000;
            const QString target = QDir(*chosen).filePath(QStringLiteral("tavrin-strategy-") + QString::number(micros));
            QCoro::Task<void> writing = PythonProjectFiles::writeNew(target, draft.codeFiles());
            co_await std::move(writing);
            if (!self)
                co_return;
            schedule();
            controller_->appendLog(QStringLiteral("INFO"), QStringLiteral("项目已导出：") + target);
            co_return;
        }
        // The folder is read before the question is asked, so a failed read is logged without
        // bothering the user and the draft stays untouched.
        QCoro::Task<JsonObject> reading = PythonProjectFiles::read(*chosen);
        const JsonObject files = co_await std::move(reading);
        if (!self)
            co_return;
        // The number counts the draft's present files, the ones about to be replaced, not those
        // found in the chosen folder.
        const QString body = fullDesktopText(QStringLiteral("替换当前项目的 ")) + QString::number(draft.codeFiles().size())
                             + fullDesktopText(QStringLiteral(" 个源文件？导入后需要重新绑定运行环境。"));
        QCoro::Task<bool> asking = ask(QStringLiteral("导入 Python 项目"), body, QStringLiteral("替换源文件"));
        const bool confirmed = co_await std::move(asking);
        if (!self || !confirmed)
            co_return;
        // Until the buffers are reloaded they hold the old project's texts, so no flush may come
        // between these two calls: it would write them into the imported files.
        draft.replacePythonFiles(files);
        reloadBuffers();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        schedule();
        logFailure(error);
    }
}

QCoro::Task<void> QuantStrategySourceWorkspace::openSettings()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("source-settings-body"));
    body->setFixedSize(420, 420);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<QuantStrategySourceWorkspace> self(this);
    SourceInspectorView *inspector = makeInspector(body, [self] {
        if (self)
            self->refresh();
    });
    column->addWidget(inspector);
    // Held through a QPointer, so it clears itself when the dialog's widgets are destroyed.
    settingsInspector_ = inspector;
    inspector->refill();
    // The frame closes it; the action only enables the button.
    auto *closeButton = compositionButton(QStringLiteral("关闭"), Icon::compositionClose, [] {}, nullptr);
    closeButton->setObjectName(QStringLiteral("source-settings-close"));
    const auto dialog = FullDesktopDialog<bool>::withActions(QStringLiteral("Python 项目设置"), body, {closeButton},
                                                             {.key = QStringLiteral("source-settings-dialog"), .maxWidth = 480});
    FullDesktopDialogFrame *frame = dialog.buildFrame();
    // The frame is the connection's context object, so the connection ends with the frame and the
    // lambda cannot run on a deleted one.
    QObject::connect(closeButton, &QAbstractButton::clicked, frame, [frame] { frame->pressDismiss(); });
    auto *route = new FullDesktopDialogRoute(this, frame);
    // The result is taken before the route is shown and kept in a local, so the wait does not go
    // through the route pointer; nothing after it touches the workspace.
    const RouteResult ended = route->result();
    route->present();
    co_await ended;
}

} // namespace tavrin
