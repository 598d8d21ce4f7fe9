#include "app/modules/home/widgets/quant/code_editor/quant_strategy_code_editor.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/bars/sideways_tab_strip.h"
#include "app/modules/home/widgets/quant/code_editor/code_editor_name_dialog.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/source_workspace/controllers/source_text_search.h"
#include "app/modules/home/widgets/quant/source_workspace/source_code_view.h"
#include "app/modules/home/widgets/quant/source_workspace/source_editor_style.h"
#include "app/modules/home/widgets/quant/source_workspace/source_find_panel.h"
#include "app/modules/home/workbench/strategy/generation/python_strategy_generator.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/editor_shortcuts/scintilla_shortcut_dispatcher.h"
#include "app/widgets/toast/snack_bar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace tavrin {

namespace {

constexpr int maximumTabWidth = 190;
constexpr std::chrono::milliseconds takenNoticeDuration{4000};

// The code view keeps the name of a Python file for its highlighting.
const QString pythonPath = QStringLiteral("strategy.py");

QString hex(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

QuantStrategyCodeEditor::QuantStrategyCodeEditor(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options))
{
    setObjectName(QStringLiteral("quant-code-editor"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTabs());
    toolbar_ = buildToolbar();
    column->addWidget(toolbar_);
    findPanel_ = new SourceFindPanel({.findNext = [this] { findNext(); },
                                      .close = [this] { findPanel_->hide(); },
                                      .replaceAll = [this] { replaceAll(); },
                                      .edited = {}},
                                     this);
    findPanel_->hide();
    column->addWidget(findPanel_);
    editor_ = new SourceCodeView(this);
    editor_->setObjectName(QStringLiteral("code-editor-view"));
    // The inner margin beside the text.
    editor_->SendScintilla(QsciScintillaBase::SCI_SETMARGINLEFT, 0UL, 8L);
    editor_->SendScintilla(QsciScintillaBase::SCI_SETMARGINRIGHT, 0UL, 14L);
    column->addWidget(editor_, 1);
    column->addWidget(buildStatus());
    connect(editor_, &QsciScintilla::textChanged, this, [this] { edited(); });
    shortcuts_ = std::make_unique<DesktopEditorShortcutBuilder>(DesktopShortcutSettings::instance());
    new ScintillaShortcutDispatcher(*editor_, *shortcuts_, *this);
    subscription_ = state_.changes().subscribe([this] { schedule(); });
    rebuild();
}

QuantStrategyCodeEditor *QuantStrategyCodeEditor::following(const ListenerList<> &changes,
                                                             std::function<StrategyDefinition()> definition)
{
    auto *editor = new QuantStrategyCodeEditor({.definition = definition(), .folder = StrategyCodeFolder::defaultPath()});
    editor->follow_ = changes.subscribe([editor, definition = std::move(definition)] { editor->setDefinition(definition()); });
    return editor;
}

QuantStrategyCodeEditor::~QuantStrategyCodeEditor()
{
    alive_.end();
    // A document is released through the view that made it, so the
    // documents go while the view still exists; nothing is saved.
    disconnect(editor_, nullptr, this, nullptr);
    editor_->setDocument(QsciDocument());
    documents_.clear();
    delete editor_;
    editor_ = nullptr;
}

QsciScintilla &QuantStrategyCodeEditor::editor() const noexcept
{
    return *editor_;
}

void QuantStrategyCodeEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (setUp_)
        return;
    setUp_ = true;
    startDetached(restore(), QStringLiteral("the code editor's restore"));
    showGenerated(true);
}

void QuantStrategyCodeEditor::setDefinition(const StrategyDefinition &definition)
{
    if (options_.definition && options_.definition->encode() == definition.encode())
        return;
    options_.definition = definition;
    if (setUp_)
        showGenerated(false);
}

void QuantStrategyCodeEditor::showGenerated(bool activate)
{
    // After the frame, and only while the editor is shown.
    generated_ = Clock::current().atNextFrame([this, activate] {
        if (!isVisible() || !options_.definition || options_.definition->validate())
            return;
        const StrategyDefinition &definition = *options_.definition;
        state_.showGeneratedStrategy(definition.strategyId, definition.name, PythonStrategyGenerator::generate(definition),
                                     activate);
    });
}

QCoro::Task<void> QuantStrategyCodeEditor::restore()
{
    // Saves wait until the files on disk are read.
    std::shared_ptr<SerialTurns> turns = fileTurns_;
    const AliveToken::Watch alive = alive_.watch();
    SerialTurns::Awaiter acquiring = turns->acquire();
    SerialTurns::Turn turn = co_await acquiring;
    if (alive.expired())
        co_return;
    restoring_ = true;
    const StrategyCodeFolder folder(options_.folder);
    QStringList names;
    for (const auto &document : state_.documents())
        if (!document.isGenerated)
            names.append(document.name);
    for (const QString &name : names) {
        std::optional<QString> text;
        try {
            QCoro::Task<std::optional<QString>> reading = folder.read(name);
            text = co_await std::move(reading);
        } catch (const std::exception &) {
            // A file that cannot be read ends the restore quietly, keeping
            // what was loaded.
            break;
        }
        if (alive.expired())
            co_return;
        // By name: a document opened, closed or generated meanwhile does not
        // shift a file onto another one.
        if (text)
            state_.restored(name, *text);
    }
    restoring_ = false;
    schedule();
}

QCoro::Task<void> QuantStrategyCodeEditor::saveActive()
{
    state_.setSaving(true);
    const QString name = state_.active().name;
    const QString text = state_.active().text;
    std::shared_ptr<SerialTurns> turns = fileTurns_;
    const AliveToken::Watch alive = alive_.watch();
    const StrategyCodeFolder folder(options_.folder);
    {
        // One file operation at a time: a save after the restore, and the
        // saves of a document in the order they were asked.
        SerialTurns::Awaiter acquiring = turns->acquire();
        SerialTurns::Turn turn = co_await acquiring;
        try {
            QCoro::Task<void> writing = folder.write(name, text);
            co_await std::move(writing);
            if (!alive.expired())
                state_.saved(name, text);
        } catch (const std::exception &error) {
            if (!alive.expired())
                notice(fullDesktopText(QStringLiteral("保存失败：")) + exceptionText(error));
        }
    }
    if (!alive.expired())
        state_.setSaving(false);
}

QCoro::Task<void> QuantStrategyCodeEditor::createFile()
{
    const AliveToken::Watch alive = alive_.watch();
    QCoro::Task<std::optional<QString>> asking =
        askCodeEditorName(this, {.title = QStringLiteral("新建 Python 文件"),
                                 .label = {},
                                 .initialText = QStringLiteral("new_strategy.py"),
                                 .hint = QStringLiteral("filename.py"),
                                 .confirm = QStringLiteral("创建")});
    const std::optional<QString> answer = co_await std::move(asking);
    if (alive.expired() || !answer || !isVisible())
        co_return;
    if (state_.create(*answer) == QuantStrategyCodeEditorState::NameOutcome::taken)
        notice(fullDesktopText(QStringLiteral("文件名已存在")));
}

QCoro::Task<void> QuantStrategyCodeEditor::convertGenerated()
{
    if (!state_.active().isGenerated)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    const int id = state_.active().id;
    QCoro::Task<std::optional<QString>> asking =
        askCodeEditorName(this, {.title = QStringLiteral("复制为可编辑 Python 文件"),
                                 .label = QStringLiteral("Python 文件名"),
                                 .initialText = state_.proposedCopyName(),
                                 .hint = {},
                                 .confirm = QStringLiteral("复制并打开")});
    const std::optional<QString> answer = co_await std::move(asking);
    // The generated document must still be the active one.
    if (alive.expired() || !answer || !isVisible() || state_.active().id != id)
        co_return;
    const auto outcome = state_.convert(*answer);
    if (outcome == QuantStrategyCodeEditorState::NameOutcome::taken) {
        notice(fullDesktopText(QStringLiteral("文件名已存在，请使用其他名称。")));
        co_return;
    }
    if (outcome == QuantStrategyCodeEditorState::NameOutcome::done) {
        rebuild();
        QCoro::Task<void> saving = saveActive();
        co_await std::move(saving);
    }
}

void QuantStrategyCodeEditor::closeDocument(int index)
{
    state_.close(index);
}

bool QuantStrategyCodeEditor::runEditorCommand(const QString &commandId)
{
    if (commandId == u"editor.save") {
        startDetached(saveActive(), QStringLiteral("the code editor's save"));
        return true;
    }
    if (commandId == u"editor.find" || commandId == u"editor.replace") {
        // A selection within one line is what the user looks for.
        int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
        editor_->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
        if (editor_->hasSelectedText() && fromLine == toLine)
            findPanel_->showTexts(editor_->selectedText(), findPanel_->replaceField().text());
        findPanel_->show();
        findPanel_->findField().setFocus();
        findPanel_->findField().selectAll();
        return true;
    }
    return false;
}

void QuantStrategyCodeEditor::notice(const QString &text)
{
    SnackBar::show(window(), text, takenNoticeDuration);
}

void QuantStrategyCodeEditor::schedule()
{
    if (frame_.isActive())
        return;
    frame_ = Clock::current().atNextFrame([this] { rebuild(); });
}

void QuantStrategyCodeEditor::edited()
{
    if (loading_ || shownId_ < 0)
        return;
    const QString text = editor_->documentText();
    held_.insert(shownId_, text);
    const int index = state_.activeIndex();
    if (state_.active().id == shownId_)
        state_.setText(index, text);
}

void QuantStrategyCodeEditor::syncDocuments()
{
    loading_ = true;
    QSet<int> open;
    for (const auto &document : state_.documents()) {
        open.insert(document.id);
        auto found = documents_.find(document.id);
        if (found == documents_.end())
            found = documents_.insert(document.id, std::make_shared<QsciDocument>());
        // A text the state took from elsewhere (a file read, a generated
        // refresh) goes into the document as one step of its own.
        if (held_.value(document.id) != document.text || !held_.contains(document.id)) {
            editor_->setDocument(**found);
            editor_->setText(document.text);
            editor_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
            held_.insert(document.id, document.text);
            shownId_ = -1;
        }
    }
    for (auto it = documents_.begin(); it != documents_.end();) {
        if (open.contains(it.key())) {
            ++it;
            continue;
        }
        if (shownId_ == it.key()) {
            editor_->setDocument(QsciDocument());
            shownId_ = -1;
        }
        held_.remove(it.key());
        it = documents_.erase(it);
    }
    const auto &active = state_.active();
    if (shownId_ != active.id) {
        editor_->setDocument(*documents_.value(active.id));
        shownId_ = active.id;
        findPanel_->hide();
        // The highlighting is the document's own.
        styledSize_ = 0;
    }
    // Styling is the costly part of a rebuild: only when the document, the
    // size or the scheme changed.
    if (styledSize_ != state_.fontSize()) {
        styleSourceEditor(*editor_, pythonPath, state_.fontSize());
        styledSize_ = state_.fontSize();
    }
    editor_->setReadOnly(active.isGenerated);
    loading_ = false;
}

void QuantStrategyCodeEditor::rebuild()
{
    frame_.cancel();
    if (std::exchange(toolbarStale_, false)) {
        QWidget *old = toolbar_;
        toolbar_ = buildToolbar();
        auto *column = static_cast<QVBoxLayout *>(layout());
        column->insertWidget(column->indexOf(old), toolbar_);
        toolbar_->show();
        // Out of the tree at once (a lookup by name finds the new one); it
        // goes after this turn, as a press on it may be running.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    syncDocuments();
    fillTabs();
    const auto &active = state_.active();
    const CompositionColors colors = CompositionColors::of(this);
    generatedNote_->setVisible(active.isGenerated);
    fontSize_->setText(QString::number(state_.fontSize()));
    save_->setVisible(!active.isGenerated);
    save_->setToolTip(fullDesktopText(state_.saving() ? QStringLiteral("保存中") : QStringLiteral("保存 (⌘/Ctrl+S)")));
    save_->setIcon(compositionGlyphIcon(state_.saving() ? Icon::compositionClock : Icon::compositionSave, colors.text, 15));
    savedState_->setText(fullDesktopText(active.dirty() ? QStringLiteral("未保存") : QStringLiteral("已保存")));
    savedState_->setStyleSheet(QStringLiteral("color:%1;").arg(hex(active.dirty() ? colors.warning : colors.muted)));
    lineCount_->setText(QString::number(editor_->lines()) + fullDesktopText(QStringLiteral(" 行")));
}

void QuantStrategyCodeEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        styledSize_ = 0;
        toolbarStale_ = true;
        schedule();
    }
}

QWidget *QuantStrategyCodeEditor::buildTabs()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("code-editor-tabs"));
    strip->setFixedHeight(31);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(0);
    tabStrip_ = new SidewaysTabStrip(strip);
    tabs_ = new QWidget(tabStrip_);
    tabRow_ = new QHBoxLayout(tabs_);
    tabRow_->setContentsMargins(0, 0, 0, 0);
    tabRow_->setSpacing(0);
    tabRow_->addStretch(1);
    tabStrip_->setTabs(tabs_);
    row->addWidget(tabStrip_, 1);
    QAbstractButton *add = compositionIconButton(QStringLiteral("新建 Python 文件"), Icon::compositionAdd, [this] {
        startDetached(createFile(), QStringLiteral("a new Python file"));
    }, strip);
    add->setObjectName(QStringLiteral("code-editor-new"));
    row->addWidget(add);
    return strip;
}

void QuantStrategyCodeEditor::fillTabs()
{
    // A handful of tabs: made again on each rebuild.
    while (tabRow_->count() > 1) {
        QLayoutItem *item = tabRow_->takeAt(0);
        delete item->widget();
        delete item;
    }
    const CompositionColors colors = CompositionColors::of(this);
    const auto &documents = state_.documents();
    for (int index = 0; index < documents.size(); ++index) {
        const auto &document = documents.at(index);
        const bool active = index == state_.activeIndex();
        auto *tab = new QWidget(tabs_);
        tab->setObjectName(QStringLiteral("code-editor-tab-") + document.name);
        tab->setMaximumWidth(maximumTabWidth);
        tab->setFixedHeight(29);
        // Tabs keep their width: a row wider than the strip scrolls.
        tab->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *stack = new QVBoxLayout(tab);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(6, 0, 4, 0);
        row->setSpacing(2);
        stack->addLayout(row, 1);
        // The active tab's underline in the accent.
        auto *underline = new QWidget(tab);
        underline->setFixedHeight(2);
        underline->setAttribute(Qt::WA_StyledBackground);
        underline->setStyleSheet(QStringLiteral("background:%1;").arg(hex(active ? colors.accent : QColor(Qt::transparent))));
        stack->addWidget(underline);
        auto *open = new QToolButton(tab);
        open->setObjectName(QStringLiteral("code-editor-open-") + document.name);
        open->setAutoRaise(true);
        open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        open->setIcon(compositionGlyphIcon(Icon::compositionFunction, active ? colors.accent : colors.muted, 14));
        // The name is the user's file name, never translated.
        const QString label = (document.dirty() ? QStringLiteral("● ") : QString()) + document.name;
        open->setText(open->fontMetrics().elidedText(label, Qt::ElideRight, maximumTabWidth - 56));
        open->setToolTip(document.name);
        open->setFont(compositionFont(11, active));
        open->setFixedHeight(24);
        open->setStyleSheet(QStringLiteral("QToolButton{border:none;padding:0 2px;background:transparent;}"));
        connect(open, &QToolButton::clicked, this, [this, index] { state_.activate(index); });
        row->addWidget(open, 1);
        if (documents.size() > 1) {
            QAbstractButton *close = compositionIconButton(QStringLiteral("关闭"), Icon::compositionClose,
                                                           [this, index] { closeDocument(index); }, tab);
            close->setObjectName(QStringLiteral("code-editor-close-") + document.name);
            close->setFixedSize(20, 20);
            row->addWidget(close);
        }
        tabRow_->insertWidget(index, tab);
        // Shown now, so that the row is measured with it at once.
        tab->show();
    }
    tabStrip_->showTab(state_.activeIndex());
}

QWidget *QuantStrategyCodeEditor::buildToolbar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("code-editor-toolbar"));
    bar->setFixedHeight(32);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(4);
    QAbstractButton *find = compositionIconButton(QStringLiteral("查找 / 替换"), Icon::compositionFunnel,
                                                  [this] { runEditorCommand(QStringLiteral("editor.find")); }, bar);
    find->setObjectName(QStringLiteral("code-editor-find"));
    row->addWidget(find);
    generatedNote_ = new QWidget(bar);
    auto *note = new QHBoxLayout(generatedNote_);
    note->setContentsMargins(0, 0, 0, 0);
    note->setSpacing(4);
    auto *mark = new QLabel(generatedNote_);
    mark->setPixmap(compositionGlyphIcon(Icon::compositionInfo, CompositionColors::of(this).accent, 14).pixmap(14, 14));
    note->addWidget(mark);
    // In a narrow panel the note gives way, cut with an ellipsis; the copy
    // button beside it keeps its whole label.
    auto *readOnly = new ElidedTextLabel(1, generatedNote_);
    readOnly->setTextFont(compositionFont(11, true));
    readOnly->setTextColor(CompositionColors::of(this).accent);
    readOnly->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    readOnly->setText(fullDesktopText(QStringLiteral("视觉生成 · 只读")));
    note->addWidget(readOnly, 1, Qt::AlignVCenter);
    QAbstractButton *copy = compositionButton(QStringLiteral("复制为可编辑 Python 文件"), Icon::compositionCopy, [this] {
        startDetached(convertGenerated(), QStringLiteral("a generated file's copy"));
    }, generatedNote_);
    copy->setObjectName(QStringLiteral("code-editor-convert"));
    copy->setSizePolicy(QSizePolicy::Fixed, copy->sizePolicy().verticalPolicy());
    note->addWidget(copy);
    row->addWidget(generatedNote_);
    row->addStretch(1);
    row->addWidget(compositionText(QStringLiteral("字号"), bar, 11, false, true));
    QAbstractButton *smaller =
        compositionIconButton(QStringLiteral("缩小字号"), Icon::compositionRemove, [this] { state_.zoom(-1); }, bar);
    smaller->setObjectName(QStringLiteral("code-editor-font-smaller"));
    row->addWidget(smaller);
    fontSize_ = compositionText(QString(), bar, 11, false, false, true);
    fontSize_->setObjectName(QStringLiteral("code-editor-font-size"));
    row->addWidget(fontSize_);
    QAbstractButton *larger =
        compositionIconButton(QStringLiteral("放大字号"), Icon::compositionAdd, [this] { state_.zoom(1); }, bar);
    larger->setObjectName(QStringLiteral("code-editor-font-larger"));
    row->addWidget(larger);
    save_ = compositionIconButton(QStringLiteral("保存 (⌘/Ctrl+S)"), Icon::compositionSave, [this] {
        startDetached(saveActive(), QStringLiteral("the code editor's save"));
    }, bar);
    save_->setObjectName(QStringLiteral("code-editor-save"));
    row->addWidget(save_);
    return bar;
}

QWidget *QuantStrategyCodeEditor::buildStatus()
{
    auto *status = new QWidget(this);
    status->setObjectName(QStringLiteral("code-editor-status"));
    status->setFixedHeight(21);
    auto *row = new QHBoxLayout(status);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(12);
    savedState_ = compositionText(QString(), status, 10, false, false, true);
    savedState_->setObjectName(QStringLiteral("code-editor-saved"));
    lineCount_ = compositionText(QString(), status, 10, false, true, true);
    lineCount_->setObjectName(QStringLiteral("code-editor-lines"));
    row->addWidget(savedState_);
    row->addWidget(lineCount_);
    row->addStretch(1);
    row->addWidget(compositionText(QStringLiteral("Python  ·  UTF-8  ·  LF"), status, 10, false, true, true));
    return status;
}

void QuantStrategyCodeEditor::findNext()
{
    const QString query = findPanel_->findField().text();
    if (query.isEmpty())
        return;
    int line = 0;
    int index = 0;
    editor_->getCursorPosition(&line, &index);
    const auto match = SourceTextSearch::findNext(editor_->documentText(), query, {line, index});
    if (!match)
        return;
    editor_->setSelection(match->start.line, match->start.column, match->end.line, match->end.column);
    editor_->setFocus();
}

void QuantStrategyCodeEditor::replaceAll()
{
    const QString query = findPanel_->findField().text();
    if (query.isEmpty() || editor_->isReadOnly())
        return;
    const QString text = editor_->documentText();
    const QString replaced = SourceTextSearch::replaceAll(text, query, findPanel_->replaceField().text());
    if (replaced == text)
        return;
    // One undoable step of the document's own history.
    editor_->beginUndoAction();
    editor_->selectAll();
    editor_->replaceSelectedText(replaced);
    editor_->endUndoAction();
}

} // namespace tavrin
