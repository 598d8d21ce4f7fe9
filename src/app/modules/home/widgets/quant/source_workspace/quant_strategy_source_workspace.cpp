/*
 * Assembles toolbar, file panel, tabbed editor, inspector and console, and keeps them in step with
 * a controller and a strategy document. Every code file gets a buffer with its own editor
 * document; a single view shows one at a time, and shown_ names it. Edits pass through
 * flushBuffers() into the draft, and texts the draft refuses wait in pending_. Refreshes are
 * booked for the next frame, so a burst of changes costs one pass, and typing repaints everything
 * only when a displayed state flips. loading_ is raised while documents are swapped, so that
 * loading a text does not count as an edit.
 */
#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/source_workspace/controllers/source_text_search.h"
#include "app/modules/home/widgets/quant/source_workspace/file_dialog_source_folder_picker.h"
#include "app/modules/home/widgets/quant/source_workspace/source_editor_style.h"
#include "app/modules/home/widgets/quant/source_workspace/source_file_panel.h"
#include "app/modules/home/widgets/quant/source_workspace/source_find_panel.h"
#include "app/modules/home/widgets/quant/source_workspace/source_inspector_view.h"
#include "app/modules/home/widgets/quant/source_workspace/source_tab_strip.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_application_service_source.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/editor_shortcuts/scintilla_shortcut_dispatcher.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

// These names double as the keys given to the controller's setConsoleTab(), so they are passed on
// untranslated.
const QStringList consoleTabNames = {QStringLiteral("运行日志"), QStringLiteral("调试日志"), QStringLiteral("错误信息")};
// The position here is also the item's index in the level box: fillConsole() looks up the
// controller's filter in this list and selects that index.
const QStringList levelNames = {QStringLiteral("全部级别"), QStringLiteral("INFO"), QStringLiteral("DEBUG"),
                                QStringLiteral("ERROR")};

// Keeps the alpha channel, which the plain name() would drop: an opaque C3E88D becomes
// "#ffc3e88d", a form Qt style sheets accept.
QString colorName(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// Null covers three cases alike: no registered bootstrap, a bootstrap without a service, and a
// screen service that is not backed by an application service. The dynamic_cast accepts a null
// pointer, so the middle case needs no test of its own.
std::shared_ptr<QuantApplicationService> connectedService()
{
    const std::shared_ptr<QuantScreenBootstrap> bootstrap = QuantScreenBootstrap::registered();
    const std::shared_ptr<QuantScreenService> screen = bootstrap ? bootstrap->service() : nullptr;
    const auto *source = dynamic_cast<const QuantApplicationServiceSource *>(screen.get());
    return source ? source->applicationService() : nullptr;
}

// The cursor (the selection's extent) as line and UTF-16 column: the
// component counts in bytes of UTF-8.
SourcePosition cursorOf(QsciScintilla &editor)
{
    const long position = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const int line = int(editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    const long start = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    // Cuts the line at the cursor's byte offset and decodes that part to count UTF-16 units. In
    // "é=1" with the cursor after "=", the offset is 3 bytes, the part is "é=", and the column is
    // 2.
    const QByteArray before = editor.text(line).toUtf8().left(position - start);
    return {line, int(QString::fromUtf8(before).size())};
}

// The reverse of cursorOf(): the column is counted in UTF-16 units and the result in bytes. Column
// 2 of "é=1" takes "é=", which is 3 bytes, and adds them to the line's start.
long bytePosition(QsciScintilla &editor, SourcePosition position)
{
    const long start = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, position.line);
    return start + editor.text(position.line).left(position.column).toUtf8().size();
}

} // namespace

// Stands in for options_.resolvePython when the caller gives none. The argument is ignored: the
// path comes from the connected service's environment, and a missing service or an empty path ends
// in a StateError.
QCoro::Task<QString> QuantStrategySourceWorkspace::serviceInterpreter(std::optional<QString>)
{
    const std::shared_ptr<QuantApplicationService> service = connectedService();
    if (!service)
        throw StateError(QStringLiteral("量化服务未连接"));
    // The built-in environment is selected and verified on first use.
    if (!service->environmentVerified())
        co_await service->prepareStrategyEnvironment(std::nullopt);
    // Read after the preparation above, which may have just chosen the environment. A missing
    // environment counts as an empty object, so it ends in the same empty-path error.
    const QString python = service->environment().value_or(JsonObject()).value(u"python").toString();
    if (python.isEmpty())
        throw StateError(QStringLiteral("运行环境未通过校验，请到环境与设置重新校验"));
    co_return python;
}

// The order of construction matters. The controller comes before the inspector, which takes a
// reference to it; the code panel creates editor_ before the files are attached to it; and the
// first refresh() runs when all the widgets it fills exist.
QuantStrategySourceWorkspace::QuantStrategySourceWorkspace(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options))
{
    if (!options_.resolvePython)
        options_.resolvePython = &QuantStrategySourceWorkspace::serviceInterpreter;
    // A registered chooser (a test's) before the system's dialog.
    if (!options_.folderPicker)
        options_.folderPicker = DependencyContainer::instance().tryFind<SourceFolderPicker>();
    if (!options_.folderPicker)
        options_.folderPicker = std::make_shared<FileDialogSourceFolderPicker>(this);
    setObjectName(QStringLiteral("quant-source-workspace"));
    // The confirm callback is a coroutine the controller may call late, so it holds a guarded
    // pointer and answers no once the workspace is gone.
    QPointer<QuantStrategySourceWorkspace> self(this);
    controller_ = std::make_unique<QuantSourceWorkspaceController>(QuantSourceWorkspaceController::Options{
        .document = options_.document,
        .confirm = [self](QString title, QString body, QString confirm) -> QCoro::Task<bool> {
            if (!self)
                co_return false;
            co_return co_await self->ask(std::move(title), std::move(body), std::move(confirm));
        },
        .resolvePython = options_.resolvePython});
    subscription_ = controller_->changes().subscribe([this] { schedule(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    buildToolbar(column);

    auto *body = new QHBoxLayout;
    body->setSpacing(5);
    files_ = new SourceFilePanel({.activate = [this](const QString &path) { activate(path); },
                                  .toggleFolder = [this](const QString &name) {
                                      controller_->files().toggleFolder(name);
                                      controller_->notifyChanged();
                                  },
                                  .create = [this] { startDetached(fileDialog(false), QStringLiteral("a new source file")); },
                                  .rename = [this] { startDetached(fileDialog(true), QStringLiteral("a source file's rename")); }},
                                 this);
    body->addWidget(files_);
    body->addWidget(buildCodePanel(), 1);
    inspector_ = makeInspector(this, {});
    inspector_->setFixedWidth(280);
    body->addWidget(inspector_);
    // The stretch of 7 works with the 2 that buildConsole() gives the console: spare height is
    // shared 7 to 2, so 900 px would split into about 700 and 200, minimum sizes permitting.
    column->addLayout(body, 7);
    buildConsole(column);

    // One document per file, each with its own undo history.
    for (const JsonMember &member : options_.document->codeFiles())
        attach(member.key, member.value.toString());
    // Connected after the files are loaded, so the initial texts raise no edits; later loads rely
    // on loading_ for the same effect.
    connect(editor_, &QsciScintilla::textChanged, this, [this] { edited(); });
    connect(editor_, &QsciScintilla::cursorPositionChanged, this, [this] { fillStatus(); });
    shortcuts_ = std::make_unique<DesktopEditorShortcutBuilder>(DesktopShortcutSettings::instance());
    new ScintillaShortcutDispatcher(*editor_, *shortcuts_, *this);
    // The loop above leaves shown_ empty and the view on the last buffer attached, so the active
    // file has to be selected here. A path without a buffer would leave shown_ empty.
    showDocument(options_.document->activeCodePath());
    applyWidth();
    refresh();
}

QuantStrategySourceWorkspace::~QuantStrategySourceWorkspace()
{
    // A document is released through the view that made it, so the
    // documents go while the view still exists.
    disconnect(editor_, nullptr, this, nullptr);
    // An empty document takes the shown buffer's place in the view, so that no buffer is still on
    // display when the list is cleared.
    editor_->setDocument(QsciDocument());
    buffers_.clear();
    delete editor_;
    // changeEvent() and flushBuffers() test editor_ for null, so it must not keep pointing at the
    // deleted view while the rest of the widget is torn down.
    editor_ = nullptr;
}

// Parameter edits, removals and jumps are routed through this workspace whatever the parent is, so
// inspectors made here act alike. The tabChosen callback is left to the caller; the docked
// inspector passes an empty one.
SourceInspectorView *QuantStrategySourceWorkspace::makeInspector(QWidget *parent, std::function<void()> tabChosen)
{
    return new SourceInspectorView(
        *controller_,
        {.parameter = [this](std::optional<int> index) { startDetached(parameter(index), QStringLiteral("a parameter edit")); },
         .remove = [this](int index) { startDetached(removeParameter(index), QStringLiteral("the parameter removal")); },
         .jump = [this](const JsonObject &issue) { jump(issue); },
         .tabChosen = std::move(tabChosen)},
        parent);
}

void QuantStrategySourceWorkspace::buildToolbar(QVBoxLayout *column)
{
    // The bar scrolls sideways when the workspace is narrower than its
    // buttons.
    auto *scroll = new QScrollArea(this);
    // Kept because applyWidth() later adjusts the height of this area to make room for its scroll
    // bar.
    toolbarScroll_ = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(36);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *bar = new QWidget(scroll);
    bar->setObjectName(QStringLiteral("source-workspace-toolbar"));
    bar->setFixedHeight(36);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(6);
    row->addWidget(compositionText(QStringLiteral("Python"), bar, 12, true, false, true));
    row->addWidget(compositionText(QStringLiteral("多文件策略工作区"), bar, 11, false, true));
    settings_ = compositionButton(QStringLiteral("参数与环境"), Icon::compositionSliders, [this] {
        startDetached(openSettings(), QStringLiteral("the project settings"));
    }, bar);
    settings_->setObjectName(QStringLiteral("source-workspace-settings"));
    row->addWidget(settings_);
    row->addStretch(1);
    passedMark_ = compositionText(QStringLiteral("校验通过"), bar, 11, true);
    passedMark_->setObjectName(QStringLiteral("source-workspace-passed"));
    row->addWidget(passedMark_);
    format_ = compositionButton(QStringLiteral("格式化"), Icon::compositionSubject, [this] { format(); }, bar);
    format_->setObjectName(QStringLiteral("source-workspace-format"));
    format_->setToolTip(fullDesktopText(QStringLiteral("清理行尾空格与换行，保留注释和缩进")));
    row->addWidget(format_);
    validate_ = compositionButton(QStringLiteral("验证"), Icon::compositionChecklist, [this] { check(false); }, bar);
    validate_->setObjectName(QStringLiteral("source-workspace-validate"));
    row->addWidget(validate_);
    // One branch runs per workspace: Python drafts get import, export and bind, other drafts get
    // run. Code that walks over these buttons must therefore accept null ones, as applyWidth() and
    // fillToolbar() do.
    if (options_.document->isPython()) {
        import_ = compositionButton(QStringLiteral("导入项目"), Icon::compositionLogin, [this] {
            startDetached(transfer(false), QStringLiteral("a project import"));
        }, bar);
        import_->setObjectName(QStringLiteral("source-workspace-import"));
        export_ = compositionButton(QStringLiteral("导出项目"), Icon::compositionLogout, [this] {
            startDetached(transfer(true), QStringLiteral("a project export"));
        }, bar);
        export_->setObjectName(QStringLiteral("source-workspace-export"));
        // Without a bindEnvironment option this stays empty, and the button is created with an
        // empty action.
        std::function<void()> bind;
        if (options_.bindEnvironment)
            bind = [this] { startDetached(bindEnvironment(), QStringLiteral("an environment binding")); };
        bind_ = compositionButton(QStringLiteral("绑定环境"), Icon::compositionTree, std::move(bind), bar);
        bind_->setObjectName(QStringLiteral("source-workspace-bind"));
        row->addWidget(import_);
        row->addWidget(export_);
        row->addWidget(bind_);
    } else {
        // One button both starts and stops: the choice is made at the click from the controller's
        // busy state, and fillToolbar() changes the label and icon to match.
        run_ = compositionButton(QStringLiteral("运行"), Icon::compositionPlay, [this] {
            if (controller_->busy())
                controller_->stop();
            else
                check(true);
        }, bar);
        run_->setObjectName(QStringLiteral("source-workspace-run"));
        run_->setToolTip(fullDesktopText(QStringLiteral("在合成 K 线上运行示例信号，不产生订单")));
        row->addWidget(run_);
    }
    // The busy test is made at the click as well as through the button's enabled state, because
    // that state is updated in a refresh and may lag behind the controller.
    saveFile_ = compositionButton(QStringLiteral("保存文件"), Icon::compositionSave, [this] {
        if (!controller_->busy())
            startDetached(save(), QStringLiteral("the source save"));
    }, bar, true);
    saveFile_->setObjectName(QStringLiteral("source-workspace-save"));
    row->addWidget(saveFile_);
    scroll->setWidget(bar);
    column->addWidget(scroll);
}

// Stacks tabs, path bar, find panel, editor and status line, and creates editor_, which attach()
// and showDocument() need. Of the parts added to the column, the editor alone has a stretch, so it
// takes the spare height.
QWidget *QuantStrategySourceWorkspace::buildCodePanel()
{
    auto *panel = new CompositionFramedBox(this);
    panel->setObjectName(QStringLiteral("source-code-panel"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    tabs_ = new SourceTabStrip({.activate = [this](const QString &path) { activate(path); },
                                .close = [this](const QString &path) { startDetached(close(path), QStringLiteral("a tab's close")); },
                                .create = [this] { startDetached(fileDialog(false), QStringLiteral("a new source file")); }},
                               panel);
    column->addWidget(tabs_);
    auto *bar = new QWidget(panel);
    bar->setFixedHeight(26);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 4, 0);
    barRow->setSpacing(2);
    activePath_ = compositionText(QString(), bar, 10, false, true, true);
    activePath_->setObjectName(QStringLiteral("source-active-path"));
    barRow->addWidget(activePath_, 1);
    const struct {
        const char *tooltip;
        const char *key;
        Icon glyph;
        std::function<void()> action;
    } tools[] = {
        {"查找与替换", "source-find-toggle", Icon::compositionFunnel, [this] { setFindOpen(!controller_->files().findOpen()); }},
        {"缩小字号", "source-font-smaller", Icon::compositionRemove, [this] { zoom(-1); }},
        {"放大字号", "source-font-larger", Icon::compositionAdd, [this] { zoom(1); }},
    };
    for (const auto &tool : tools) {
        // The tooltips are non-ASCII text in narrow strings and must be decoded as UTF-8; the keys
        // are plain ASCII, for which Latin-1 is enough.
        QAbstractButton *button = compositionIconButton(QString::fromUtf8(tool.tooltip), tool.glyph, tool.action, bar);
        button->setObjectName(QString::fromLatin1(tool.key));
        button->setFixedSize(26, 26);
        barRow->addWidget(button);
    }
    column->addWidget(bar);
    findPanel_ = new SourceFindPanel({.findNext = [this] { findNext(); },
                                      .close = [this] { setFindOpen(false); },
                                      .replaceAll = [this] { replaceAll(); },
                                      .edited = [this](const QString &find, const QString &replace) {
                                          // Search texts are stored under the file shown at the
                                          // time of typing, so each file keeps its own pair and
                                          // setFindOpen() can bring it back.
                                          controller_->files().setFindTexts(shown_, {find, replace});
                                      }},
                                     panel);
    findPanel_->hide();
    column->addWidget(findPanel_);
    editor_ = new SourceCodeView(panel);
    editor_->setObjectName(QStringLiteral("source-workspace-editor"));
    column->addWidget(editor_, 1);
    auto *status = new QWidget(panel);
    status->setObjectName(QStringLiteral("source-status"));
    status->setFixedHeight(23);
    auto *statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(8, 0, 8, 0);
    position_ = compositionText(QString(), status, 10, false, true, true);
    position_->setObjectName(QStringLiteral("source-status-position"));
    kind_ = compositionText(QString(), status, 10, false, true, true);
    kind_->setObjectName(QStringLiteral("source-status-kind"));
    statusRow->addWidget(position_);
    statusRow->addStretch(1);
    statusRow->addWidget(kind_);
    column->addWidget(status);
    return panel;
}

// Builds the widgets without contents; fillConsole() fills the log and the summary on every
// refresh. The tabs and the level box write their choice to the controller and do not filter the
// list themselves.
void QuantStrategySourceWorkspace::buildConsole(QVBoxLayout *column)
{
    auto *console = new CompositionFramedBox(this);
    console->setObjectName(QStringLiteral("source-workspace-console"));
    auto *layout = new QVBoxLayout(console);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(4, 0, 4, 0);
    for (const QString &name : consoleTabNames)
        consoleTabs_.append(sourceWorkspaceTab(header, name, [this, name] { controller_->setConsoleTab(name); }, console));
    header->addStretch(2);
    level_ = new QComboBox(console);
    level_->setObjectName(QStringLiteral("source-workspace-level"));
    level_->setFixedSize(120, 26);
    level_->setFont(compositionFont(11));
    // The visible text is translated while the item data keeps the original name, so the filter
    // given to the controller does not depend on the interface language.
    for (const QString &name : levelNames)
        level_->addItem(fullDesktopText(name), name);
    // activated fires for the user's choice and not for setCurrentIndex(), so fillConsole() can
    // set the box from the controller without sending the filter back to it.
    connect(level_, &QComboBox::activated, this,
            [this](int index) { controller_->setLevelFilter(level_->itemData(index).toString()); });
    header->addWidget(level_);
    QAbstractButton *clear =
        compositionButton(QStringLiteral("清空日志"), Icon::compositionBin, [this] { controller_->clearLog(); }, console);
    clear->setObjectName(QStringLiteral("source-workspace-clear-log"));
    header->addWidget(clear);
    QAbstractButton *copy = compositionButton(QStringLiteral("复制日志"), Icon::compositionCopy, [this] {
        QApplication::clipboard()->setText(controller_->logText());
    }, console);
    copy->setObjectName(QStringLiteral("source-workspace-copy-log"));
    header->addWidget(copy);
    layout->addLayout(header);
    auto *row = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    logList_ = new QListWidget(console);
    logList_->setObjectName(QStringLiteral("source-workspace-log"));
    logList_->setFrameShape(QFrame::NoFrame);
    logList_->setWordWrap(true);
    logList_->setFont(compositionFont(11));
    left->addWidget(logList_, 1);
    // Shares its place and stretch with the log list; fillConsole() shows one of the two,
    // depending on whether there are visible entries.
    emptyLog_ = compositionText(QStringLiteral("暂无日志"), console, 11, false, true);
    emptyLog_->setAlignment(Qt::AlignCenter);
    left->addWidget(emptyLog_, 1);
    row->addLayout(left, 6);
    auto *right = new QVBoxLayout;
    right->setContentsMargins(10, 6, 10, 6);
    summaryTitle_ = compositionText(QString(), console, 11, true);
    summaryStatus_ = compositionText(QString(), console, 11);
    summaryStatus_->setObjectName(QStringLiteral("source-workspace-summary"));
    summaryBody_ = compositionText(QString(), console, 10, false, true, true);
    summaryBody_->setWordWrap(true);
    right->addWidget(summaryTitle_);
    right->addWidget(summaryStatus_);
    right->addWidget(summaryBody_);
    right->addStretch(1);
    row->addLayout(right, 4);
    layout->addLayout(row, 1);
    column->addWidget(console, 2);
}

// Gives null for a path without a buffer, which callers use as the test for whether a file can be
// shown. The pointer stays owned by buffers_ and is void after reloadBuffers().
QuantStrategySourceWorkspace::Buffer *QuantStrategySourceWorkspace::buffer(const QString &path) const
{
    for (const auto &buffer : buffers_)
        if (buffer->path == path)
            return buffer.get();
    return nullptr;
}

// Loads a text into a new document by way of the shared view, then puts the view back on the file
// shown before. With none shown before, the view stays on the new document and shown_ stays empty,
// so the caller must follow with showDocument().
void QuantStrategySourceWorkspace::attach(const QString &path, const QString &text)
{
    auto made = std::make_unique<Buffer>();
    made->path = path;
    const QString previous = shown_;
    loading_ = true;
    editor_->setDocument(made->document);
    editor_->setText(text);
    // Loading the text counts as an edit in the new document; without this, the first undo would
    // leave the file empty.
    editor_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    buffers_.push_back(std::move(made));
    loading_ = false;
    // The view now holds the new document, so shown_ must not go on naming the old file:
    // flushBuffers() would file this text under the wrong path.
    shown_.clear();
    if (!previous.isEmpty())
        showDocument(previous);
}

QString QuantStrategySourceWorkspace::bufferText(const QString &path) const
{
    // Every edit is flushed as it happens: the draft holds each buffer's
    // text but those it refused, which wait in pending_. The shown buffer
    // is so read without copying the editor's text once more.
    return pending_.contains(path) ? pending_.value(path) : options_.document->codeFiles().value(path).toString();
}

// Goes through bufferText(), so an edit the draft refused still marks its file as modified.
bool QuantStrategySourceWorkspace::modified(const QString &path) const
{
    return controller_->files().modified(path, bufferText(path));
}

// Puts a file's document into the view and makes it the current one; an unknown path changes
// nothing. Styling is repeated here because it depends on the path and on the font size, which may
// have changed while the file was hidden.
void QuantStrategySourceWorkspace::showDocument(const QString &path)
{
    Buffer *shown = buffer(path);
    if (!shown)
        return;
    loading_ = true;
    editor_->setDocument(shown->document);
    styleSourceEditor(*editor_, path, controller_->files().fontSize());
    // The flag is a plain bool, not a counter: a caller that raised it finds it lowered after this
    // call.
    loading_ = false;
    shown_ = path;
}

// Writes edited texts to the draft and lets its refusal out as an exception, so callers catch it
// and decide what to do. It does nothing for the editor while shown_ is empty, which is what
// protects the draft while buffers are being rebuilt.
void QuantStrategySourceWorkspace::flushBuffers()
{
    if (editor_ && !shown_.isEmpty()) {
        // The shown buffer's text now; an earlier refused one is outdated.
        const QString text = editor_->documentText();
        // Typing a text back to what the draft holds also drops an older refused version, which
        // would otherwise be offered to the draft again.
        if (text != options_.document->codeFiles().value(shown_).toString())
            pending_.insert(shown_, text);
        else
            pending_.remove(shown_);
    }
    // Only edited buffers can differ from the draft: the shown one, and
    // those whose texts the draft refused before.
    QuantSourceWorkspaceController::BufferTexts texts;
    // Copied into a list first, because the loop below removes entries from pending_ and must not
    // walk over it meanwhile.
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
        texts.append({it.key(), it.value()});
    for (const auto &[path, text] : texts) {
        // An entry leaves pending_ only after its flush succeeded. If the second of three texts is
        // refused, the first is gone from pending_, while the second and third stay for the next
        // attempt.
        controller_->flush({{path, text}});
        pending_.remove(path);
    }
}

// Runs on each text change of the view, whether typed, undone or made by replaceBufferText().
// Changes made while loading_ is set are ignored.
void QuantStrategySourceWorkspace::edited()
{
    if (loading_)
        return;
    try {
        flushBuffers();
    } catch (const std::exception &) {
        // The draft refused the text (too large): the edit stays in its
        // buffer and the operation ends quietly.
    }
    // Reached after a refusal too, since the modified mark and the cursor position may have
    // changed all the same. False asks for the lighter pass.
    schedule(false);
}

void QuantStrategySourceWorkspace::schedule(bool full)
{
    // A request for a full refresh is remembered even when a frame is already booked. Calls with
    // false, true and false before the next frame end in one full refresh.
    fullPending_ = fullPending_ || full;
    if (frame_.isActive())
        return;
    QPointer<QuantStrategySourceWorkspace> self(this);
    // The callback may come after the widget is destroyed, hence the guarded pointer instead of
    // this.
    frame_ = Clock::current().atNextFrame([self] {
        if (!self)
            return;
        try {
            // Offers waiting texts to the draft once more before painting, so that the widgets are
            // filled from a draft as current as it can be.
            self->flushBuffers();
        } catch (const std::exception &) {
            // As above: the refused text stays in its buffer.
        }
        if (self->fullPending_)
            self->refresh();
        else
            self->refreshAfterEdit();
    });
}

// Compares three states with those remembered at the last refresh. The first key typed in an
// unmodified file flips its modified state and repaints everything; the next key finds no
// difference and updates the status line alone.
void QuantStrategySourceWorkspace::refreshAfterEdit()
{
    frame_.cancel();
    if (controller_->codePassed() != shownPassed_ || options_.document->isSaved() != shownSaved_
        || modified(shown_) != shownModified_)
        refresh();
    else
        fillStatus();
}

// Hands the controller the texts still waiting in pending_; the others are in the draft already.
// With run set the controller is asked to run the code as well.
void QuantStrategySourceWorkspace::check(bool run)
{
    QuantSourceWorkspaceController::BufferTexts texts;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
        texts.append({it.key(), it.value()});
    // The lambda captures nothing and takes its data as parameters on purpose: parameters are
    // copied into the coroutine's frame, while captures would vanish with the temporary lambda at
    // the first suspension.
    startDetached(
        [](QuantSourceWorkspaceController *controller, bool run, QuantSourceWorkspaceController::BufferTexts texts)
            -> QCoro::Task<void> {
            try {
                co_await controller->check(run, std::move(texts));
            } catch (const std::exception &) {
                // A refusal of the draft while flushing ends the check before it starts.
            }
        }(controller_.get(), run, std::move(texts)),
        QStringLiteral("the source check"));
}

// Flushes before switching, while shown_ still names the file whose text is in the view. The
// controller is told after the switch, so whatever its notification repaints already sees the new
// file.
void QuantStrategySourceWorkspace::activate(const QString &path)
{
    if (!buffer(path))
        return;
    try {
        flushBuffers();
    } catch (const std::exception &) {
        // The refused text stays in its buffer; the other file still opens.
    }
    showDocument(path);
    controller_->activate(path);
    findPanel_->hide();
}

// Opens the file an issue names and puts the cursor at its place; an issue for a file without a
// buffer is ignored. The file is activated first because the line lengths are then read from the
// view.
void QuantStrategySourceWorkspace::jump(const JsonObject &issue)
{
    const QString path = issue.value(u"path").toString();
    if (!buffer(path))
        return;
    activate(path);
    QList<int> lengths;
    for (int line = 0; line < editor_->lines(); ++line) {
        QString text = editor_->text(line);
        // A line's text includes its line end, which is no place for the cursor: "ab\r\n" has four
        // units but counts as length 2.
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        lengths.append(int(text.size()));
    }
    const auto [line, offset] = QuantSourceWorkspaceController::jumpPosition(issue, lengths);
    editor_->setCursorPosition(line, offset);
    editor_->setFocus();
}


// The state is recorded before the panel changes, because fillCodePanel() sets the panel's
// visibility from it at every refresh. The texts are reloaded even on closing, so the panel
// matches the shown file.
void QuantStrategySourceWorkspace::setFindOpen(bool open)
{
    controller_->files().setFindOpen(open);
    const auto texts = controller_->files().findTexts(shown_);
    findPanel_->showTexts(texts.find, texts.replace);
    findPanel_->setVisible(open);
    if (open)
        findPanel_->findField().setFocus();
}

// Restyles the shown file alone; the others take the new size when showDocument() next brings them
// up.
void QuantStrategySourceWorkspace::zoom(int steps)
{
    controller_->files().zoom(steps);
    styleSourceEditor(*editor_, shown_, controller_->files().fontSize());
}

// Returns true for a command handled here and false for an unknown one. Find and replace lead to
// the same panel, which has both fields.
bool QuantStrategySourceWorkspace::runEditorCommand(const QString &commandId)
{
    if (commandId == u"editor.find" || commandId == u"editor.replace") {
        setFindOpen(true);
        return true;
    }
    if (commandId == u"editor.save") {
        startDetached(save(), QStringLiteral("the source save"));
        return true;
    }
    return false;
}

// The search begins at the cursor. The selection set below leaves the cursor at the match's end,
// so a repeated call goes on from there instead of finding the same match.
void QuantStrategySourceWorkspace::findNext()
{
    const QString query = controller_->files().findTexts(shown_).find;
    if (query.isEmpty())
        return;
    const auto match = SourceTextSearch::findNext(editor_->documentText(), query, cursorOf(*editor_));
    if (!match)
        return;
    // The search works in lines and UTF-16 columns while the selection wants byte positions, so
    // both ends are converted.
    editor_->SendScintilla(QsciScintillaBase::SCI_SETSEL, bytePosition(*editor_, match->start),
                           bytePosition(*editor_, match->end));
    editor_->setFocus();
}

// Works on the shown file alone. When nothing changes, the editor is left untouched, so no empty
// step enters the undo history.
void QuantStrategySourceWorkspace::replaceAll()
{
    const auto texts = controller_->files().findTexts(shown_);
    if (texts.find.isEmpty())
        return;
    const QString text = editor_->documentText();
    const QString replaced = SourceTextSearch::replaceAll(text, texts.find, texts.replace);
    if (replaced != text)
        replaceBufferText(shown_, replaced);
}

void QuantStrategySourceWorkspace::replaceBufferText(const QString &path, const QString &text)
{
    const QString previous = shown_;
    // flushBuffers() credits the view's text to shown_, so the file must be the shown one while
    // its text is replaced. The replacement triggers edited(), which carries the new text to the
    // draft.
    if (path != shown_)
        showDocument(path);
    // One undoable step of the file's own history.
    editor_->beginUndoAction();
    editor_->selectAll();
    editor_->replaceSelectedText(text);
    editor_->endUndoAction();
    if (previous != path)
        showDocument(previous);
}

// Does nothing while the controller is busy, and leaves the text and its history alone when it is
// tidy already; the log line is written in that case too.
void QuantStrategySourceWorkspace::format()
{
    if (controller_->busy())
        return;
    const QString text = editor_->documentText();
    const QString formatted = StrategyCodeProject::formatWhitespace(text);
    if (formatted != text)
        replaceBufferText(shown_, formatted);
    try {
        // edited() has tried this flush already but swallowed any refusal. Trying again brings the
        // exception here, where it stops the success message below.
        flushBuffers();
    } catch (const std::exception &) {
        // A text the draft refuses ends the format quietly, kept in its buffer.
        return;
    }
    controller_->appendLog(QStringLiteral("INFO"), QStringLiteral("已清理当前文件的行尾空格与换行，保留注释和缩进"));
}

// Rebuilds all buffers from the draft, for when its files were replaced as a whole. Unflushed
// texts and undo histories are dropped, and the entry file is shown afterwards.
void QuantStrategySourceWorkspace::reloadBuffers()
{
    loading_ = true;
    editor_->setDocument(QsciDocument());
    buffers_.clear();
    // Cleared together with shown_, or the next flush would write texts of the old files into the
    // new draft.
    pending_.clear();
    shown_.clear();
    loading_ = false;
    for (const JsonMember &member : options_.document->codeFiles())
        attach(member.key, member.value.toString());
    controller_->reload();
    showDocument(QuantSourceWorkspaceFiles::entryPath);
    findPanel_->hide();
}

void QuantStrategySourceWorkspace::logFailure(const std::exception &error)
{
    controller_->appendLog(QStringLiteral("ERROR"), exceptionText(error));
}

// Translated texts and colours are written into the widgets when they are filled and do not follow
// a change of language or palette by themselves. The inspector and the editor are restyled at
// once, the rest waits for the scheduled refresh.
void QuantStrategySourceWorkspace::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        inspector_->restyle();
        styledConsoleTab_.clear();
        if (editor_ && !shown_.isEmpty())
            styleSourceEditor(*editor_, shown_, controller_->files().fontSize());
        schedule();
    }
}

void QuantStrategySourceWorkspace::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// Switches between the wide and the compact layout. In the compact one the docked inspector is
// hidden and the settings button appears in its stead, so its contents stay within reach.
void QuantStrategySourceWorkspace::applyWidth()
{
    const bool compact = width() < compactWidth;
    files_->setFixedWidth(compact ? 120 : 164);
    inspector_->setVisible(!compact);
    settings_->setVisible(compact);
    // Narrow, the secondary buttons show their icons only, so that the bar
    // fits the workspace the dashboard gives at 1280 px and the primary
    // button stays in sight; a button without a tooltip of its own shows
    // its label as one.
    for (QAbstractButton *button : {format_, validate_, import_, export_, bind_, run_}) {
        // Buttons not made for this kind of draft are null here; qobject_cast passes null through,
        // so the one test skips these and any button of another class.
        auto *tool = qobject_cast<QToolButton *>(button);
        if (!tool)
            continue;
        tool->setToolButtonStyle(compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        // format_ and run_ were given tooltips of their own in buildToolbar(), which must survive
        // the change of layout.
        if (tool != format_ && tool != run_)
            tool->setToolTip(compact ? tool->text() : QString());
    }
    // Room for the bar's scroll bar while its buttons are wider than the
    // workspace.
    QWidget *bar = toolbarScroll_->widget();
    // Measured after the button styles are set, since icon-only buttons need less width. With a
    // scroll bar 14 px high the area grows from 36 to 50 px.
    const bool scrolls = bar && bar->minimumSizeHint().width() > width();
    toolbarScroll_->setFixedHeight(36 + (scrolls ? toolbarScroll_->horizontalScrollBar()->sizeHint().height() : 0));
}

// Rebuilds the log list from the controller's visible entries and brings summary and level box in
// line with the controller.
void QuantStrategySourceWorkspace::fillConsole()
{
    const CompositionColors colors = CompositionColors::of(this);
    const QuantSourceWorkspaceController &state = *controller_;
    logList_->clear();
    const QList<QuantSourceWorkspaceController::LogEntry> entries = state.visibleLog();
    for (const auto &entry : entries) {
        // The workspace's own notes read in the interface language; what a
        // strategy printed or a check reported stays as it came.
        const QString message = entry.level == u"INFO" ? fullDesktopText(entry.message) : entry.message;
        // Levels are padded to six characters, so "INFO" gets two spaces and "ERROR" one, and the
        // messages start at the same character position.
        auto *item = new QListWidgetItem(entry.time + QStringLiteral("  ") + entry.level.leftJustified(6) + message, logList_);
        item->setForeground(entry.level == u"ERROR" ? colors.red : colors.text);
    }
    logList_->setVisible(!entries.isEmpty());
    emptyLog_->setVisible(entries.isEmpty());
    summaryTitle_->setText(fullDesktopText(state.summaryTitle()));
    summaryStatus_->setText(fullDesktopText(state.summaryStatus()));
    // There may be no result yet; that counts as not passed and gives the muted colour.
    const bool passed = state.lastResult() && state.lastResult()->passed();
    summaryStatus_->setStyleSheet(QStringLiteral("color:%1;").arg(colorName(passed ? colors.success : colors.muted)));
    const QString body = state.summaryBody();
    // A body that begins with a bracket is shown as it is; any other goes through the translation.
    summaryBody_->setText(body.startsWith(u'[') ? body : fullDesktopText(body));
    // A filter missing from the list gives -1 and leaves the box as it is.
    const int level = levelNames.indexOf(state.levelFilter());
    if (level >= 0 && level_->currentIndex() != level)
        level_->setCurrentIndex(level);
}

// Mirrors the controller's busy and passed states on the buttons. run_ is left out of the
// disabling loop because it must stay clickable to stop a run.
void QuantStrategySourceWorkspace::fillToolbar()
{
    const bool busy = controller_->busy();
    passedMark_->setVisible(controller_->codePassed());
    const CompositionColors colors = CompositionColors::of(this);
    passedMark_->setStyleSheet(QStringLiteral("color:%1;").arg(colorName(colors.success)));
    for (QAbstractButton *button : {format_, validate_, saveFile_, import_, export_})
        if (button)
            button->setEnabled(!busy);
    if (run_) {
        run_->setText(fullDesktopText(busy ? QStringLiteral("停止") : QStringLiteral("运行")));
        run_->setIcon(compositionGlyphIcon(busy ? Icon::compositionClose : Icon::compositionPlay, colors.text));
    }
}

void QuantStrategySourceWorkspace::fillCodePanel()
{
    VisualStrategyDocument &draft = *options_.document;
    // The check goes through bufferText(), so the marks in the file tree and on the tabs include
    // edits the draft has refused.
    const auto isModified = [this](const QString &path) { return modified(path); };
    files_->show({.rows = controller_->files().treeRows(draft.codeFiles().keys()),
                  .activePath = shown_,
                  .modified = isModified,
                  .fileCount = int(draft.codeFiles().size()),
                  .renameEnabled = QuantSourceWorkspaceFiles::renameAllowed(shown_, draft.isPython())});
    tabs_->show(controller_->files().openPaths(), shown_, isModified);
    activePath_->setText(shown_);
    findPanel_->setVisible(controller_->files().findOpen());
    // Remembered for refreshAfterEdit(), which compares it with the state after the next edit.
    shownModified_ = modified(shown_);
    fillStatus();
}

// Cheap enough to run on every cursor movement: it reads the cursor and sets two labels, without
// touching the lists.
void QuantStrategySourceWorkspace::fillStatus()
{
    const SourcePosition cursor = cursorOf(*editor_);
    position_->setText(QuantSourceWorkspaceFiles::statusPosition(cursor.line, cursor.column));
    kind_->setText(QuantSourceWorkspaceFiles::statusKind(shown_));
}

// Fills every part from the current state and may be called directly as well as from a frame. It
// cancels a booked frame and clears the full request, since this pass already does their work.
void QuantStrategySourceWorkspace::refresh()
{
    frame_.cancel();
    fullPending_ = false;
    ++refreshes_;
    // Noted before the widgets are filled, so that refreshAfterEdit() compares later states with
    // what is on screen.
    shownPassed_ = controller_->codePassed();
    shownSaved_ = options_.document->isSaved();
    markSourceWorkspaceTabs(consoleTabs_, controller_->consoleTab(), styledConsoleTab_);
    inspector_->refill();
    // This second inspector need not exist; when it does, it is refilled along with the docked
    // one.
    if (settingsInspector_)
        settingsInspector_->refill();
    fillToolbar();
    fillConsole();
    fillCodePanel();
}

} // namespace tavrin
