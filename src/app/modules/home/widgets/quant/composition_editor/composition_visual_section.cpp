/*
 * Builds the visual editor: a library panel, a middle column and a property panel inside one
 * scroll area. The column shows either the node canvas or the condition rules, between button bars
 * above and status and diagnostics below. Buttons act through the canvas controller, its editor or
 * the supplied actions, and refresh() reads the resulting state back into the widgets. Work that
 * needs a visible widget, such as the first fit and refreshing the rules, is skipped while hidden
 * and caught up when the widget is shown. Bar labels give way to icons when the column is too
 * narrow.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_view.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_library_panel.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_property_panel.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_condition_builder.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_auto_layout.h"
#include "app/utils/async/detached_task.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

// Makes a coloured strip of fixed height and returns it; its layout comes back through the row
// reference, for the caller to fill.
QWidget *bar(QWidget *parent, QHBoxLayout *&row)
{
    auto *box = new QWidget(parent);
    box->setFixedHeight(40);
    // A child widget does not paint its palette's Window colour by default, so without this the
    // bar colour set below would not show.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, CompositionColors::of(parent).bar);
    box->setPalette(palette);
    row = new QHBoxLayout(box);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    return box;
}

} // namespace

CompositionVisualSection::CompositionVisualSection(CompositionCanvasController &canvas, Actions actions, QWidget *parent)
    : QWidget(parent), canvas_(canvas), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("composition-visual"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    outer->addWidget(scroll_);
    auto *content = new QWidget(scroll_);
    // The content grows with the viewport but not below this size; in a smaller window the scroll
    // area scrolls instead of squeezing the panels.
    content->setMinimumSize(minimumWidth, minimumHeight);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    library_ = new CompositionLibraryPanel(canvas_.editor(), actions_.showFunctions, content);
    row->addWidget(library_);

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    QHBoxLayout *sectionRow = nullptr;
    sectionBar_ = bar(content, sectionRow);
    sectionBar_->setObjectName(QStringLiteral("composition-section-bar"));
    column->addWidget(sectionBar_);
    QAbstractButton *canvasButton = compositionButton(QStringLiteral("节点画布"), Icon::compositionTree,
                                                      [this] { showRules(false); }, content, true);
    canvasButton->setObjectName(QStringLiteral("composition-show-canvas"));
    sectionRow->addWidget(canvasButton);
    canvasButton_ = canvasButton;
    rulesButton_ = compositionButton(QStringLiteral("条件规则"), Icon::compositionChecklist, [this] { showRules(true); }, content);
    rulesButton_->setObjectName(QStringLiteral("composition-show-rules"));
    sectionRow->addWidget(rulesButton_);
    sectionRow->addStretch(1);
    QAbstractButton *sources = compositionIconButton(QStringLiteral("数据源管理"), Icon::compositionTree, actions_.showDataSources, content);
    sources->setObjectName(QStringLiteral("composition-data-sources-button"));
    sectionRow->addWidget(sources);
    QAbstractButton *settings = compositionButton(QStringLiteral("策略设置"), Icon::compositionSliders, actions_.showContextSettings, content);
    settings->setObjectName(QStringLiteral("composition-context-settings-button"));
    sectionRow->addWidget(settings);
    QAbstractButton *summary = compositionIconButton(QStringLiteral("规则摘要"), Icon::compositionSubject, actions_.showSummary, content);
    summary->setObjectName(QStringLiteral("composition-summary"));
    sectionRow->addWidget(summary);

    QHBoxLayout *editRow = nullptr;
    editBar_ = bar(content, editRow);
    editBar_->setObjectName(QStringLiteral("composition-edit-bar"));
    column->addWidget(editBar_);
    undo_ = compositionIconButton(QStringLiteral("撤销"), Icon::compositionUndo, [this] { canvas_.editor().undo(); }, content);
    undo_->setObjectName(QStringLiteral("composition-undo"));
    redo_ = compositionIconButton(QStringLiteral("重做"), Icon::compositionRedo, [this] { canvas_.editor().redo(); }, content);
    redo_->setObjectName(QStringLiteral("composition-redo"));
    // The selected id is copied before act() runs, so the edit works on the node that was selected
    // at the click. The selection is read through d() unchecked: refresh() enables the button by
    // canDuplicate().
    duplicate_ = compositionIconButton(QStringLiteral("复制节点"), Icon::compositionCopy, [this] {
        const QString id = canvas_.d()->selected();
        canvas_.editor().act([this, id] { CompositionNodeEditing::duplicate(*canvas_.d(), CompositionNodeId(id)); });
    }, content);
    duplicate_->setObjectName(QStringLiteral("composition-duplicate"));
    remove_ = compositionIconButton(QStringLiteral("删除节点"), Icon::compositionBin, [this] {
        startDetached(canvas_.removeNode(), QStringLiteral("composition node removal"));
    }, content);
    remove_->setObjectName(QStringLiteral("composition-remove"));
    // The size is taken at the click, not when the button is made. A viewport of 1200 by 800 asks
    // for a fit into 710 by 690.
    QAbstractButton *fit = compositionButton(QStringLiteral("适应画布"), Icon::compositionFit, [this] {
        const QSize size = available();
        canvas_.fit(size.width() - 490, size.height() - 110);
    }, content);
    fit->setObjectName(QStringLiteral("composition-fit"));
    QAbstractButton *arrange = compositionButton(
        QStringLiteral("自动布局"), Icon::compositionArrange,
        [this] {
            // Nodes are placed first, so that the fit works from their new positions. The height
            // allowed is 80 less than for the plain fit: a viewport 800 high gives 610 here.
            CompositionAutoLayout::autoLayout(*canvas_.d());
            const QSize size = available();
            canvas_.fit(size.width() - 490, size.height() - 190);
        },
        content);
    arrange->setObjectName(QStringLiteral("composition-auto-layout"));
    for (QAbstractButton *button : {undo_, redo_, duplicate_, remove_, fit, arrange})
        editRow->addWidget(button);
    // Only buttons with a written label are collected, for fitBars() to switch between icon and
    // text. The icon buttons have no label to drop.
    for (QAbstractButton *button : {canvasButton, rulesButton_, settings, fit, arrange}) {
        if (auto *tool = qobject_cast<QToolButton *>(button))
            labelled_ << tool;
    }
    editRow->addStretch(1);
    counts_ = compositionText(QString(), content, 11, false, true, true);
    counts_->setObjectName(QStringLiteral("composition-counts"));
    editRow->addWidget(counts_);

    canvasView_ = new CompositionCanvasView(canvas_, content);
    column->addWidget(canvasView_, 1);
    // The callback is looked up when a node is to be edited, so it may be set on the controller
    // after this section is built.
    rules_ = new QuantStrategyConditionBuilder(canvas_.editor(), [this](const QString &nodeId) {
        if (canvas_.editNode)
            canvas_.editNode(nodeId);
    }, content);
    rules_->hide();
    // It joins the column when first shown, in the canvas's place: until
    // then it is readied at idle at the size of that place, outside every
    // layout, without laying out the section.
    canvasColumn_ = column;
    rules_->prepareWhileHidden([this] { return canvasView_->size(); });

    QHBoxLayout *statusRow = nullptr;
    QWidget *statusBar = bar(content, statusRow);
    statusBar->setObjectName(QStringLiteral("composition-status-bar"));
    column->addWidget(statusBar);
    status_ = compositionText(QString(), content, 11, false, true, true);
    status_->setObjectName(QStringLiteral("composition-status"));
    // The text's own width is ignored, so a long status cannot widen the column or push the
    // buttons beside it out.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Two lines fit the bar: a narrow column wraps the text, never cuts it.
    status_->setWordWrap(true);
    statusRow->addWidget(status_, 1);
    // The click took the focus to the button; it goes back to the canvas, where the rerouting
    // continues.
    reroute_ = compositionIconButton(QStringLiteral("重新连线"), Icon::compositionPencil, [this] {
        canvas_.reroute();
        canvasView_->setFocus();
    }, content);
    reroute_->setObjectName(QStringLiteral("composition-reroute"));
    unlink_ = compositionIconButton(QStringLiteral("移除连线"), Icon::compositionUnlink, [this] { canvas_.removeSelectedWire(); }, content);
    unlink_->setObjectName(QStringLiteral("composition-unlink"));
    cancel_ = compositionButton(QStringLiteral("取消连线"), Icon::compositionClose, [this] { canvas_.cancelConnection(); }, content);
    cancel_->setObjectName(QStringLiteral("composition-cancel-connection"));
    statusRow->addWidget(reroute_);
    statusRow->addWidget(unlink_);
    statusRow->addWidget(cancel_);

    diagnostics_ = new QWidget(content);
    diagnostics_->setObjectName(QStringLiteral("composition-diagnostics"));
    diagnostics_->setFixedHeight(80);
    auto *diagnosticsScroll = new QScrollArea(diagnostics_);
    diagnosticsScroll->setFrameShape(QFrame::NoFrame);
    diagnosticsScroll->setWidgetResizable(true);
    // Edits change how many lines there are.
    keepScrollBarRoom(diagnosticsScroll);
    auto *lines = new QWidget(diagnosticsScroll);
    diagnosticLines_ = new QVBoxLayout(lines);
    diagnosticLines_->setContentsMargins(8, 8, 8, 8);
    diagnosticLines_->setSpacing(3);
    diagnosticsScroll->setWidget(lines);
    auto *diagnosticsBox = new QVBoxLayout(diagnostics_);
    diagnosticsBox->setContentsMargins(0, 0, 0, 0);
    diagnosticsBox->addWidget(diagnosticsScroll);
    column->addWidget(diagnostics_);
    row->addLayout(column, 1);
    properties_ = new CompositionPropertyPanel(canvas_, {actions_.showDataSources, actions_.showFunctions}, content);
    row->addWidget(properties_);
    scroll_->setWidget(content);
    // This runs last because it touches widgets from every part built above.
    refresh();
}

// The visible size, which can be smaller than the content's minimum; callers that need the laid
// out size clamp it themselves.
QSize CompositionVisualSection::available() const
{
    return scroll_->viewport()->size();
}

// Swaps canvas and rules in the same place, so exactly one of them is set visible, and marks the
// button of the one shown.
void CompositionVisualSection::showRules(bool on)
{
    // indexOf() is negative until the rules have joined the column, so they are inserted only
    // once, right after the canvas: with two bars above it the canvas is item 2 and the rules
    // become item 3.
    if (on && canvasColumn_->indexOf(rules_) < 0)
        canvasColumn_->insertWidget(canvasColumn_->indexOf(canvasView_) + 1, rules_, 1);
    canvasView_->setVisible(!on);
    rules_->setVisible(on);
    restyleCompositionButton(canvasButton_, !on);
    restyleCompositionButton(rulesButton_, on);
    // refresh() passes the rules over while they are hidden, so they catch up with the edits made
    // meanwhile here.
    if (on)
        rules_->refresh();
}

// Rebuilds the list of lines but keeps the label of each line whose text is still there. With A
// and B shown and A, A, C wanted, the first A keeps its label, the second A and C get new ones,
// and B's label is dropped.
void CompositionVisualSection::showDiagnostics(const QStringList &lines)
{
    // This deletes the layout's items, the closing stretch included, but not the labels, which
    // belong to their parent widget and are placed again below.
    while (QLayoutItem *item = diagnosticLines_->takeAt(0))
        delete item;
    const CompositionColors colors = CompositionColors::of(this);
    const bool passed = lines.isEmpty();
    const QStringList shown = passed ? QStringList{fullDesktopText(QStringLiteral("编辑结构检查通过 · 尚未执行"))} : lines;
    QList<DiagnosticLine> kept;
    for (const QString &line : shown) {
        const auto same = std::find_if(diagnosticLabels_.begin(), diagnosticLabels_.end(),
                                       [&line](const DiagnosticLine &old) { return old.text == line; });
        QLabel *label = nullptr;
        if (same != diagnosticLabels_.end()) {
            label = same->label;
            // A matched label leaves the old list, so a repeated line cannot claim it twice, and
            // what remains after the loop is what is no longer shown.
            diagnosticLabels_.erase(same);
        } else {
            label = compositionText(line, diagnostics_, 11, false, false, true);
            label->setWordWrap(true);
        }
        // The colour is set on kept labels too, since the palette may have changed since they were
        // made.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, passed ? colors.success : colors.warning);
        label->setPalette(palette);
        diagnosticLines_->addWidget(label);
        kept.append(DiagnosticLine{line, label});
    }
    for (const DiagnosticLine &gone : std::as_const(diagnosticLabels_)) {
        // Deletion waits for the event loop; until then a label outside the layout would stay
        // painted over the new lines.
        gone.label->hide();
        gone.label->deleteLater();
    }
    diagnosticLabels_ = std::move(kept);
    diagnosticLines_->addStretch(1);
}

void CompositionVisualSection::refresh()
{
    // With no composition the widgets keep what they last showed.
    StrategyComposition *composition = canvas_.d();
    if (!composition)
        return;
    library_->refresh();
    properties_->refresh();
    if (rules_->isVisible())
        rules_->refresh();
    undo_->setEnabled(composition->canUndo());
    redo_->setEnabled(composition->canRedo());
    duplicate_->setEnabled(canvas_.canDuplicate());
    remove_->setEnabled(canvas_.canRemove());
    counts_->setText(QString::number(composition->nodes().size()) + fullDesktopText(QStringLiteral(" 节点 · "))
                     + QString::number(composition->wires().size()) + fullDesktopText(QStringLiteral(" 连线")));
    const bool pending = canvas_.pending();
    status_->setText(canvas_.statusText());
    // The wire buttons and the cancel button never show together: while a connection is pending, a
    // selected wire is not offered for changes.
    const bool wireShown = !pending && canvas_.selectedWire();
    reroute_->setVisible(wireShown);
    unlink_->setVisible(wireShown);
    cancel_->setVisible(pending);

    const QStringList lines = canvas_.editor().diagnosticLines();
    // The flag matters for the first refresh: an empty list equals the initial empty one, and
    // without it the line saying that the check passed would not appear.
    if (lines != shownDiagnostics_ || !diagnosticsShown_) {
        diagnosticsShown_ = true;
        shownDiagnostics_ = lines;
        showDiagnostics(lines);
    }
    fitOnce();
}

// Fits the canvas a single time, once there are nodes and the section is visible. Both refresh()
// and showEvent() call it, as either condition may be met last.
void CompositionVisualSection::fitOnce()
{
    if (canvas_.fittedOnce() || !canvas_.d() || canvas_.d()->nodes().isEmpty() || !isVisible())
        return;
    // Marked before the fit has run, so that another refresh in between does not queue a second
    // one.
    canvas_.markFitted();
    // The fit waits for the event loop, so that the size is read after the current show or refresh
    // is done. With this section as the timer's context, the call is dropped if the section is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        const QSize size = available();
        canvas_.fit(std::max(size.width(), minimumWidth) - 490, std::max(size.height(), minimumHeight) - 160);
    });
}

void CompositionVisualSection::showEvent(QShowEvent *event)
{
    // A refresh made before the section was visible skipped the first fit, so it is tried again
    // here.
    QWidget::showEvent(event);
    fitBars();
    fitOnce();
}

void CompositionVisualSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitBars();
}

// Chooses between labelled and icon-only buttons for the width of the column. A content width of
// 1200 leaves 716 for the bars, so labels stay if the wider bar needs 716 or less.
void CompositionVisualSection::fitBars()
{
    // The canvas column's share of the space given, as the row lays it out.
    const int room = std::max(available().width(), minimumWidth) - 184 - 290 - 10;
    // The needed width is measured only while the labels show. In compact form the bars ask for
    // less, and measuring then would bring the labels back too early and make the bars flip
    // between the two forms.
    if (!compactBars_)
        fullBars_ = std::max(sectionBar_->sizeHint().width(), editBar_->sizeHint().width());
    const bool compact = room < fullBars_;
    // Most resizes do not cross the limit, and the buttons are then left untouched.
    if (compact == compactBars_)
        return;
    compactBars_ = compact;
    // Too narrow for the labels: the buttons keep their icons and say
    // what they do in a tool tip, so nothing is cut or pushed out.
    for (QToolButton *button : std::as_const(labelled_)) {
        button->setToolButtonStyle(compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        button->setToolTip(compact ? button->text() : QString());
    }
}

} // namespace tavrin
