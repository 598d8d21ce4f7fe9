/*
 * A row of canvas controls in a strip that scrolls sideways when it is too narrow. Controls that
 * work at any time get their action once, at construction; those that depend on the selection or
 * the undo history get theirs in refresh(), which the owner must call after each change. Adding,
 * layout and fitting go through callbacks from the owner, the rest straight to the controller or
 * its draft.
 */
#include "app/modules/home/widgets/quant/visual_strategy/visual_canvas_toolbar.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_canvas_geometry.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

// Keeps a reference to the controller, which must outlive the toolbar. The callbacks in `actions`
// are called without a check, so all three must be set.
VisualCanvasToolbar::VisualCanvasToolbar(VisualStrategyEditorController &editor, Actions actions, QWidget *parent)
    : QWidget(parent), editor_(editor), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("visual-canvas-toolbar"));
    setFixedHeight(38);
    const VisualEditorColors colors = visualColors(parent);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QScrollArea *scroll = visualScrollArea(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    add_ = new VisualChipButton(QStringLiteral("添加节点"), Icon::plus, bar, true);
    add_->setObjectName(QStringLiteral("visual-add-button"));
    add_->setToolTip(fullDesktopText(QStringLiteral("添加节点")));
    add_->setAction([this] { openAddMenu(); });
    row->addWidget(add_);
    select_ = new VisualIconButton(QStringLiteral("选择节点"), Icon::pointer, bar);
    // This button stands for the state with no connection pending: a click drops the pending one,
    // and refresh() then shows the button selected.
    select_->setAction([this] { editor_.document().cancelConnection(); });
    row->addWidget(select_);
    row->addWidget(visualDivider(bar));
    duplicate_ = new VisualIconButton(QStringLiteral("复制节点"), Icon::copy, bar);
    row->addWidget(duplicate_);
    remove_ = new VisualIconButton(QStringLiteral("删除节点"), Icon::visualRemove, bar);
    row->addWidget(remove_);
    row->addWidget(visualDivider(bar));
    undo_ = new VisualIconButton(QStringLiteral("撤销"), Icon::undo, bar);
    row->addWidget(undo_);
    redo_ = new VisualIconButton(QStringLiteral("重做"), Icon::redo, bar);
    row->addWidget(redo_);
    row->addWidget(visualDivider(bar));
    auto *layout = new VisualChipButton(QStringLiteral("自动布局"), Icon::mosaic, bar);
    layout->setObjectName(QStringLiteral("visual-auto-layout"));
    layout->setAction([this] { actions_.autoLayout(); });
    row->addWidget(layout);
    auto *out = new VisualIconButton(QStringLiteral("缩小"), Icon::minus, bar);
    // The reciprocal of the zoom-in factor, so that one step each way multiplies to 1.
    out->setAction([this] { editor_.zoom(1 / VisualCanvasGeometry::buttonZoomStep); });
    row->addWidget(out);
    scale_ = visualLabel(bar, {.size = 10});
    scale_->setObjectName(QStringLiteral("visual-zoom-label"));
    // A fixed width keeps the buttons after the label in place when the text goes from, say, two
    // digits to three.
    scale_->setFixedWidth(40);
    scale_->setAlignment(Qt::AlignCenter);
    row->addWidget(scale_);
    auto *in = new VisualIconButton(QStringLiteral("放大"), Icon::plus, bar);
    in->setAction([this] { editor_.zoom(VisualCanvasGeometry::buttonZoomStep); });
    row->addWidget(in);
    auto *fit = new VisualIconButton(QStringLiteral("适应画布"), Icon::fitScreen, bar);
    fit->setAction([this] { actions_.fit(); });
    row->addWidget(fit);
    row->addStretch(1);
    scroll->setWidget(bar);
    // Must come after setWidget(), which turns the background fill on for the widget it takes.
    bar->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
    auto *line = new QFrame(this);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(colors.line.name()));
    outer->addWidget(line);
}

// The menu is built anew for each opening, so its texts and colours follow the current language
// and palette. While one is open, a further call does nothing.
void VisualCanvasToolbar::openAddMenu()
{
    if (menu_)
        return;
    const VisualEditorColors colors = visualColors(this);
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("visual-add-node"));
    FullDesktopMenuStyle::apply(*menu_, 30);
    // Appended to the sheet already applied: among equal selectors the later rule wins, so these
    // two colours hold and the rest of the style stays.
    menu_->setStyleSheet(menu_->styleSheet()
                         + QStringLiteral("QMenu{background:%1;color:%2;}").arg(colors.field.name(), colors.text.name()));
    // Walks the enumeration by number, which relies on `order` being its last kind and on the
    // values running from 0 without gaps. A kind placed after `order` would be missing from the
    // menu.
    for (int i = 0; i <= int(VisualNodeKind::order); ++i) {
        const auto kind = VisualNodeKind(i);
        QAction *action = menu_->addAction(boxIcon(visualNodeGlyph(kind), colors.kind(kind), 15),
                                           fullDesktopText(visualNodeKindTitle(kind)));
        action->setObjectName(QStringLiteral("visual-add-") + visualNodeKindName(kind));
        connect(action, &QAction::triggered, this, [this, kind] { actions_.add(kind); });
    }
    // The menu frees itself once it has closed; no event loop of its own.
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        // The member is cleared at once, so a new menu can be opened before this one is gone. The
        // deletion is deferred because Qt hides the menu before it reports the chosen action;
        // deleting here would destroy that action before its signal.
        QMenu *menu = menu_;
        menu_ = nullptr;
        menu->deleteLater();
    });
    // popup() returns immediately, with the menu 2 pixels below the add button.
    menu_->popup(add_->mapToGlobal(QPoint(0, add_->height() + 2)));
}

// Brings the buttons in line with the draft. An empty function takes the action away: with nothing
// selected, duplicate and delete have nothing to call, and likewise undo and redo at the ends of
// the history. The actions fetch the draft when clicked and hold no node, so they work on whatever
// is selected then.
void VisualCanvasToolbar::refresh()
{
    VisualStrategyDocument &document = editor_.document();
    select_->setSelected(!editor_.connectionPending());
    const bool selected = editor_.nodeSelected();
    duplicate_->setAction(selected ? std::function<void()>([this] { editor_.document().duplicate(); })
                                   : std::function<void()>());
    remove_->setAction(selected ? std::function<void()>([this] { editor_.document().deleteSelected(); })
                                : std::function<void()>());
    undo_->setAction(document.canUndo() ? std::function<void()>([this] { editor_.document().undo(); })
                                        : std::function<void()>());
    redo_->setAction(document.canRedo() ? std::function<void()>([this] { editor_.document().redo(); })
                                        : std::function<void()>());
    const QString label = editor_.scaleLabel();
    if (scale_->text() != label)
        scale_->setText(label);
}

} // namespace tavrin
