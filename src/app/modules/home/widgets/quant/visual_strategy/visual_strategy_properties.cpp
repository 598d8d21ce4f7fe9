/*
 * Shows either the fields of the selected node or its connections, with a prompt when nothing is
 * selected. Field pages are kept by node shape and filled again at each refresh, so nodes of one
 * shape share a page; the other page is thrown away and rebuilt when its key changes. Both kinds
 * sit in one holder, and showPage() keeps a single one visible through shown_. Code that deletes a
 * page must clear shown_ first if it points there.
 */
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_properties.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_node_properties_page.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// These strings are both the tab labels and the values compared with the editor's property tab, so
// they must match what the controller stores.
const QString nodeTab = QStringLiteral("节点属性");
const QString connectionsTab = QStringLiteral("输出与连接");
// Kinds times the key sets a draft may give one kind: more is a draft of
// unusual nodes, whose pages are made again as needed.
constexpr qsizetype keptPages = 24;

} // namespace

VisualStrategyProperties::VisualStrategyProperties(VisualStrategyEditorController &editor, std::function<void()> help,
                                                   QWidget *parent)
    : QWidget(parent), editor_(editor), help_(std::move(help))
{
    setObjectName(QStringLiteral("visual-properties"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    tabs_ = new VisualTabBar([this](const QString &tab) { editor_.setPropertyTab(tab); }, this);
    column->addWidget(tabs_);
    scroll_ = visualScrollArea(this);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    holder_ = new QWidget;
    holder_->setAutoFillBackground(false);
    auto *pages = new QVBoxLayout(holder_);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setSpacing(0);
    scroll_->setWidget(holder_);
    column->addWidget(scroll_, 1);
}

// Sums up what the connections page was built for. With language en, node a and the wires 0 a to b
// and 2 c to a, the key is "a|en|0a>b|2c>a". The index is part of it because each remove button
// remembers one: when an earlier wire goes, the later indexes shift and the page is rebuilt.
QString VisualStrategyProperties::otherKey(const VisualStrategyNode *node) const
{
    if (!node)
        return QStringLiteral("none|") + TranslationLocale::languageCode();
    QString key = node->id + QLatin1Char('|') + TranslationLocale::languageCode();
    const QList<VisualStrategyEdge> &edges = editor_.document().edges();
    for (qsizetype i = 0; i < edges.size(); ++i)
        if (edges[i].from == node->id || edges[i].to == node->id)
            key += QLatin1Char('|') + QString::number(i) + edges[i].from + QLatin1Char('>') + edges[i].to;
    return key;
}

// A stored tab that is not the connections tab counts as the node tab. With no node selected, both
// tabs lead to the prompt page.
void VisualStrategyProperties::refresh()
{
    const QString tab = editor_.propertyTab() == connectionsTab ? connectionsTab : nodeTab;
    tabs_->setTabs({nodeTab, connectionsTab}, tab);
    const VisualStrategyNode *node = editor_.document().selected();
    if (node && tab == nodeTab) {
        VisualNodePropertiesPage *page = pageFor(*node);
        // The page may last have shown another node of the same shape, so it is filled even when
        // it was found in the map.
        page->fill(*node);
        showPage(page);
        return;
    }
    const QString key = otherKey(node);
    if (!other_ || key != otherKey_) {
        otherKey_ = key;
        rebuildOther(node);
    }
    showPage(other_);
}

// Finds or makes the page for the node's shape. Trimming comes before the lookup and the
// insertion, so the map never holds more than 24 pages.
VisualNodePropertiesPage *VisualStrategyProperties::pageFor(const VisualStrategyNode &node)
{
    const QString language = TranslationLocale::languageCode();
    if (language != pagesLanguage_) {
        // Pages made in another language all go, the shown one included.
        dropPages(nullptr);
        pagesLanguage_ = language;
    } else if (pages_.size() >= keptPages) {
        // At the limit only the shown page is spared; if the connections page is on show, no field
        // page stays.
        dropPages(shown_);
    }
    const QString shape = VisualNodePropertiesPage::shapeOf(node);
    if (VisualNodePropertiesPage *page = pages_.value(shape))
        return page;
    // A node whose keys changed leaves its old page: that page lets go of
    // its names, so only the page it shows now carries them.
    for (VisualNodePropertiesPage *page : std::as_const(pages_))
        if (page->nodeId() == node.id)
            page->release();
    auto *page = new VisualNodePropertiesPage(editor_, node, help_, holder_);
    // A layout shows a widget added under a visible parent unless it was hidden explicitly, and
    // making pages visible is the task of showPage().
    page->hide();
    holder_->layout()->addWidget(page);
    pages_.insert(shape, page);
    return page;
}

// Removes the kept pages except keep; nullptr spares none.
void VisualStrategyProperties::dropPages(QWidget *keep)
{
    for (auto page = pages_.begin(); page != pages_.end();) {
        if (page.value() == keep) {
            ++page;
            continue;
        }
        if (page.value() == shown_)
            shown_ = nullptr;
        // deleteLater frees the page only once control is back in the event loop, so it is hidden
        // now to take no room in the layout until then. The map entry goes at once, and pageFor()
        // cannot hand the page out again.
        page.value()->hide();
        page.value()->deleteLater();
        page = pages_.erase(page);
    }
}

// Hides the old page before showing the new one, so the two never share the holder's space.
// Calling it again with the same page does no harm.
void VisualStrategyProperties::showPage(QWidget *page)
{
    if (shown_ && shown_ != page)
        shown_->hide();
    shown_ = page;
    page->show();
}

// Replaces the page for connections or the empty prompt; a null node gives the prompt. The new
// page stays hidden until showPage().
void VisualStrategyProperties::rebuildOther(const VisualStrategyNode *node)
{
    // other_ is deleted right below, and showPage() would otherwise call hide() on a freed widget.
    if (other_ == shown_)
        shown_ = nullptr;
    delete other_;
    other_ = new QWidget(holder_);
    other_->setObjectName(QStringLiteral("visual-properties-content"));
    other_->hide();
    auto *column = new QVBoxLayout(other_);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(6);
    if (!node) {
        column->addStretch(1);
        FinancialText *empty = visualText(QStringLiteral("选择节点以编辑属性"), other_, {.muted = true});
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
        column->addStretch(1);
    } else {
        buildConnections(*node, column);
    }
    holder_->layout()->addWidget(other_);
}

// Adds one row for each wire that starts or ends at the node, in the document's order, or a line
// saying there are none.
void VisualStrategyProperties::buildConnections(const VisualStrategyNode &node, QVBoxLayout *column)
{
    column->addWidget(visualText(visualNodeKindTitle(node.kind), other_, {.size = 13, .bold = true, .maxLines = 1}));
    FinancialText *hint = visualText(QStringLiteral("点击输出端口，再点击输入端口建立连接。"), other_,
                                     {.size = 10, .muted = true, .maxLines = 3});
    hint->setWordWrap(true);
    column->addWidget(hint);
    const VisualStrategyDocument &document = editor_.document();
    const auto title = [&](const QString &id) {
        const VisualStrategyNode *other = document.node(id);
        // A wire may name a node the document does not find; its raw id then stands in for the
        // title.
        return other ? fullDesktopText(visualNodeKindTitle(other->kind)) : id;
    };
    bool any = false;
    for (qsizetype i = 0; i < document.edges().size(); ++i) {
        const VisualStrategyEdge &edge = document.edges()[i];
        if (edge.from != node.id && edge.to != node.id)
            continue;
        any = true;
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(visualText(title(edge.from) + QStringLiteral(" → ") + title(edge.to), other_,
                                  {.size = 10, .translate = false, .maxLines = 1}),
                       1);
        auto *remove = new VisualIconButton(QStringLiteral("移除连线"), Icon::linkOff, other_, 24);
        // The wire is found again at the press: the list may have changed.
        const VisualStrategyEdge wire = edge;
        // The remembered index is tried first, so among equal wires the row's own place wins. If
        // it no longer fits, the first wire with the same ends is taken: a wire built at index 2
        // that moved to 1 is found at 1. When none matches, at stays -1 and nothing is removed.
        remove->setAction([this, wire, i] {
            const QList<VisualStrategyEdge> &edges = editor_.document().edges();
            qsizetype at = i < edges.size() && edges[i].from == wire.from && edges[i].to == wire.to ? i : -1;
            for (qsizetype j = 0; at < 0 && j < edges.size(); ++j)
                if (edges[j].from == wire.from && edges[j].to == wire.to)
                    at = j;
            if (at >= 0)
                editor_.document().removeEdge(at);
        });
        row->addWidget(remove);
        column->addLayout(row);
    }
    if (!any)
        column->addWidget(visualText(QStringLiteral("暂无连接"), other_, {.size = 10, .muted = true}));
    FinancialText *note = visualText(QStringLiteral("草稿连接只用于策略编排；执行服务尚未接入。"), other_,
                                     {.size = 9, .muted = true, .maxLines = 3});
    note->setWordWrap(true);
    column->addWidget(note);
    column->addStretch(1);
}

} // namespace tavrin
