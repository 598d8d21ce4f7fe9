/*
 * Builds the editor's widget tree under one content widget and keeps it in step with the
 * controller. The tree is the legacy draft view, the empty state, or the actions, two message
 * strips and the one section that the stage option selects. Controller notifications and look
 * changes go through schedule(), which folds them into a single refresh() on a later turn of the
 * event loop. refresh() updates the widgets in place, or calls rebuild() when the composition, the
 * legacy choice or the look has changed, and rebuild() calls refresh() again to fill the new
 * widgets. Dialogs and menus are coroutines that suspend until the user answers.
 */
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_legacy_draft_view.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_view.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_function_dialogs.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_message_strip.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_node_edit_dialog.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_optimization_section.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_parameters_section.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_property_panel.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_research_section.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_source_section.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"
#include "app/modules/home/widgets/quant/controllers/composition_environment_binding.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/quant/ziv/results/ziv_composition_results.h"
#include "app/utils/async/detached_task.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/widgets/containers/wrap_layout.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QAbstractButton>
#include <QCoroSignal>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

namespace {


// The frame around a section, made before the section so that the section
// is built inside it: a tree made apart and then moved under the editor's
// style sheet has every widget in it restyled, which costs about as much as
// building it.
CompositionFramedBox *sectionFrame(QWidget *parent)
{
    // The layout's margin of one pixel keeps the child off the box's outermost pixels, where its
    // outline would otherwise be covered.
    auto *box = new CompositionFramedBox(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(1, 1, 1, 1);
    return box;
}

// Returns the box and not the child, so that a builder can hand the result straight to the
// caller's layout. The box must come from sectionFrame(), which gives it the layout used here.
QWidget *framed(CompositionFramedBox *box, QWidget *child)
{
    box->layout()->addWidget(child);
    return box;
}

} // namespace

// The order matters: the canvas controller and the dialogs are made from the controller, so it
// comes first, and rebuild() needs both the column and the canvas controller. The workbench scope
// is applied before the first build, so that the widgets are made under it.
QuantStrategyCompositionEditor::QuantStrategyCompositionEditor(Options options, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("composition-editor"));
    controller_ = std::make_unique<QuantCompositionEditorController>(std::move(options), *this);
    canvas_ = std::make_unique<CompositionCanvasController>(*controller_);
    dialogs_ = std::make_unique<CompositionFunctionDialogs>(*controller_, this);
    canvas_->editNode = [this](const QString &nodeId) {
        startDetached(editCompositionNode(this, *canvas_, nodeId), QStringLiteral("composition node edit"));
    };
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // Notifications are deferred rather than handled on the spot. One may be sent from the click
    // of a button inside the content, and a rebuild at that moment would delete the button while
    // its signal is still running.
    subscription_ = controller_->subscribe([this] { schedule(); });
    QuantWorkbenchScope::apply(*this);
    rebuild();
}

// The content is deleted by hand because its widgets hold references to the controllers. Those are
// members and would be gone before the QWidget base destructor deletes the children. The
// subscription is dropped before that, so no notification reaches an editor that is half taken
// down.
QuantStrategyCompositionEditor::~QuantStrategyCompositionEditor()
{
    controller_->dispose();
    subscription_ = Subscription();
    delete content_;
    content_ = nullptr;
}

void QuantStrategyCompositionEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new language or scheme builds the views again, after the event:
    // Qt's restyle may still be walking over the old ones, and while the
    // palette changes the application's theme may still be the old one.
    const QEvent::Type type = event->type();
    if (type == QEvent::LanguageChange || type == QEvent::PaletteChange || type == QEvent::StyleChange)
        schedule();
}

// Compares the language and the darkness recorded by the last rebuild() with the current ones. A
// palette change that stays dark, or stays light, is therefore not stale and leads to an update in
// place, not to a new tree.
bool QuantStrategyCompositionEditor::lookIsStale() const
{
    return built_
        && (builtLanguage_ != TranslationLocale::languageCode() || builtDark_ != FullDesktopPalette::isDark(this));
}

void QuantStrategyCompositionEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Called directly and not through schedule(), so that an editor whose look changed while it
    // was hidden is rebuilt before it is painted.
    if (lookIsStale())
        refresh();
    // rebuild() refreshes the panel's scope only when the editor is visible, so a panel that was
    // built while hidden gets it here.
    if (panel_)
        panel_->refreshScope();
}

// Five notifications in one turn give one refresh(), since the flag stays set until refresh()
// clears it. The timer has the editor as its context, so it does not fire into a deleted editor.
void QuantStrategyCompositionEditor::schedule()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void QuantStrategyCompositionEditor::rebuild()
{
    // Deleting the content deletes the whole tree, so the pointers that refresh() tests are
    // cleared right after. message_ and notice_ are not cleared: refresh() uses them only past its
    // check for the empty and legacy views, and on that path both have been made anew below.
    delete content_;
    visual_ = nullptr;
    source_ = nullptr;
    parameters_ = nullptr;
    research_ = nullptr;
    optimization_ = nullptr;
    section_ = nullptr;
    savedState_ = nullptr;
    save_ = nullptr;
    panel_ = nullptr;
    content_ = new QWidget(this);
    auto *outer = new QVBoxLayout(content_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    column_->addWidget(content_);
    // These values record what the tree is built for. They must be set before refresh() runs at
    // the end, or it would find a difference and rebuild again without end.
    builtFor_ = controller_->d();
    built_ = true;
    builtLanguage_ = TranslationLocale::languageCode();
    builtDark_ = FullDesktopPalette::isDark(this);
    const Options &options = controller_->options();
    // A Python document never shows the legacy view, even when the controller's flag is on.
    // refresh() evaluates the same condition, and the two have to stay equal, because a difference
    // makes refresh() rebuild.
    legacyShown_ = controller_->showLegacy() && !controller_->document().isPython();
    if (legacyShown_) {
        outer->addWidget(visualLegacyDraftView(controller_->document(), options.onSave,
                                               [this] { controller_->setShowLegacy(false); }, content_));
        return;
    }
    if (!builtFor_) {
        outer->addWidget(buildEmptyState(content_));
        return;
    }
    QVBoxLayout *column = outer;
    // There are three cases. A panel title puts the actions into the panel's header, and the
    // strips and the section into its body. Without a title they get a bar of their own, except
    // for compact research in the backtest configuration stage, which has no actions at all. There
    // savedState_ and save_ stay null, which is why refresh() tests them.
    if (options.panelTitle) {
        // The project actions end the panel's own header row, which keeps
        // its end free for the buttons of the frame it is docked in.
        auto *body = new QWidget(content_);
        column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        QWidget *actions = buildActions(content_, true);
        actions->setFixedHeight(31);
        panel_ = new FullDesktopPanelContent({.title = *options.panelTitle, .body = body, .trailing = actions}, content_);
        panel_->setObjectName(QStringLiteral("composition-panel"));
        actions->setObjectName(QStringLiteral("composition-panel-header"));
        outer->addWidget(panel_, 1);
        if (isVisible())
            panel_->refreshScope();
    } else if (!(options.compactResearch && options.stage == u"回测配置")) {
        // The actions keep a width of at least 560, so in a narrower editor the bar scrolls
        // sideways instead of squeezing its buttons.
        auto *scroll = new QScrollArea(content_);
        scroll->setObjectName(QStringLiteral("composition-toolbar"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedHeight(40);
        QWidget *actions = buildActions(scroll, false);
        actions->setMinimumWidth(560);
        actions->setFixedHeight(40);
        // A plain QWidget does not fill its own background, so the bar's colour is set as the
        // palette's window colour and the fill is switched on.
        actions->setAutoFillBackground(true);
        QPalette palette = actions->palette();
        palette.setColor(QPalette::Window, CompositionColors::of(this).bar);
        actions->setPalette(palette);
        scroll->setWidget(actions);
        column->addWidget(scroll);
    }
    message_ = new CompositionMessageStrip([this] { controller_->setMessage(std::nullopt); }, content_);
    message_->setObjectName(QStringLiteral("composition-message"));
    column->addWidget(message_);
    // This strip gets an empty callback, unlike the one above, whose callback clears the
    // controller's message. It cannot be dismissed by hand and goes when blocksSection() turns
    // false.
    notice_ = new CompositionMessageStrip({}, content_);
    notice_->setObjectName(QStringLiteral("composition-pending-source"));
    notice_->setText(QStringLiteral("代码有未应用修改。请到代码页应用或放弃，再继续编辑。"));
    column->addWidget(notice_);
    section_ = buildSection(content_);
    column->addWidget(section_, 1);
    // The labels, the save button and the strips were made without their current state, and
    // refresh() fills them in. It does not come back here, because everything it compares was
    // recorded above. That also holds for a hidden editor, whose look is no longer stale.
    scheduled_ = false;
    refresh();
}

// Sets savedState_ and save_ for refresh() to update, so the state label can start empty. The
// stretch after the label pushes the buttons to the right end. In a title bar the side margins are
// dropped.
QWidget *QuantStrategyCompositionEditor::buildActions(QWidget *parent, bool inTitleBar)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(inTitleBar ? 0 : 8, 0, inTitleBar ? 0 : 8, 0);
    row->setSpacing(6);
    savedState_ = compositionText(QString(), box, 11, false, true, true);
    savedState_->setObjectName(QStringLiteral("composition-saved-state"));
    row->addWidget(savedState_);
    if (inTitleBar)
        row->addSpacing(12);
    row->addStretch(1);
    // The button is left out for Python documents, since rebuild() would ignore the flag it sets.
    if (!controller_->document().isPython()) {
        QAbstractButton *legacy = compositionIconButton(QStringLiteral("查看旧版草稿"), Icon::compositionClock,
                                                        [this] { controller_->setShowLegacy(true); }, box);
        legacy->setObjectName(QStringLiteral("composition-show-legacy"));
        row->addWidget(legacy);
    }
    QAbstractButton *check = compositionButton(QStringLiteral("检查策略"), Icon::compositionChecklist,
                                               [this] { controller_->check(); }, box);
    check->setObjectName(QStringLiteral("composition-check"));
    row->addWidget(check);
    save_ = compositionButton(QStringLiteral("保存项目"), Icon::compositionSave,
                              [this] { startDetached(controller_->save(), QStringLiteral("composition save")); }, box, true);
    save_->setObjectName(QStringLiteral("composition-save"));
    row->addWidget(save_);
    return box;
}

// Shown while the controller has no composition. Both create buttons start the same coroutine,
// with true for the template and false for a blank strategy. Once d() returns a composition it
// differs from builtFor_, and the next refresh() replaces this page with the full editor.
QWidget *QuantStrategyCompositionEditor::buildEmptyState(QWidget *parent)
{
    CompositionFramedBox *box = sectionFrame(parent);
    auto *inner = new QWidget(box);
    inner->setObjectName(QStringLiteral("composition-empty"));
    auto *outer = new QVBoxLayout(inner);
    outer->addStretch(1);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    const CompositionColors colors = CompositionColors::of(parent);
    auto *glyph = new QLabel(inner);
    glyph->setPixmap(compositionGlyphIcon(Icon::compositionTree, colors.accent, 42).pixmap(42, 42));
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(compositionText(QStringLiteral("为这个项目创建策略编排"), inner, 17, true), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    QLabel *note = compositionText(QStringLiteral("旧版节点图与 Python 文件仍保留。新编排统一管理可视化、策略定义、参数和测试配置，不自动转换旧草稿。"),
                                   inner, 11, false, true);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter);
    note->setMaximumWidth(560);
    // Centred by stretches, not by an alignment: an aligned label gets the
    // height of its size hint, not of its wrapped lines, and is cut.
    auto *noteRow = new QHBoxLayout;
    noteRow->addStretch(1);
    // The factor of 100 against 1 on each side lets the note grow to its maximum of 560 before the
    // stretches take space. In a row of 800 its share would be about 784, so it stops at 560 and
    // the stretches split the other 240.
    noteRow->addWidget(note, 100);
    noteRow->addStretch(1);
    column->addLayout(noteRow);
    column->addSpacing(20);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    QAbstractButton *blank = compositionButton(QStringLiteral("空白策略"), Icon::compositionAdd, [this] {
        startDetached(controller_->create(false), QStringLiteral("composition create"));
    }, inner, true);
    blank->setObjectName(QStringLiteral("composition-create-blank"));
    QAbstractButton *example = compositionButton(QStringLiteral("均线上穿与下穿模板"), Icon::compositionTree, [this] {
        startDetached(controller_->create(true), QStringLiteral("composition create"));
    }, inner);
    example->setObjectName(QStringLiteral("composition-create-example"));
    buttons->addWidget(blank);
    buttons->addWidget(example);
    QAbstractButton *legacy = compositionButton(QStringLiteral("查看旧版草稿"), Icon::compositionClock,
                                                [this] { controller_->setShowLegacy(true); }, inner);
    legacy->setObjectName(QStringLiteral("composition-empty-show-legacy"));
    buttons->addWidget(legacy);
    buttons->addStretch(1);
    column->addLayout(buttons);
    outer->addLayout(column);
    outer->addStretch(1);
    return framed(box, inner);
}

// Picks the section by stage. The Python check comes first, so a Python document gets the source
// workspace in every stage but the backtest configuration. A stage that matches none of the names
// falls through to the visual section, the only one without a frame. At most one of the section
// pointers is set; the workspace and the results are not kept, so refresh() leaves them alone.
QWidget *QuantStrategyCompositionEditor::buildSection(QWidget *parent)
{
    const QString &stage = controller_->options().stage;
    if (controller_->document().isPython() && stage != u"回测配置") {
        CompositionFramedBox *box = sectionFrame(parent);
        // Without a quant service there is nothing to bind to.
        std::function<QCoro::Task<bool>()> bindEnvironment;
        if (controller_->options().service)
            bindEnvironment = [this] { return bindCompositionEnvironment(*controller_); };
        // The workspace gets a pointer to the controller's own document, not a copy. The pointer
        // stays good because the content is deleted before the controller, both in the destructor
        // and in rebuild(), which keeps the controller.
        auto *workspace = new QuantStrategySourceWorkspace(
            {.document = &controller_->document(),
             .save = [this] { return controller_->save(); },
             .bindEnvironment = std::move(bindEnvironment),
             .resolvePython = {},
             .folderPicker = {}},
            box);
        return framed(box, workspace);
    }
    if (stage == u"代码") {
        CompositionFramedBox *box = sectionFrame(parent);
        source_ = new CompositionSourceSection(*controller_, box);
        return framed(box, source_);
    }
    if (stage == u"指标设置") {
        CompositionFramedBox *box = sectionFrame(parent);
        parameters_ = new CompositionParametersSection(*controller_, box);
        return framed(box, parameters_);
    }
    if (stage == u"回测配置") {
        CompositionFramedBox *box = sectionFrame(parent);
        // The third argument asks for the compact form. A Python document gets it whatever the
        // option says.
        research_ = new CompositionResearchSection(
            *controller_, [this] { startDetached(showDataSources(), QStringLiteral("composition data sources")); },
            controller_->options().compactResearch || controller_->document().isPython(), box);
        return framed(box, research_);
    }
    if (stage == u"参数优化") {
        CompositionFramedBox *box = sectionFrame(parent);
        optimization_ = new CompositionOptimizationSection(*controller_, box);
        return framed(box, optimization_);
    }
    if (stage == u"回测结果") {
        CompositionFramedBox *box = sectionFrame(parent);
        // The results take the composition as it is at build time and are not refreshed later. A
        // different composition reaches them through a rebuild, since d() then no longer equals
        // builtFor_.
        return framed(box, new ZivCompositionResults({.composition = controller_->d()}, box));
    }
    CompositionVisualSection::Actions actions;
    actions.showFunctions = [this] { startDetached(showFunctions(), QStringLiteral("composition functions")); };
    actions.showSummary = [this] { startDetached(showSummary(), QStringLiteral("composition summary")); };
    actions.showDataSources = [this] { startDetached(showDataSources(), QStringLiteral("composition data sources")); };
    actions.showContextSettings = [this] {
        startDetached(showContextSettings(), QStringLiteral("composition strategy settings"));
    };
    visual_ = new CompositionVisualSection(*canvas_, actions, parent);
    return visual_;
}

void QuantStrategyCompositionEditor::refresh()
{
    // Cleared first, so that a notification sent during the update schedules another refresh
    // instead of being lost.
    scheduled_ = false;
    const bool relooked = lookIsStale();
    // A hidden editor takes the new look when it is next shown.
    if (relooked && !isVisible())
        return;
    if (relooked)
        QuantWorkbenchScope::apply(*this);
    // A rebuild costs far more than an update and throws away the state of the old widgets, so it
    // happens only when the tree no longer fits. Since rebuild() has already called refresh()
    // where that is needed, this call ends here.
    if (!built_ || relooked || controller_->d() != builtFor_
        || legacyShown_ != (controller_->showLegacy() && !controller_->document().isPython())) {
        rebuild();
        return;
    }
    // The empty page and the legacy view have no strips and no section, so the code below must not
    // run for them.
    if (!builtFor_ || legacyShown_)
        return;
    if (savedState_) {
        savedState_->setText(fullDesktopText(controller_->savedStateText()));
        savedState_->setToolTip(fullDesktopText(controller_->revisionTooltip()));
    }
    if (save_) {
        save_->setText(fullDesktopText(controller_->saving() ? QStringLiteral("保存中") : QStringLiteral("保存项目")));
        // The button is off while a save runs, so a second click cannot start another one.
        save_->setEnabled(!controller_->saving());
    }
    message_->setVisible(controller_->message().has_value());
    message_->setText(controller_->message().value_or(QString()));
    const bool blocked = controller_->blocksSection();
    notice_->setVisible(blocked);
    // While source changes are pending, the section and its children get no mouse events. It stays
    // visible and is not greyed out, as it would be if it were disabled.
    section_->setAttribute(Qt::WA_TransparentForMouseEvents, blocked);
    if (visual_)
        visual_->refresh();
    if (source_)
        source_->refresh();
    if (parameters_)
        parameters_->refresh();
    if (research_)
        research_->refresh();
    if (optimization_)
        optimization_->refresh();
}

// The question is taken by value, because the coroutine may outlive the caller's object while the
// dialog is open. A dialog closed without an answer gives an empty optional, which does not equal
// true and so counts as a refusal.
QCoro::Task<bool> QuantStrategyCompositionEditor::confirm(Question question)
{
    auto *body = compositionText(question.body, nullptr, 12, false, false, true);
    body->setWordWrap(true);
    FullDesktopDialogOptions options;
    options.cancelLabel = question.cancelLabel;
    options.confirmButtonKey = question.confirmKey;
    const std::optional<bool> answer = co_await showFullDesktopDialog<bool>(
        this, question.title, body, question.confirmLabel, [] { return true; }, options);
    co_return answer == true;
}

QCoro::Task<std::optional<QString>> QuantStrategyCompositionEditor::choose(QList<MenuItem> items, QPointF globalPosition,
                                                                           int itemHeight)
{
    const CompositionColors colors = CompositionColors::of(this);
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("composition-menu"));
    // The style's height is the item height less 8: an itemHeight of 32 gives a min-height of 24
    // pixels.
    menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;border:1px solid %3;border-radius:7px;padding:4px;}"
                                       "QMenu::item{min-height:%4px;padding:0 14px 0 8px;}"
                                       "QMenu::item:selected{background:%5;}")
                            .arg(colors.control.name(), colors.text.name(), colors.line.name(),
                                 QString::number(itemHeight - 8), colors.line.name()));
    for (const MenuItem &item : items) {
        QAction *action = menu->addAction(item.text);
        action->setObjectName(item.key);
        action->setData(item.value);
        if (item.icon == u"edit")
            action->setIcon(compositionGlyphIcon(Icon::compositionPencil, colors.text, 15));
        else if (item.icon == u"delete")
            action->setIcon(compositionGlyphIcon(Icon::compositionBin, colors.red, 15));
    }
    // Stays empty unless an action is triggered, so a menu closed by Escape or a click outside
    // returns no value. Waiting for the triggered signal itself would leave the coroutine
    // suspended in that case, whereas the menu hides in both.
    auto chosen = std::make_shared<std::optional<QString>>();
    QObject::connect(menu.get(), &QMenu::triggered, menu.get(),
                     [chosen](QAction *action) { *chosen = action->data().toString(); });
    // The choice is told after the menu hides: wait one more turn for it.
    auto *turn = new QTimer(menu.get());
    turn->setSingleShot(true);
    turn->setInterval(0);
    QObject::connect(menu.get(), &QMenu::aboutToHide, turn, qOverload<>(&QTimer::start));
    menu->popup(globalPosition.toPoint());
    co_await qCoro(turn, &QTimer::timeout);
    // The coroutine resumes from the timeout of a timer that is a child of the menu. Deleting the
    // menu here would destroy the timer in the middle of its own signal, so ownership is released
    // and the deletion is left to the event loop.
    menu.release()->deleteLater();
    co_return *chosen;
}

QCoro::Task<void> QuantStrategyCompositionEditor::showFunctions()
{
    co_await dialogs_->showFunctions();
}

QCoro::Task<void> QuantStrategyCompositionEditor::showSummary()
{
    if (!controller_->d())
        co_return;
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("composition-summary-body"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setMaximumHeight(520);
    auto *body = new QWidget(scroll);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The entries are read once, while the dialog is being made. Unlike the data source and
    // settings dialogs, this body has no subscription to the controller.
    const QList<QuantCompositionEditorController::SummaryEntry> entries = controller_->summaryEntries();
    for (const auto &entry : entries) {
        column->addSpacing(18);
        column->addWidget(compositionText(entry.heading, body, 12, true, false, true));
        column->addSpacing(9);
        QLabel *text = compositionText(entry.text, body, 12, false, false, true);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(text);
    }
    if (entries.isEmpty())
        column->addWidget(compositionText(QStringLiteral("尚未添加交易规则"), body, 11, false, true));
    column->addSpacing(12);
    auto *box = new CompositionMessageStrip({}, body);
    box->setText(controller_->diagnosticsBoxText());
    column->addWidget(box);
    column->addStretch(1);
    scroll->setWidget(body);
    // The area is as tall as its content up to 520. A body of 300 gives a minimum of 300, while
    // one of 900 gives 520 and scrolls.
    scroll->setMinimumHeight(std::min(520, body->sizeHint().height()));
    FullDesktopDialogOptions options;
    options.subtitle = QStringLiteral("根据当前节点与连线生成；修改条件后同步更新");
    options.cancelLabel = std::nullopt;
    options.maxWidth = 840;
    co_await showFullDesktopDialog<bool>(this, QStringLiteral("策略规则摘要"), scroll, QStringLiteral("关闭"),
                                         [] { return true; }, options);
}

namespace {

// A dialog body of property rows that follows the editor's notifications.
CompositionPropertyPanel *followingBody(QuantCompositionEditorController &controller, CompositionCanvasController &canvas,
                                        CompositionPropertyPanel::Source source, int height)
{
    // The body has no parent yet; it goes to the dialog that shows it. The subscription's callback
    // holds a bare pointer to the body, so the subscription is tied to the body's destroyed signal
    // and ends with it. The refresh() at the end makes the first rows, since the subscription
    // reports only later changes.
    auto *body = new CompositionPropertyPanel(canvas, {}, nullptr, std::move(source));
    body->setMinimumHeight(height);
    body->setMaximumHeight(height);
    auto subscription = std::make_shared<Subscription>(controller.subscribe([body] { body->refresh(); }));
    QObject::connect(body, &QObject::destroyed, [subscription]() mutable { *subscription = Subscription(); });
    body->refresh();
    return body;
}

} // namespace

QCoro::Task<void> QuantStrategyCompositionEditor::showDataSources()
{
    if (!controller_->d())
        co_return;
    // The rows close the dialog they are shown in.
    auto shown = std::make_shared<QPointer<CompositionPropertyPanel>>();
    // Walks up from the body to the nearest QDialog and rejects it. The guarded pointer turns null
    // when the body is deleted, and the loop then does nothing.
    const auto close = [shown] {
        // The dialog is a child of the window, not a window of its own.
        for (QWidget *up = *shown; up; up = up->parentWidget()) {
            if (auto *dialog = qobject_cast<QDialog *>(up)) {
                dialog->reject();
                return;
            }
        }
    };
    // The close function must exist before the body whose rows use it, so it holds a shared
    // pointer that is filled only after the body is made. The rows must call it later, on a user's
    // action, and not while they are being built.
    CompositionPropertyPanel *body = followingBody(
        *controller_, *canvas_, [close](CompositionPropertyForm &form) { return form.dataSourceRows(close); }, 360);
    *shown = body;
    body->setObjectName(QStringLiteral("composition-data-sources"));
    FullDesktopDialogOptions options;
    options.subtitle = QStringLiteral("主产品决定决策时钟，其他数据按该时点向后查找最近已收盘值。");
    options.cancelLabel = std::nullopt;
    options.maxWidth = 760;
    co_await showFullDesktopDialog<bool>(this, QStringLiteral("数据源管理"), body, QStringLiteral("关闭"),
                                         [] { return true; }, options);
}

QCoro::Task<void> QuantStrategyCompositionEditor::showContextSettings()
{
    if (!controller_->d())
        co_return;
    CompositionPropertyPanel *body = followingBody(
        *controller_, *canvas_, [](CompositionPropertyForm &form) { return form.contextSettingsRows(); }, 0);
    body->setObjectName(QStringLiteral("composition-context-settings"));
    // The height can be measured here because followingBody() has already filled the rows; the 0
    // passed to it is only a placeholder. A hint of 320 lets the body range from 320 to 460, and a
    // hint of 700 fixes it at 460.
    body->setMinimumHeight(std::min(460, body->sizeHint().height()));
    body->setMaximumHeight(460);
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    options.maxWidth = 600;
    co_await showFullDesktopDialog<bool>(this, QStringLiteral("策略设置"), body, QStringLiteral("关闭"),
                                         [] { return true; }, options);
}

} // namespace tavrin
