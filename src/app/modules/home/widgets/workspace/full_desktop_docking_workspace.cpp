/*
 * Turns the workspace state into widgets and sends user actions back to that state. A state change
 * is compared by layout signature: the same signature only moves existing widgets, while a
 * different one rebuilds the frames. Panel contents are built once, kept by panel id and moved
 * between a hidden parking widget and the current frames. Frame callbacks edit the state or the
 * drag session, whose notifications bring the change back here. Measured frame rectangles are
 * written to the state for it and the drag session to use.
 */
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/view_models/workspace/dock_drag_session.h"
#include "app/modules/home/view_models/workspace/dock_tree_edits.h"
#include "app/modules/home/view_models/workspace/workspace_menu_items.h"
#include "app/modules/home/widgets/workspace/dock_drop_preview.h"
#include "app/modules/home/widgets/workspace/dock_empty_card.h"
#include "app/modules/home/widgets/workspace/dock_menu_button.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/modules/home/widgets/workspace/dock_split_view.h"
#include "app/modules/home/widgets/workspace/dock_tab.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_title_bar_scope.h"
#include "app/modules/home/widgets/workspace/panel_build_context.h"
#include "app/modules/home/widgets/workspace/preset_name_dialog.h"
#include "app/modules/home/widgets/workspace/workspace_menu.h"
#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

const QString kEmptyHint = QStringLiteral("工作区为空，选择“添加窗口”恢复面板");

// Saves the current layout under the name the user gives, unless the view
// is gone by then.
QCoro::Task<void> saveNamedPreset(QPointer<FullDesktopDockingWorkspace> view)
{
    // The dialog can stay open for long, so the guarded pointer is tested again after the wait. A
    // dialog that gives no name saves nothing.
    QCoro::Task<std::optional<QString>> asking = PresetNameDialog::ask(view.data());
    const std::optional<QString> name = co_await std::move(asking);
    if (view && name)
        view->state().savePreset(*name);
}

// Appends a compact text of the tree, depth first. A split s1 of panel a and a tab group t1 with b
// active gives S(s1:axis:P(a),T(t1:b,c:b)), with the axis name in place of axis. A null node adds
// nothing.
void describe(const DockNodePtr &node, QString &out)
{
    if (!node)
        return;
    if (const PanelDockNode *panel = node->asPanel()) {
        out += QStringLiteral("P(") + panel->panelId() + QLatin1Char(')');
    } else if (const TabDockNode *tabs = node->asTabs()) {
        out += QStringLiteral("T(") + tabs->id() + QLatin1Char(':') + tabs->panelIds().join(QLatin1Char(',')) +
               QLatin1Char(':') + tabs->activePanelId() + QLatin1Char(')');
    } else if (const SplitDockNode *split = node->asSplit()) {
        // The ratio is left out on purpose of the comparison: moving a splitter keeps the text the
        // same, so the widgets are laid out again but not replaced.
        out += QStringLiteral("S(") + split->id() + QLatin1Char(':') + dockAxisName(split->axis()) + QLatin1Char(':');
        describe(split->first(), out);
        out += QLatin1Char(',');
        describe(split->second(), out);
        out += QLatin1Char(')');
    }
}

// A column: the content header on top of the rest of the layout.
QWidget *headerColumn(QWidget *header, QWidget *body)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    // The stretch gives the body the height the header leaves over.
    layout->addWidget(body, 1);
    // The header comes from the hidden parking widget and was reparented by the layout, so it is
    // shown explicitly.
    header->show();
    body->show();
    return column;
}

// Fills its area with its one child.
class FillBox : public QWidget {
public:
    // Adopts the child, if there is one, before the box itself is shown.
    explicit FillBox(QWidget *child = nullptr) : child_(child)
    {
        if (child_)
            child_->setParent(this);
    }

protected:
    // There is no layout here, so this is what keeps the child as large as the box.
    void resizeEvent(QResizeEvent *) override
    {
        if (child_)
            child_->setGeometry(rect());
    }

private:
    QWidget *child_;
};

} // namespace

// Draws one version of the tree: a widget per node, frames around panels
// and tab groups, the contents moved into them.
class FullDesktopDockingWorkspace::Builder {
public:
    // Holds references for the length of one rebuild. The callbacks made below capture the view
    // and not the builder, because they run long after it is gone.
    explicit Builder(FullDesktopDockingWorkspace &view) : view_(view), state_(*view.state_) {}

    // Builds the widget for a subtree, calling itself through split for the two sides. A header is
    // dealt with first, even for a null tree, since it may belong above just a part of the
    // subtree. A null tree without a header gives a blank widget, so callers have something to
    // place.
    QWidget *node(const DockNodePtr &node, QWidget *header)
    {
        if (header)
            return withHeader(node, header);
        if (!node)
            return new QWidget;
        if (const PanelDockNode *panel = node->asPanel())
            return panelFrame(panel->panelId(), false);
        if (const TabDockNode *tabs = node->asTabs())
            return tabGroup(*tabs);
        // A node that is neither a panel nor a tab group is taken to be a split, so the result is
        // used without a check. A new node kind needs its own branch above.
        return split(*node->asSplit(), nullptr, nullptr);
    }

    // Makes the frame for one panel, docked or floating. The instance and the descriptor may both
    // be missing: the title is then looked up with an empty content type, and the flags that
    // depend on the descriptor stay false.
    DockPanelFrame *panelFrame(const QString &panelId, bool floating)
    {
        const PanelInstanceState *instance = state_.workspaceState().panels().find(panelId);
        const PanelContentDescriptor *descriptor = state_.descriptorOf(panelId);
        DockFrameSpec spec;
        spec.title = view_.panelTitleFor(panelId, instance ? instance->contentTypeId() : QString());
        spec.content = view_.businessPanel(panelId);
        spec.floating = floating;
        spec.dockable = floating;
        spec.embeddedTitleBars = view_.options_.embeddedTitleBars;
        spec.hasTitleBar = descriptor && descriptor->ownsTitleBar;
        // A floating frame does not turn compact, even when its content type shares a width.
        spec.compactable = !floating && descriptor && descriptor->sharedWidth;
        auto *frame = new DockPanelFrame(spec, actions(panelId, floating, true), nullptr);
        frame->setObjectName(QStringLiteral("dock-frame-") + panelId);
        // Registers the frame under its panel id, which is how frameOf and recordPanelRects find
        // it.
        view_.frames_.append({frame, QStringList{panelId}});
        return frame;
    }

private:
    // Callbacks for a frame's buttons and title. They hold the id by value and the view as a plain
    // pointer, which works because the view deletes its frames in its destructor before the state
    // goes. A tab group passes single as false and the id of its active panel.
    DockFrameActions actions(const QString &panelId, bool floating, bool single)
    {
        FullDesktopDockingWorkspace *view = &view_;
        DockFrameActions actions;
        actions.onClose = [view, panelId] { view->state_->closePanel(panelId); };
        actions.onToggleFloating = [view, panelId] { view->state_->toggleFloating(panelId); };
        actions.title = gesture(panelId, floating, std::nullopt);
        actions.title.onDoubleTap = [view, panelId] { view->state_->toggleMaximize(panelId); };
        actions.title.onShowMenu = [view, panelId, floating](const QPoint &global) {
            view->showWindowMenu(panelId, floating, global);
        };
        // The resize callback is set for a floating frame of one panel and left empty otherwise.
        if (floating && single) {
            actions.onResize = [view, panelId](const QPointF &delta) { view->state_->resizeFloating(panelId, delta); };
        }
        return actions;
    }

    // The drag part shared by frame titles and tabs: start, updates and then either end or cancel,
    // all passed to the one drag session. The group is set when the panel is dragged out of a tab
    // strip.
    DockGestureActions gesture(const QString &panelId, bool floating, const std::optional<QString> &group)
    {
        FullDesktopDockingWorkspace *view = &view_;
        DockGestureActions gesture;
        gesture.onDragStart = [view, panelId, floating, group] {
            // The rectangles are measured again before the session begins, so that it starts from
            // the frames as they are now.
            view->recordPanelRects();
            view->drag_->begin(panelId, floating, group);
        };
        // Gestures report screen positions, while the session and the recorded rectangles use this
        // view's coordinates.
        gesture.onDragUpdate = [view](const QPoint &global) { view->drag_->update(view->toLocal(global)); };
        gesture.onDragEnd = [view](const QPoint &global) { view->drag_->end(view->toLocal(global)); };
        gesture.onDragCancel = [view] { view->drag_->clear(); };
        return gesture;
    }

    // Builds a tab group as one frame: the strip of tabs is its header and a stack of the panels'
    // contents is its body.
    QWidget *tabGroup(const TabDockNode &tabs)
    {
        FullDesktopDockingWorkspace *view = &view_;
        const QString active = tabs.activePanelId();
        const QString groupId = tabs.id();

        auto *strip = new QScrollArea;
        strip->setFrameShape(QFrame::NoFrame);
        strip->setWidgetResizable(true);
        // With both scroll bars off, a strip too narrow for its tabs does not lose height to a
        // bar.
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(0);

        auto *body = new QWidget;
        auto *stack = new QStackedLayout(body);
        for (const QString &id : tabs.panelIds()) {
            DockGestureActions tabGesture = gesture(id, false, groupId);
            // A tap changes the state and not the stack below. The active panel is part of the
            // layout signature, so the change comes back as a rebuild with the new tab selected.
            tabGesture.onTap = [view, groupId, id](const QPoint &) { view->state_->selectTab(groupId, id); };
            tabGesture.onDoubleTap = [view, id] { view->state_->toggleMaximize(id); };
            tabGesture.onShowMenu = [view, id](const QPoint &global) { view->showWindowMenu(id, false, global); };
            const PanelInstanceState *instance = state_.workspaceState().panels().find(id);
            auto *tab = new DockTab(view_.panelTitleFor(id, instance ? instance->contentTypeId() : QString()),
                                    id == active, std::move(tabGesture), [view, id] { view->state_->closePanel(id); });
            tab->setObjectName(QStringLiteral("dock-tab-") + id);
            rowLayout->addWidget(tab);
            QWidget *content = view_.businessPanel(id);
            // The contents of inactive tabs are placed in the stack too, so they belong to the
            // group's frame although they are not visible.
            stack->addWidget(content);
            // The stack starts on the first widget added, so the active one has to be chosen
            // explicitly.
            if (id == active)
                stack->setCurrentWidget(content);
        }
        rowLayout->addStretch(1);
        strip->setWidget(row);
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Window, FullDesktopPalette::panel(&view_));
        strip->setPalette(palette);
        // QScrollArea::setWidget turns this fill on, so it is switched off after that call and the
        // strip's panel colour shows through.
        row->setAutoFillBackground(false);

        const PanelInstanceState *instance = state_.workspaceState().panels().find(active);
        DockFrameSpec spec;
        spec.title = view_.panelTitleFor(active, instance ? instance->contentTypeId() : QString());
        spec.content = body;
        spec.header = strip;
        // The frame takes its title, name and actions from the active panel, so its buttons act on
        // the tab being shown.
        auto *frame = new DockPanelFrame(spec, actions(active, false, false), nullptr);
        frame->setObjectName(QStringLiteral("dock-frame-") + active);
        // Registered under the ids of the whole group: frameOf finds this frame for an inactive
        // tab as well.
        view_.frames_.append({frame, tabs.panelIds()});
        return frame;
    }

    // Builds both sides first and then the view that holds them. At most one of the headers is set
    // when withHeader calls this; a plain split passes none.
    QWidget *split(const SplitDockNode &split, QWidget *firstHeader, QWidget *secondHeader)
    {
        FullDesktopDockingWorkspace *view = &view_;
        const QString id = split.id();
        QWidget *first = node(split.first(), firstHeader);
        QWidget *second = node(split.second(), secondHeader);
        // Looks the split up by id at each layout instead of keeping the node, because a new ratio
        // arrives without a rebuild. A split that is no longer in the visible tree gives default
        // extents.
        auto extents = [view, id](double extent) {
            // With hidden panels the visible tree is made anew on each call:
            // it must outlive the split found in it.
            const DockNodePtr tree = view->state_->visibleTree();
            const SplitDockNode *current = DockTreeEdits::findSplit(tree, id);
            return current ? DockSplitSizing::layout(*current, extent, view->state_->metricsLookup()) : SplitExtents();
        };
        // The drag needs the view's extent: the view is known once it exists.
        auto self = std::make_shared<QPointer<DockSplitView>>();
        // Shares a guarded pointer that is filled in after the view is made; while it is null, a
        // movement is ignored. The extent lets the state relate a movement in pixels to the size
        // of the split.
        auto onDrag = [view, id, self](const QPointF &delta) {
            if (*self)
                view->state_->dragSplitter(id, delta, (*self)->mainExtent());
        };
        auto *splitView = new DockSplitView(id, split.axis(), first, second, std::move(extents), std::move(onDrag));
        *self = splitView;
        return splitView;
    }

    // True when the subtree has panels and they are all listed as side panels. With a listed, a
    // tree of a alone passes and a tree of a and b does not; an empty tree counts as false.
    bool onlySidePanels(const DockNodePtr &node) const
    {
        const QStringList ids = DockLayoutEngine::panelIds(node);
        if (ids.isEmpty())
            return false;
        for (const QString &id : ids) {
            if (!view_.options_.sidePanelIds.contains(id))
                return false;
        }
        return true;
    }

    // Puts the header over the part of the tree that is not side panels. With a as the side panel
    // and a horizontal split of a and a second split of b and c, a keeps its full height and the
    // header spans b and c.
    QWidget *withHeader(const DockNodePtr &tree, QWidget *header)
    {
        // With nothing but side panels there is no place for the header, so it stays hidden in the
        // parking widget.
        if (tree && onlySidePanels(tree))
            return node(tree, nullptr);
        const SplitDockNode *split = tree ? tree->asSplit() : nullptr;
        // A vertical split is not divided for the header: it goes above the whole subtree, as it
        // does over a single panel, a tab group or an empty tree.
        if (split && split->axis() == DockAxis::horizontal) {
            const bool firstSide = onlySidePanels(split->first());
            const bool secondSide = onlySidePanels(split->second());
            // When one side is side panels and the other is not, the header goes down into the
            // other, where node calls this method again and may narrow the place further. When
            // neither side qualifies, the column below is used.
            if (firstSide != secondSide)
                return this->split(*split, firstSide ? nullptr : header, firstSide ? header : nullptr);
        }
        return headerColumn(header, node(tree, nullptr));
    }

    FullDesktopDockingWorkspace &view_;
    FullDesktopDockingWorkspaceState &state_;
};

// The drag session works on the state, so the state is made before it. The card, the hint and the
// preview exist before the subscriptions, because the handlers use them, and the first rebuild
// comes last.
FullDesktopDockingWorkspace::FullDesktopDockingWorkspace(FullDesktopDockingWorkspaceOptions options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)),
      state_(std::make_unique<FullDesktopDockingWorkspaceState>(options_.workspace)),
      drag_(std::make_unique<DockDragSession>(*state_)), park_(new QWidget(this)),
      emptyCard_(new DockEmptyCard([this] { state_->restoreDefault(); }, this)), emptyHint_(new QLabel(this)),
      preview_(new DockDropPreview(this))
{
    setObjectName(QStringLiteral("dock-workspace-") + options_.workspace.definition.id());
    // Contents without a frame wait in this hidden child, which also owns them until a frame takes
    // them.
    park_->hide();
    // From here on the header belongs to this view's widget tree, and rebuild brings it back here
    // before retiring the old frames.
    if (options_.contentHeader)
        options_.contentHeader->setParent(park_);
    emptyHint_->setTextFormat(Qt::PlainText);
    emptyHint_->setAlignment(Qt::AlignCenter);
    // The hint spans the whole width, so clicks on it have to reach what lies beneath.
    emptyHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont hintFont = emptyHint_->font();
    hintFont.setPixelSize(12);
    emptyHint_->setFont(hintFont);
    subscriptions_.push_back(state_->changes().subscribe([this] { onStateChanged(); }));
    subscriptions_.push_back(drag_->previewChanges().subscribe([this] { showPreview(); }));
    rebuild();
}

FullDesktopDockingWorkspace::~FullDesktopDockingWorkspace()
{
    // Ends the subscriptions first, so that a notification during the teardown cannot start a
    // rebuild on a half-destroyed view.
    subscriptions_.clear();
    state_->dispose();
    // The frames' actions reach the state and the drag: they go first.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

QString FullDesktopDockingWorkspace::storageKey() const
{
    return FullDesktopDockingWorkspaceState::storageKey(options_.workspace.definition.id());
}

QStringList FullDesktopDockingWorkspace::panelIds() const { return options_.workspace.definition.panelInstanceIds(); }

QString FullDesktopDockingWorkspace::panelTitle(const QString &instanceId) const
{
    return state_->panelTitle(instanceId);
}

QString FullDesktopDockingWorkspace::panelTitleFor(const QString &instanceId, const QString &contentTypeId) const
{
    return state_->panelTitleFor(instanceId, contentTypeId);
}

void FullDesktopDockingWorkspace::updateOptions(ContentRegistry registry, QStringList hiddenPanelIds)
{
    // The copies are taken before the arguments are moved into the state on the last line.
    options_.workspace.registry = registry;
    options_.workspace.hiddenPanelIds = hiddenPanelIds;
    state_->update(std::move(registry), std::move(hiddenPanelIds));
}

// Returns the panel's content, building it on first use. Later rebuilds get the same widget, so a
// view keeps what it shows when its panel is docked, floated or closed and restored. If the widget
// was destroyed, its entry reads as null and the next call builds a new one.
QWidget *FullDesktopDockingWorkspace::businessPanel(const QString &panelId)
{
    if (QWidget *existing = contents_.value(panelId))
        return existing;
    QWidget *content = nullptr;
    const PanelInstanceState *instance = state_->workspaceState().panels().find(panelId);
    const PanelContentDescriptor *descriptor = state_->descriptorOf(panelId);
    if (descriptor && descriptor->builder && instance) {
        // The context lives on the stack and ends with this block, so a builder can use it during
        // the call but not keep a pointer to it.
        PanelBuildContext context(*this, panelId);
        QObject *built = descriptor->builder(context, *instance);
        content = qobject_cast<QWidget *>(built);
        // A builder returns a QObject. One that is not a widget cannot be placed, so it is deleted
        // and a blank widget takes its role.
        if (!content)
            delete built;
    }
    if (!content)
        content = new QWidget;
    content->setObjectName(QStringLiteral("dock-content-") + panelId);
    // Parked until the caller puts it into a frame or a stack.
    content->setParent(park_);
    contents_.insert(panelId, content);
    return content;
}

QWidget *FullDesktopDockingWorkspace::panelContent(const QString &panelId) const { return contents_.value(panelId); }

DockPanelFrame *FullDesktopDockingWorkspace::frameOf(const QString &panelId) const
{
    for (const auto &[frame, ids] : frames_) {
        // The pointer is tested because a frame can be destroyed while its entry is still listed.
        // A panel without a frame, such as a closed one, gives null.
        if (frame && ids.contains(panelId))
            return frame;
    }
    return nullptr;
}

// Names what decides which widgets exist: the visible tree and the floating windows in their
// order, as in P(a)|F(b) or P(a)|F(b:max). Floating rectangles are left out, so moving a window
// does not rebuild it.
QString FullDesktopDockingWorkspace::layoutSignature() const
{
    QString signature;
    describe(state_->visibleTree(), signature);
    for (const FloatingDockWindow &window : state_->floating()) {
        signature += QStringLiteral("|F(") + window.panelId + (window.maximized ? QStringLiteral(":max)")
                                                                                 : QStringLiteral(")"));
    }
    return signature;
}

void FullDesktopDockingWorkspace::onStateChanged()
{
    // Dragging a splitter or a floating window sends many changes with the same signature. Moving
    // the existing widgets is cheaper, and it keeps the widget under the pointer alive, which a
    // rebuild would replace in the middle of the drag.
    if (layoutSignature() == signature_)
        refreshGeometry();
    else
        rebuild();
}

// Replaces the frames in a fixed order: park the contents, retire the old widgets, build the tree
// and the floating frames, then store the signature and measure. Parking has to come first, since
// the retired frames delete whatever is still inside them.
void FullDesktopDockingWorkspace::rebuild()
{
    // The contents and the header outlive the frames: move them aside first.
    for (const QPointer<QWidget> &content : std::as_const(contents_)) {
        if (content)
            content->setParent(park_);
    }
    if (options_.contentHeader)
        options_.contentHeader->setParent(park_);
    const auto retire = [](QWidget *widget) {
        if (!widget)
            return;
        // Hidden at once but deleted later, because a rebuild can start from a click on a button
        // inside one of these frames, and that button's handler is still running.
        widget->hide();
        widget->deleteLater();
    };
    retire(treeRoot_);
    for (const QPointer<QWidget> &frame : std::as_const(floatingFrames_))
        retire(frame);
    floatingFrames_.clear();
    // Cleared before the builder runs, as it appends the new frames to this list.
    frames_.clear();

    Builder builder(*this);
    const DockNodePtr tree = state_->visibleTree();
    treeRoot_ = new FillBox(builder.node(tree, options_.contentHeader));
    treeRoot_->setParent(this);
    // Sized before it is shown, so the first layout already has the real extent.
    treeRoot_->setGeometry(rect());
    treeRoot_->show();

    bool anyFloatingShown = false;
    const QList<FloatingDockWindow> windows = state_->floating();
    for (const FloatingDockWindow &window : windows) {
        // The window of a hidden panel stays in the state and gets no frame.
        if (state_->hiddenPanelIds().contains(window.panelId))
            continue;
        anyFloatingShown = true;
        DockPanelFrame *frame = builder.panelFrame(window.panelId, true);
        // A newly parented widget lies above its earlier siblings, so the floating frames cover
        // the docked tree, and a later window in the list covers an earlier one.
        frame->setParent(this);
        frame->setGeometry(state_->floatingRect(window).toRect());
        frame->show();
        floatingFrames_.append(frame);
    }
    // Told after the contents have moved, so that one asking for its title bar scope finds the new
    // frame around it.
    for (const QPointer<QWidget> &content : std::as_const(contents_)) {
        if (content)
            FullDesktopPanelTitleBarScope::notifyChanged(content);
    }
    emptyCard_->setVisible(!tree && !anyFloatingShown);
    // The card appears when nothing is visible, the hint when there is no floating window at all.
    // With an empty tree and one floating window whose panel is hidden, the card shows without the
    // hint.
    emptyHint_->setVisible(!tree && windows.isEmpty());
    emptyHint_->setText(fullDesktopText(kEmptyHint));
    // Stored for the comparison in onStateChanged; a layout change that skipped this would be
    // taken for a new one at the next notification.
    signature_ = layoutSignature();
    // The new frames were placed on top, so the card, the hint and the preview have to be raised
    // again.
    layoutOverlays();
    recordPanelRects();
}

// Applies new ratios and floating rectangles to the widgets that exist, without making or deleting
// frames. It relies on the signature being unchanged.
void FullDesktopDockingWorkspace::refreshGeometry()
{
    for (DockSplitView *split : findChildren<DockSplitView *>())
        split->relayout();
    const QList<FloatingDockWindow> windows = state_->floating();
    for (const QPointer<QWidget> &frame : std::as_const(floatingFrames_)) {
        if (!frame)
            continue;
        for (const FloatingDockWindow &window : windows) {
            // Finds a frame's window by the object name given in panelFrame, so the two prefixes
            // have to stay the same.
            if (frame->objectName() == QStringLiteral("dock-frame-") + window.panelId)
                frame->setGeometry(state_->floatingRect(window).toRect());
        }
    }
    recordPanelRects();
}

void FullDesktopDockingWorkspace::layoutOverlays()
{
    if (treeRoot_)
        treeRoot_->setGeometry(rect());
    // The card is sized to its content before its size is used for centring. In a view of 800 x
    // 600 px, a card of 300 x 120 goes to (250, 240) and the hint to y 240 + 120 + 12 = 372.
    emptyCard_->adjustSize();
    const QSize card = emptyCard_->size();
    const QPoint cardAt((width() - card.width()) / 2, (height() - card.height()) / 2);
    emptyCard_->move(cardAt);
    QPalette palette = emptyHint_->palette();
    QColor hint = FullDesktopPalette::muted(this);
    hint.setAlphaF(0.8);
    palette.setColor(QPalette::WindowText, hint);
    emptyHint_->setPalette(palette);
    emptyHint_->setGeometry(0, cardAt.y() + card.height() + 12, width(), 20);
    // The last one raised lies on top, so the drop preview covers the card and the hint.
    emptyCard_->raise();
    emptyHint_->raise();
    preview_->raise();
}

void FullDesktopDockingWorkspace::recordPanelRects()
{
    // Until the view is laid out on screen its size means nothing.
    if (!isVisible())
        return;
    state_->setWorkspaceSize(QSizeF(size()));
    for (const auto &[frame, ids] : std::as_const(frames_)) {
        // A frame that is gone, has no area or is hidden within this view leaves the panel's
        // earlier rectangle as it was.
        if (!frame || frame->size().isEmpty() || !frame->isVisibleTo(this))
            continue;
        // Frames can sit several split views deep, so their origin is mapped to this view and not
        // read from their own position.
        const QRectF rect(QPointF(frame->mapTo(this, QPoint(0, 0))), QSizeF(frame->size()));
        // The panels of a tab group share the rectangle of the group's frame.
        for (const QString &id : ids)
            state_->panelRects().set(id, rect);
    }
}

// Follows the drag session: no preview hides the overlay, and a present one gives its label and
// place. The rectangle needs no mapping, since the session is fed positions in this view's
// coordinates.
void FullDesktopDockingWorkspace::showPreview()
{
    const auto &preview = drag_->preview();
    if (!preview) {
        preview_->hide();
        return;
    }
    preview_->setLabel(dropZoneLabel(preview->zone));
    preview_->setGeometry(preview->rect.toRect());
    preview_->show();
    preview_->raise();
}

QPointF FullDesktopDockingWorkspace::toLocal(const QPoint &global) const { return QPointF(mapFromGlobal(global)); }

void FullDesktopDockingWorkspace::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A hidden view can be resized to provisional sizes, so the state is not told of them;
    // showEvent reports the size once the view appears.
    if (isVisible())
        state_->setWorkspaceSize(QSizeF(size()));
    // Resizes the tree's root first, so that the split views and frames have their new sizes when
    // refreshGeometry lays them out and measures them.
    layoutOverlays();
    refreshGeometry();
}

void FullDesktopDockingWorkspace::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The rebuild in the constructor ran before the view was visible and recorded no rectangles,
    // so the first real size and rectangles are set from here.
    state_->setWorkspaceSize(QSizeF(size()));
    refreshGeometry();
}

void FullDesktopDockingWorkspace::changeEvent(QEvent *event)
{
    // Titles are handed to frames and tabs when they are built and are not part of the signature,
    // so a new language rebuilds directly.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    // The hint's colour is stored in its palette, which layoutOverlays fills again; the canvas is
    // read from the palette at each paint.
    if (event->type() == QEvent::StyleChange)
        layoutOverlays();
    QWidget::changeEvent(event);
}

void FullDesktopDockingWorkspace::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FullDesktopPalette::canvas(this));
}

QMenu *FullDesktopDockingWorkspace::showLayoutMenu(const QPoint &global)
{
    // The choice arrives after this call has returned, so it goes through a guarded pointer and is
    // dropped if the view is gone. The other two menus do the same.
    QPointer<FullDesktopDockingWorkspace> self(this);
    return popupWorkspaceMenu(this, WorkspaceMenuItems::layout(*state_), global, {34, 184, 260},
                              [self](const QString &value) {
                                  if (self)
                                      WorkspaceMenuItems::chooseLayout(*self->state_, value,
                                                                       [self] { self->askPresetName(); });
                              });
}

QMenu *FullDesktopDockingWorkspace::showAddWindowMenu(const QPoint &global)
{
    QPointer<FullDesktopDockingWorkspace> self(this);
    return popupWorkspaceMenu(this, WorkspaceMenuItems::addWindow(*state_), global, {48, 0, 0},
                              [self](const QString &panelId) {
                                  if (self)
                                      self->state_->restorePanel(panelId);
                              });
}

QMenu *FullDesktopDockingWorkspace::showWindowMenu(const QString &panelId, bool floating, const QPoint &global)
{
    // The id is copied into the callback, because the caller's string may belong to a frame that a
    // rebuild replaces while the menu is open.
    QPointer<FullDesktopDockingWorkspace> self(this);
    return popupWorkspaceMenu(this, WorkspaceMenuItems::window(floating), global, {34, 0, 0},
                              [self, panelId](const QString &value) {
                                  if (self)
                                      WorkspaceMenuItems::chooseWindow(*self->state_, panelId, value);
                              });
}

void FullDesktopDockingWorkspace::askPresetName()
{
    // The dialog is awaited in a detached task, so this returns at once. The task holds a guarded
    // pointer and does not keep the view alive.
    startDetached(saveNamedPreset(this), QStringLiteral("the layout preset's name"));
}

// Makes a new row of buttons on each call, owned by the given parent and not by this view. Either
// can be destroyed first, which is why the buttons reach the view through a guarded pointer.
QWidget *FullDesktopDockingWorkspace::buildToolbar(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *layoutButton = new DockMenuButton(Icon::dockLayout, QStringLiteral("布局"), QStringLiteral("布局预设"),
                                            false, row);
    auto *addButton =
        new DockMenuButton(Icon::dockPlus, QStringLiteral("添加窗口"), QStringLiteral("添加窗口"), true, row);
    layoutButton->setObjectName(QStringLiteral("dock-toolbar-layout"));
    addButton->setObjectName(QStringLiteral("dock-toolbar-add-window"));
    layout->addWidget(layoutButton);
    layout->addWidget(addButton);
    QPointer<FullDesktopDockingWorkspace> self(this);
    // With the row as context, the connection ends when the row goes. The menu opens at the
    // button's lower left corner: a button 28 px high at (100, 40) on screen opens it at (100,
    // 68).
    connect(layoutButton, &QAbstractButton::clicked, row, [self, layoutButton] {
        if (self)
            self->showLayoutMenu(layoutButton->mapToGlobal(QPoint(0, layoutButton->height())));
    });
    connect(addButton, &QAbstractButton::clicked, row, [self, addButton] {
        if (self)
            self->showAddWindowMenu(addButton->mapToGlobal(QPoint(0, addButton->height())));
    });
    return row;
}

} // namespace tavrin
