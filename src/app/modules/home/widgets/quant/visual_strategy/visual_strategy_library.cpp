/*
 * Shows the node kinds in foldable groups that a search narrows, and turns clicks on them into new
 * nodes. Typing and stars go to the editor controller, while a click on an entry calls the add
 * function given by the owner. refresh() reads the search, selection and favourites back: it
 * rebuilds the rows when the search differs from the one last built or a fold was toggled, then
 * sets highlight and star on the entries that are laid out. The fold state lives in the widget
 * itself and outlasts these rebuilds.
 */
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_library.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_node_library.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

// One kind of the library: tapping it adds a node, its star marks it.
class VisualStrategyLibrary::Entry : public QWidget {
public:
    // The object name is more than a label for lookups: VisualStrategyLibrary::refresh() cuts off
    // this prefix and reads the kind back from the rest, so both places must change together. The
    // star reports the toggle to the editor and gets its new look from a later setState().
    Entry(VisualNodeKind kind, VisualStrategyLibrary &library, QWidget *parent)
        : QWidget(parent), kind_(kind), library_(library)
    {
        setObjectName(QStringLiteral("visual-library-") + visualNodeKindName(kind));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
        const VisualEditorColors colors = visualColors(parent);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 4, 4);
        row->setSpacing(6);
        auto *icon = new QLabel(this);
        icon->setPixmap(boxIcon(visualNodeGlyph(kind), colors.kind(kind), 16).pixmap(16, 16));
        row->addWidget(icon);
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        FinancialText *title = visualText(visualNodeKindTitle(kind), this, {.bold = true, .maxLines = 1});
        title->setMaximumWidth(70);
        names->addWidget(title);
        names->addWidget(visualText(visualNodeSubtitle(kind), this, {.size = 9, .muted = true, .maxLines = 1}));
        row->addLayout(names, 1);
        star_ = new VisualIconButton(QStringLiteral("收藏节点"), Icon::visualStar, this, 22);
        star_->setObjectName(QStringLiteral("visual-favorite-") + visualNodeKindName(kind));
        star_->setAction([this] { library_.editor_.toggleFavorite(kind_); });
        row->addWidget(star_);
    }

    // The star is set at each call, while the frame is repainted only when the selection changed.
    void setState(bool selected, bool favorite)
    {
        const VisualEditorColors colors = visualColors(this);
        star_->setGlyph(favorite ? Icon::starFilled : Icon::visualStar, favorite ? colors.warning : colors.muted);
        // painted_ says that a state was applied once, not that a paint took place. It lets the
        // first call through even when selected is false and so equals the initial value.
        if (selected == selected_ && painted_)
            return;
        selected_ = selected;
        painted_ = true;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VisualEditorColors colors = visualColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor border = selected_ ? colors.kind(kind_) : colors.line;
        // setAlpha replaces the colour's own alpha on a scale of 0 to 255, so 153 is 60 percent;
        // the selected border is slightly denser than the plain one.
        border.setAlpha(selected_ ? 153 : 140);
        painter.setPen(QPen(border, 1));
        painter.setBrush(selected_ ? colors.selectedFill : colors.field);
        // A pen one unit wide is centred on its path, so the half-unit inset keeps the stroke
        // inside the widget. At a height of 40 the path runs from 0.5 to 39.5 and the stroke
        // covers 0 to 40.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that got the press, even when the pointer has left
        // it. The bounds test therefore lets the user cancel by dragging off the entry.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            library_.add_(kind_);
    }

private:
    VisualNodeKind kind_;
    VisualStrategyLibrary &library_;
    VisualIconButton *star_ = nullptr;
    bool selected_ = false;
    bool painted_ = false;
};

// Builds the heading, the search field and an empty scroll area; the groups appear with the first
// refresh(). add must hold a function, as entries call it without a test, and the editor must
// outlive this widget.
VisualStrategyLibrary::VisualStrategyLibrary(VisualStrategyEditorController &editor,
                                             std::function<void(VisualNodeKind)> add, QWidget *parent)
    : QWidget(parent), editor_(editor), add_(std::move(add))
{
    setObjectName(QStringLiteral("visual-library"));
    const VisualEditorColors colors = visualColors(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    auto *heading = new QHBoxLayout;
    heading->addWidget(visualText(QStringLiteral("节点库"), this, {.bold = true, .maxLines = 1}), 1);
    auto *headingIcon = new QLabel(this);
    headingIcon->setPixmap(boxIcon(Icon::visualSearch, colors.muted, 14).pixmap(14, 14));
    heading->addWidget(headingIcon);
    column->addLayout(heading);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("visual-node-search"));
    search_->setPlaceholderText(fullDesktopText(QStringLiteral("搜索节点")));
    search_->setStyleSheet(visualFieldStyle(colors, 10));
    search_->setFixedHeight(28);
    search_->addAction(boxIcon(Icon::visualSearch, colors.muted, 14), QLineEdit::LeadingPosition);
    clear_ = search_->addAction(boxIcon(Icon::visualClose, colors.muted, 12), QLineEdit::TrailingPosition);
    clear_->setObjectName(QStringLiteral("visual-node-search-clear"));
    // The field starts empty and textChanged has not fired yet, so the first state is set by hand.
    clear_->setVisible(false);
    // Clearing the field emits textChanged, so the handler below also hides this action and resets
    // the editor's search.
    connect(clear_, &QAction::triggered, search_, &QLineEdit::clear);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
        clear_->setVisible(!text.isEmpty());
        editor_.setSearch(text);
    });
    column->addWidget(search_);
    QScrollArea *scroll = visualScrollArea(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    groups_ = new QWidget;
    groupsColumn_ = new QVBoxLayout(groups_);
    groupsColumn_->setContentsMargins(0, 0, 0, 0);
    groupsColumn_->setSpacing(6);
    scroll->setWidget(groups_);
    // Has to follow setWidget, which switches background filling on.
    groups_->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
}

// Lays out the groups that match the search from scratch. New entries carry no selection or
// favourite state yet, so refresh() calls this before it sets states.
void VisualStrategyLibrary::rebuildGroups()
{
    // The list holds plain pointers to widgets that the loop below deletes, so it is emptied
    // first.
    entries_.clear();
    while (QLayoutItem *item = groupsColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const VisualEditorColors colors = visualColors(this);
    for (const VisualLibraryGroup &group : visualLibraryGroups(editor_.search())) {
        // The header: icon, title and the whole group's count; it folds the group.
        auto *row = new QWidget(groups_);
        row->setObjectName(QStringLiteral("visual-library-group-") + group.searchName);
        row->setCursor(Qt::PointingHandCursor);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(2, 2, 2, 2);
        line->setSpacing(5);
        auto *icon = new QLabel(row);
        icon->setPixmap(boxIcon(group.glyph, colors.accent, 14).pixmap(14, 14));
        line->addWidget(icon);
        line->addWidget(visualText(group.title, row, {.size = 10, .bold = true, .maxLines = 1}));
        line->addWidget(visualText(QStringLiteral("(") + QString::number(group.size) + QLatin1Char(')'), row,
                                   {.size = 10, .muted = true, .translate = false, .maxLines = 1}));
        line->addStretch(1);
        const bool open = !collapsed_.contains(group.title);
        auto *fold = new VisualIconButton(QStringLiteral("展开"), open ? Icon::expandArrow : Icon::visualChevronRight,
                                          row, 20);
        fold->setObjectName(QStringLiteral("visual-library-fold-") + group.searchName);
        // The action runs long after this loop, so it holds its own copy of the title, not the
        // loop's group.
        const QString title = group.title;
        fold->setAction([this, title] {
            // remove returns true when the title was in the set, which opens a folded group;
            // otherwise the title is inserted and the group folds.
            if (!collapsed_.remove(title))
                collapsed_.insert(title);
            // The search has not changed, so without this reset refresh() would keep the old rows.
            built_ = false;
            refresh();
        });
        line->addWidget(fold);
        groupsColumn_->addWidget(row);
        // A folded group keeps its header but adds nothing to entries_, even when the search
        // matches some of its kinds.
        if (!open)
            continue;
        for (VisualNodeKind kind : group.matching) {
            auto *entry = new Entry(kind, *this, groups_);
            entries_ << entry;
            groupsColumn_->addWidget(entry);
        }
    }
    groupsColumn_->addWidget(
        visualText(QStringLiteral("点击节点添加到画布"), groups_, {.size = 9, .muted = true, .maxLines = 2}));
    groupsColumn_->addStretch(1);
}

// Rebuilds first if needed, then updates the entries, so fresh rows get their state in the same
// call. built_ is needed besides the search text because an empty search equals the initial
// builtSearch_.
void VisualStrategyLibrary::refresh()
{
    if (!built_ || builtSearch_ != editor_.search()) {
        builtSearch_ = editor_.search();
        built_ = true;
        rebuildGroups();
    }
    const VisualStrategyNode *selected = editor_.document().selected();
    for (Entry *entry : std::as_const(entries_)) {
        // What follows the prefix is the kind's name; an entry whose name gives no kind is
        // skipped.
        const auto kind = visualNodeKindFromName(entry->objectName().mid(QStringLiteral("visual-library-").size()));
        if (!kind)
            continue;
        // The highlight goes by kind, not by node, and with no node selected no entry is
        // highlighted.
        entry->setState(selected && selected->kind == *kind, editor_.isFavorite(*kind));
    }
}

} // namespace tavrin
