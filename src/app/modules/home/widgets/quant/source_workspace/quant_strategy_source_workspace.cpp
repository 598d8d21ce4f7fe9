#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/source_workspace/python_editor_style.h"
#include "app/modules/home/widgets/quant/source_workspace/python_parameter_dialog.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_application_service_source.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/json/json_value.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

const QStringList inspectorTabNames = {QStringLiteral("策略信息"), QStringLiteral("参数定义"), QStringLiteral("输入输出"),
                                       QStringLiteral("校验结果")};
const QStringList consoleTabNames = {QStringLiteral("运行日志"), QStringLiteral("调试日志"), QStringLiteral("错误信息")};
const QStringList levelNames = {QStringLiteral("全部级别"), QStringLiteral("INFO"), QStringLiteral("DEBUG"),
                                QStringLiteral("ERROR")};

QString colorName(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// A pair row: a muted label and an untranslated value.
QWidget *pairRow(const QString &label, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto *name = compositionText(label, row, 10, false, true);
    name->setFixedWidth(75);
    layout->addWidget(name);
    auto *text = compositionText(value, row, 10, false, false, true);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return row;
}

QLabel *paragraph(const QString &text, QWidget *parent, const QColor *color = nullptr, bool raw = false)
{
    auto *label = compositionText(text, parent, 10, false, color == nullptr, raw);
    label->setWordWrap(true);
    if (color)
        label->setStyleSheet(QStringLiteral("color:%1;").arg(colorName(*color)));
    return label;
}

} // namespace

QCoro::Task<QString> QuantStrategySourceWorkspace::serviceInterpreter(std::optional<QString>)
{
    const std::shared_ptr<QuantScreenBootstrap> bootstrap = QuantScreenBootstrap::registered();
    const std::shared_ptr<QuantScreenService> screen = bootstrap ? bootstrap->service() : nullptr;
    const auto *source = dynamic_cast<const QuantApplicationServiceSource *>(screen.get());
    const std::shared_ptr<QuantApplicationService> service = source ? source->applicationService() : nullptr;
    if (!service)
        throw StateError(QStringLiteral("量化服务未连接"));
    // The built-in environment is selected and verified on first use.
    if (!service->environmentVerified())
        co_await service->prepareStrategyEnvironment(std::nullopt);
    const QString python = service->environment().value_or(JsonObject()).value(u"python").toString();
    if (python.isEmpty())
        throw StateError(QStringLiteral("运行环境未通过校验，请到环境与设置重新校验"));
    co_return python;
}

QuantStrategySourceWorkspace::QuantStrategySourceWorkspace(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options))
{
    if (!options_.resolvePython)
        options_.resolvePython = &QuantStrategySourceWorkspace::serviceInterpreter;
    setObjectName(QStringLiteral("quant-source-workspace"));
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

    auto *body = new QSplitter(Qt::Horizontal, this);
    body->setChildrenCollapsible(false);
    files_ = new QListWidget(body);
    files_->setObjectName(QStringLiteral("source-workspace-files"));
    files_->setMinimumWidth(120);
    files_->setMaximumWidth(220);
    files_->setFont(compositionFont(11));
    files_->setFrameShape(QFrame::NoFrame);
    connect(files_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { activate(item->data(Qt::UserRole).toString()); });

    editor_ = new QsciScintilla(body);
    editor_->setObjectName(QStringLiteral("source-workspace-editor"));
    stylePythonEditor(*editor_, 11);
    // One document per file, each with its own undo history.
    const JsonObject &files = options_.document->codeFiles();
    for (const JsonMember &member : files) {
        auto buffer = std::make_unique<Buffer>();
        buffer->path = member.key;
        editor_->setDocument(buffer->document);
        loading_ = true;
        editor_->setText(member.value.toString());
        editor_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        loading_ = false;
        buffers_.push_back(std::move(buffer));
        files_->addItem(member.key);
        files_->item(files_->count() - 1)->setData(Qt::UserRole, member.key);
    }
    connect(editor_, &QsciScintilla::textChanged, this, [this] { edited(); });
    showDocument(options_.document->activeCodePath());

    inspector_ = new CompositionFramedBox(body);
    inspector_->setObjectName(QStringLiteral("source-workspace-inspector"));
    inspector_->setMinimumWidth(340);
    auto *inspectorLayout = new QVBoxLayout(inspector_);
    inspectorLayout->setContentsMargins(1, 1, 1, 1);
    inspectorLayout->setSpacing(0);
    auto *tabRow = new QHBoxLayout;
    tabRow->setSpacing(0);
    for (const QString &name : inspectorTabNames)
        inspectorTabs_.append(tab(tabRow, name, [this, name] { controller_->setInspectorTab(name); }));
    inspectorLayout->addLayout(tabRow);
    inspectorScroll_ = new QScrollArea(inspector_);
    inspectorScroll_->setFrameShape(QFrame::NoFrame);
    inspectorScroll_->setWidgetResizable(true);
    inspectorLayout->addWidget(inspectorScroll_, 1);
    body->addWidget(files_);
    body->addWidget(editor_);
    body->addWidget(inspector_);
    body->setStretchFactor(1, 1);
    body->setSizes({164, 600, 340});
    column->addWidget(body, 7);
    buildConsole(column);
    refresh();
}

QuantStrategySourceWorkspace::~QuantStrategySourceWorkspace()
{
    // A document is released through the view that made it, so the
    // documents go while the view still exists.
    disconnect(editor_, nullptr, this, nullptr);
    editor_->setDocument(QsciDocument());
    buffers_.clear();
    delete editor_;
    editor_ = nullptr;
}

QAbstractButton *QuantStrategySourceWorkspace::tab(QHBoxLayout *row, const QString &label, std::function<void()> action)
{
    QAbstractButton *button = compositionButton(label, CompositionGlyph::subject, std::move(action), this);
    button->setIcon(QIcon());
    // "&" is a text, not a mnemonic.
    button->setText(button->text().replace(u'&', QStringLiteral("&&")));
    button->setCheckable(true);
    button->setProperty("tabLabel", label);
    button->setMinimumWidth(0);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setFixedHeight(30);
    row->addWidget(button, 1);
    return button;
}

void QuantStrategySourceWorkspace::buildToolbar(QVBoxLayout *column)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("source-workspace-toolbar"));
    bar->setFixedHeight(36);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(6);
    row->addWidget(compositionText(QStringLiteral("Python"), bar, 12, true, false, true));
    row->addWidget(compositionText(QStringLiteral("多文件策略工作区"), bar, 11, false, true));
    row->addStretch(1);
    passedMark_ = compositionText(QStringLiteral("校验通过"), bar, 11, true);
    passedMark_->setObjectName(QStringLiteral("source-workspace-passed"));
    row->addWidget(passedMark_);
    format_ = compositionButton(QStringLiteral("格式化"), CompositionGlyph::alignLeft, [this] {
        if (controller_->busy() || !editor_)
            return;
        const QString formatted = StrategyCodeProject::formatWhitespace(editor_->text());
        if (formatted == editor_->text())
            return;
        // One undoable step of the file's own history.
        editor_->selectAll();
        editor_->replaceSelectedText(formatted);
    }, bar);
    format_->setToolTip(fullDesktopText(QStringLiteral("清理行尾空格与换行，保留注释和缩进")));
    row->addWidget(format_);
    validate_ = compositionButton(QStringLiteral("验证"), CompositionGlyph::checklist, [this] { check(false); }, bar);
    validate_->setObjectName(QStringLiteral("source-workspace-validate"));
    row->addWidget(validate_);
    if (options_.document->isPython()) {
        for (const char *label : {"导入项目", "导出项目", "绑定环境"})
            row->addWidget(compositionButton(QString::fromUtf8(label), CompositionGlyph::swap, {}, bar));
    } else {
        run_ = compositionButton(QStringLiteral("运行"), CompositionGlyph::play, [this] {
            if (controller_->busy())
                controller_->stop();
            else
                check(true);
        }, bar);
        run_->setObjectName(QStringLiteral("source-workspace-run"));
        run_->setToolTip(fullDesktopText(QStringLiteral("在合成 K 线上运行示例信号，不产生订单")));
        row->addWidget(run_);
    }
    saveFile_ = compositionButton(QStringLiteral("保存文件"), CompositionGlyph::save, [this] {
        if (controller_->busy())
            return;
        flushBuffers();
        if (options_.save)
            options_.save();
    }, bar, true);
    row->addWidget(saveFile_);
    column->addWidget(bar);
}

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
        consoleTabs_.append(tab(header, name, [this, name] { controller_->setConsoleTab(name); }));
    header->addStretch(2);
    level_ = new QComboBox(console);
    level_->setObjectName(QStringLiteral("source-workspace-level"));
    level_->setFixedSize(120, 26);
    level_->setFont(compositionFont(11));
    for (const QString &name : levelNames)
        level_->addItem(fullDesktopText(name), name);
    connect(level_, &QComboBox::activated, this,
            [this](int index) { controller_->setLevelFilter(level_->itemData(index).toString()); });
    header->addWidget(level_);
    QAbstractButton *clear =
        compositionButton(QStringLiteral("清空日志"), CompositionGlyph::bin, [this] { controller_->clearLog(); }, console);
    clear->setObjectName(QStringLiteral("source-workspace-clear-log"));
    header->addWidget(clear);
    QAbstractButton *copy = compositionButton(QStringLiteral("复制日志"), CompositionGlyph::copy, [this] {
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

void QuantStrategySourceWorkspace::showDocument(const QString &path)
{
    for (const auto &buffer : buffers_) {
        if (buffer->path != path)
            continue;
        loading_ = true;
        editor_->setDocument(buffer->document);
        stylePythonEditor(*editor_, editor_->font().pointSize() > 0 ? editor_->font().pointSize() : 11);
        loading_ = false;
        shown_ = path;
        return;
    }
}

void QuantStrategySourceWorkspace::flushBuffers()
{
    if (!editor_ || shown_.isEmpty())
        return;
    // Only the shown document is edited; the others were copied when they
    // changed.
    controller_->flush({{shown_, editor_->text()}});
}

void QuantStrategySourceWorkspace::edited()
{
    if (loading_)
        return;
    try {
        flushBuffers();
    } catch (const std::exception &) {
        // The draft refused the text (too large): the edit stays in its buffer.
    }
    schedule(false);
}

void QuantStrategySourceWorkspace::schedule(bool full)
{
    fullPending_ = fullPending_ || full;
    if (frame_.isActive())
        return;
    QPointer<QuantStrategySourceWorkspace> self(this);
    frame_ = Clock::current().atNextFrame([self] {
        if (!self)
            return;
        if (self->fullPending_)
            self->refresh();
        else
            self->refreshAfterEdit();
    });
}

void QuantStrategySourceWorkspace::refreshAfterEdit()
{
    frame_.cancel();
    if (controller_->codePassed() != shownPassed_ || options_.document->isSaved() != shownSaved_)
        refresh();
}

void QuantStrategySourceWorkspace::check(bool run)
{
    QuantSourceWorkspaceController::BufferTexts texts;
    if (editor_ && !shown_.isEmpty())
        texts.append({shown_, editor_->text()});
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

void QuantStrategySourceWorkspace::activate(const QString &path)
{
    flushBuffers();
    showDocument(path);
    controller_->activate(path);
}

void QuantStrategySourceWorkspace::jump(const JsonObject &issue)
{
    const QString path = issue.value(u"path").toString();
    const bool known = std::any_of(buffers_.begin(), buffers_.end(), [&](const auto &b) { return b->path == path; });
    if (!known)
        return;
    activate(path);
    QList<int> lengths;
    for (int line = 0; line < editor_->lines(); ++line) {
        QString text = editor_->text(line);
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        lengths.append(int(text.size()));
    }
    const auto [line, offset] = QuantSourceWorkspaceController::jumpPosition(issue, lengths);
    editor_->setCursorPosition(line, offset);
    editor_->setFocus();
}

QCoro::Task<bool> QuantStrategySourceWorkspace::ask(QString title, QString body, QString confirm)
{
    auto *text = compositionText(body, nullptr, 12, false, false, true);
    text->setWordWrap(true);
    const std::optional<bool> answer =
        co_await showFullDesktopDialog<bool>(this, title, text, confirm, [] { return true; }, FullDesktopDialogOptions{});
    co_return answer == true;
}

QCoro::Task<void> QuantStrategySourceWorkspace::removeParameter(int index)
{
    QPointer<QuantStrategySourceWorkspace> self(this);
    auto removing = controller_->removeParameter(index);
    const std::optional<QString> manifest = co_await std::move(removing);
    if (!self || !manifest)
        co_return;
    replaceManifestBuffer(*manifest);
}

void QuantStrategySourceWorkspace::replaceManifestBuffer(const QString &manifest)
{
    for (const auto &buffer : buffers_) {
        if (buffer->path != PythonStrategyProject::fileName)
            continue;
        const QString previous = shown_;
        showDocument(buffer->path);
        loading_ = true;
        // One undoable edit of the manifest's own history.
        editor_->selectAll();
        editor_->replaceSelectedText(manifest);
        loading_ = false;
        showDocument(previous);
    }
    refresh();
}

QCoro::Task<void> QuantStrategySourceWorkspace::addParameter()
{
    QPointer<QuantStrategySourceWorkspace> self(this);
    VisualStrategyDocument *draft = options_.document;
    try {
        // An invalid manifest fails here, before the dialog.
        (void)draft->pythonProject();
        const auto validator = [draft](const JsonObject &candidate) {
            JsonArray parameters = draft->pythonProject().parameters();
            parameters.append(candidate);
            draft->pythonProject().withParameters(parameters);
        };
        auto asking = PythonParameterDialog::ask(this, std::nullopt, validator);
        const std::optional<JsonObject> added = co_await std::move(asking);
        if (!self || !added)
            co_return;
        JsonArray parameters = draft->pythonProject().parameters();
        parameters.append(*added);
        draft->setPythonProject(draft->pythonProject().withParameters(parameters));
        replaceManifestBuffer(draft->codeFiles().value(PythonStrategyProject::fileName).toString());
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        const auto *own = dynamic_cast<const TavrinException *>(&error);
        controller_->appendLog(QStringLiteral("ERROR"), own ? own->message() : QString::fromUtf8(error.what()));
    }
}

void QuantStrategySourceWorkspace::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        styledInspectorTab_.clear();
        styledConsoleTab_.clear();
        schedule();
    }
}

QWidget *QuantStrategySourceWorkspace::buildInspectorContent()
{
    const CompositionColors colors = CompositionColors::of(this);
    const QuantSourceWorkspaceController &state = *controller_;
    VisualStrategyDocument &draft = *options_.document;
    const bool python = draft.isPython();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(2);
    const QString &selected = state.inspectorTab();
    if (selected == u"校验结果") {
        auto *stateLine = compositionText(state.resultState(), content, 11, true);
        stateLine->setObjectName(QStringLiteral("source-workspace-result-state"));
        column->addWidget(stateLine);
        column->addWidget(paragraph(QStringLiteral("语法校验覆盖项目内所有 Python 文件；不执行导入，不代表 SDK 或交易策略有效。"), content));
        if (const auto &result = state.lastResult()) {
            const JsonValue version = result->answer().value(u"python");
            column->addWidget(pairRow(QStringLiteral("Python"), version.isString() ? version.asString() : QStringLiteral("—"), content));
            int row = 0;
            for (const JsonObject &issue : result->issues()) {
                const JsonValue line = issue.value(u"line");
                auto *link = compositionButton(issue.value(u"path").toString() + u':'
                                                   + (line.isNumber() ? line.asNumber().text() : QStringLiteral("1")) + u' '
                                                   + issue.value(u"message").toString(),
                                               CompositionGlyph::info, [this, issue] { jump(issue); }, content);
                link->setText(link->text());
                link->setObjectName(QStringLiteral("source-workspace-issue-%1").arg(row++));
                link->setStyleSheet(QStringLiteral("color:%1;text-align:left;").arg(colorName(colors.red)));
                column->addWidget(link);
            }
            if (const JsonValue error = result->answer().value(u"error"); !error.isNull())
                column->addWidget(paragraph(error.toString(), content, &colors.red, true));
        }
    } else if (selected == u"输入输出") {
        if (python) {
            column->addWidget(pairRow(QStringLiteral("入口文件"), QStringLiteral("strategy.py"), content));
            column->addWidget(pairRow(QStringLiteral("SDK"), QStringLiteral("tavrin_trader.hosted"), content));
            column->addWidget(pairRow(QStringLiteral("生命周期"), QStringLiteral("on_start / on_bar / on_stop"), content));
        } else {
            column->addWidget(compositionText(QStringLiteral("示例运行入口"), content, 11, true));
            column->addWidget(pairRow(QStringLiteral("入口文件"), QStringLiteral("strategy.py"), content));
            column->addWidget(pairRow(QStringLiteral("策略类"), QStringLiteral("Strategy(params)"), content));
            column->addWidget(pairRow(QStringLiteral("回调"), QStringLiteral("on_bar(bar)"), content));
            column->addWidget(pairRow(QStringLiteral("行情字段"), QStringLiteral("open / high / low / close / volume"), content));
            column->addWidget(pairRow(QStringLiteral("数据源"), fullDesktopText(QStringLiteral("240 根合成 K 线")), content));
            column->addWidget(paragraph(QStringLiteral("返回 None 或可序列化的信号。示例运行不提交订单，也不计算收益。"), content));
        }
    } else if (selected == u"参数定义") {
        if (python) {
            auto *add = compositionButton(QStringLiteral("添加参数"), CompositionGlyph::add, [this] {
                startDetached(addParameter(), QStringLiteral("the parameter addition"));
            }, content);
            add->setObjectName(QStringLiteral("source-workspace-add-parameter"));
            column->addWidget(add);
            try {
                const JsonArray parameters = draft.pythonProject().parameters();
                for (qsizetype i = 0; i < parameters.size(); ++i) {
                    const JsonObject parameter = parameters.at(i).toObject();
                    auto *row = new QWidget(content);
                    auto *layout = new QHBoxLayout(row);
                    layout->setContentsMargins(0, 2, 0, 2);
                    auto *texts = new QVBoxLayout;
                    texts->addWidget(compositionText(parameter.value(u"label").toString(), row, 11, true));
                    const JsonValue value = parameter.value(u"value");
                    const QString valueText = value.isString() ? value.asString()
                                              : value.isBool() ? (value.asBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                              : value.isNumber() ? value.asNumber().text()
                                                                 : QString();
                    texts->addWidget(compositionText(parameter.value(u"id").toString() + QStringLiteral(" · ")
                                                         + parameter.value(u"type").toString() + QStringLiteral(" = ") + valueText,
                                                     row, 10, false, true, true));
                    layout->addLayout(texts, 1);
                    auto *remove = compositionIconButton(QStringLiteral("删除参数"), CompositionGlyph::bin, [this, i] {
                        startDetached(removeParameter(int(i)), QStringLiteral("the parameter removal"));
                    }, row);
                    remove->setObjectName(QStringLiteral("source-workspace-remove-parameter-%1").arg(i));
                    layout->addWidget(remove);
                    column->addWidget(row);
                }
            } catch (const std::exception &error) {
                const auto *own = dynamic_cast<const TavrinException *>(&error);
                column->addWidget(paragraph(own ? own->message() : QString::fromUtf8(error.what()), content, &colors.red, true));
            }
        } else {
            column->addWidget(compositionText(QStringLiteral("运行时参数"), content, 11, true));
            for (const StrategyParameter &parameter : draft.parameterRegistry()) {
                const JsonValue &value = parameter.defaultValue();
                const QString text = value.isNumber() ? value.asNumber().text() : value.isString() ? value.asString()
                                     : value.isBool() ? (value.asBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                                      : QString();
                column->addWidget(pairRow(parameter.name(), text, content));
            }
            column->addWidget(paragraph(QStringLiteral("使用参数定义页签编辑参数。运行开始时冻结当前参数，传入 Strategy(params)。"), content));
        }
    } else {
        column->addWidget(compositionText(draft.name(), content, 12, true, false, true));
        column->addWidget(compositionText(QStringLiteral("基础信息"), content, 11, true));
        column->addWidget(pairRow(QStringLiteral("策略类型"), fullDesktopText(QStringLiteral("Python 策略草稿")), content));
        column->addWidget(pairRow(QStringLiteral("入口文件"), QStringLiteral("strategy.py"), content));
        column->addWidget(pairRow(QStringLiteral("语言"), QStringLiteral("Python"), content));
        column->addWidget(pairRow(QStringLiteral("版本"), QStringLiteral("v1.0.0"), content));
        column->addWidget(pairRow(QStringLiteral("状态"),
                                  fullDesktopText(draft.isSaved() ? QStringLiteral("已保存") : QStringLiteral("未保存")), content));
        column->addWidget(pairRow(QStringLiteral("源文件"), QString::number(draft.codeFiles().size()), content));
        column->addWidget(pairRow(QStringLiteral("参数数量"), fullDesktopText(state.parameterCount()), content));
        column->addWidget(compositionText(QStringLiteral("运行配置"), content, 11, true));
        const VisualStrategyNode *bars = draft.node(u"bars");
        const QString timeframe = bars ? bars->parameters.value(u"timeframe").toString() : QString();
        const QString symbol = bars ? bars->parameters.value(u"symbol").toString() : QString();
        column->addWidget(pairRow(QStringLiteral("数据周期"), timeframe.isEmpty() ? QStringLiteral("15m") : timeframe, content));
        column->addWidget(pairRow(QStringLiteral("交易品种"), symbol.isEmpty() ? QStringLiteral("—") : symbol, content));
        column->addWidget(pairRow(QStringLiteral("运行模式"),
                                  fullDesktopText(python ? QStringLiteral("托管代码策略") : QStringLiteral("示例信号运行")), content));
        if (python) {
            const JsonObject environment = draft.pythonEnvironment().value_or(JsonObject());
            const auto valueOr = [&](QStringView key, const QString &fallback) {
                const QString text = environment.value(key).toString();
                return text.isEmpty() ? fallback : text;
            };
            column->addWidget(pairRow(QStringLiteral("环境绑定"), valueOr(u"binding_id", fullDesktopText(QStringLiteral("未绑定"))), content));
            column->addWidget(pairRow(QStringLiteral("SDK 修订"), valueOr(u"sdk_commit", QStringLiteral("—")), content));
            column->addWidget(pairRow(QStringLiteral("Python"), valueOr(u"python_version", QStringLiteral("—")), content));
        }
        column->addWidget(paragraph(QStringLiteral("代码文件与可视化节点独立编辑，保存到同一策略草稿。"), content));
    }
    column->addStretch(1);
    return content;
}

void QuantStrategySourceWorkspace::fillConsole()
{
    const CompositionColors colors = CompositionColors::of(this);
    const QuantSourceWorkspaceController &state = *controller_;
    logList_->clear();
    const QList<QuantSourceWorkspaceController::LogEntry> entries = state.visibleLog();
    for (const auto &entry : entries) {
        auto *item = new QListWidgetItem(entry.time + QStringLiteral("  ") + entry.level.leftJustified(6) + entry.message,
                                         logList_);
        item->setForeground(entry.level == u"ERROR" ? colors.red : colors.text);
    }
    logList_->setVisible(!entries.isEmpty());
    emptyLog_->setVisible(entries.isEmpty());
    summaryTitle_->setText(fullDesktopText(state.summaryTitle()));
    summaryStatus_->setText(fullDesktopText(state.summaryStatus()));
    const bool passed = state.lastResult() && state.lastResult()->passed();
    summaryStatus_->setStyleSheet(QStringLiteral("color:%1;").arg(colorName(passed ? colors.success : colors.muted)));
    const QString body = state.summaryBody();
    summaryBody_->setText(body.startsWith(u'[') ? body : fullDesktopText(body));
    const int level = levelNames.indexOf(state.levelFilter());
    if (level >= 0 && level_->currentIndex() != level)
        level_->setCurrentIndex(level);
}

void QuantStrategySourceWorkspace::fillToolbar()
{
    const bool busy = controller_->busy();
    passedMark_->setVisible(controller_->codePassed());
    const CompositionColors colors = CompositionColors::of(this);
    passedMark_->setStyleSheet(QStringLiteral("color:%1;").arg(colorName(colors.success)));
    format_->setEnabled(!busy);
    validate_->setEnabled(!busy);
    saveFile_->setEnabled(!busy);
    if (run_) {
        run_->setText(fullDesktopText(busy ? QStringLiteral("停止") : QStringLiteral("运行")));
        run_->setIcon(compositionGlyphIcon(busy ? CompositionGlyph::close : CompositionGlyph::play, colors.text));
    }
}

void QuantStrategySourceWorkspace::refresh()
{
    frame_.cancel();
    fullPending_ = false;
    shownPassed_ = controller_->codePassed();
    shownSaved_ = options_.document->isSaved();
    const CompositionColors colors = CompositionColors::of(this);
    const auto mark = [&](const QList<QAbstractButton *> &tabs, const QString &selected, QString &styled) {
        // Style sheets are costly to apply: only when the selection moved.
        if (styled == selected)
            return;
        styled = selected;
        for (QAbstractButton *button : tabs) {
            const bool on = button->property("tabLabel").toString() == selected;
            button->setChecked(on);
            QColor tint = colors.accent;
            tint.setAlpha(36);
            button->setStyleSheet(on ? QStringLiteral("QAbstractButton{color:%1;background:%2;border:none;border-radius:0;"
                                                      "padding:0px;font-size:9pt;font-weight:600;}")
                                           .arg(colorName(colors.accent), colorName(tint))
                                     : QStringLiteral("QAbstractButton{color:%1;background:transparent;border:none;"
                                                      "padding:0px;font-size:9pt;}")
                                           .arg(colorName(colors.muted)));
        }
    };
    mark(inspectorTabs_, controller_->inspectorTab(), styledInspectorTab_);
    mark(consoleTabs_, controller_->consoleTab(), styledConsoleTab_);
    for (int row = 0; row < files_->count(); ++row) {
        QListWidgetItem *item = files_->item(row);
        item->setSelected(item->data(Qt::UserRole).toString() == shown_);
    }
    QWidget *old = inspectorScroll_->takeWidget();
    delete old;
    inspectorScroll_->setWidget(buildInspectorContent());
    fillToolbar();
    fillConsole();
}

} // namespace tavrin
