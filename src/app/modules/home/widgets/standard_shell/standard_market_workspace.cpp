/*
 * Builds the quote desk and keeps it in step with the selection, the window's width and the
 * language. A change of market index or menu runs refresh, which works out the selection first and
 * then updates tabs, pages, strip and rails from it. Resizing and showing run applyWidth, which
 * recomputes the metrics and rebuilds the parts whose form depends on them. A tab click goes to
 * the home controller only, and refresh reads the selection back from there.
 */
#include "app/modules/home/widgets/standard_shell/standard_market_workspace.h"

#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/widgets/standard_shell/conversation_rail.h"
#include "app/modules/home/widgets/standard_shell/market_rail_overview.h"
#include "app/modules/home/widgets/standard_shell/market_summary_strip.h"
#include "app/modules/home/widgets/standard_shell/market_tab_chip.h"
#include "app/modules/home/widgets/standard_shell/shell_card.h"
#include "app/modules/home/widgets/standard_shell/shell_icon_button.h"
#include "app/modules/home/widgets/standard_shell/shell_scroll.h"
#include "app/modules/home/widgets/standard_shell/shell_spinner_look.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/home/widgets/standard_shell/stock_calendar_rail.h"
#include "app/modules/home/widgets/standard_shell/watchlist_rail.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/wrap_layout.h"
#include "app/widgets/desktop_kit/desktop_action_button.h"
#include "app/widgets/desktop_kit/desktop_design.h"
#include "app/widgets/desktop_kit/desktop_panel.h"
#include "app/widgets/desktop_kit/desktop_section_header.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A one-pixel line in the border colour.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    // The temporary painter ends with this statement, before the paint event returns, as Qt
    // requires.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), DesktopDesign::border(this)); }
};

} // namespace

StandardMarketWorkspace::StandardMarketWorkspace(Parts parts, QWidget *parent)
    : QWidget(parent), parts_(std::move(parts))
{
    setObjectName(QStringLiteral("standardMarketWorkspace"));
    // Measured first because the header, tabs, pages and rails are all built from these metrics.
    // The widget may not be in its final window yet, so showEvent measures again.
    metrics_ = marketWorkspaceMetrics(windowWidth());
    pagesCarryNotice_ = metrics_.pageCloseNotice;
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(6);

    auto *actions = new QWidget;
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(8);
    // This refers to the caller's object, which the button callbacks use later, so it has to
    // outlive the workspace.
    const StandardShellPages &pages = parts_.pages;
    focusButton_ = new DesktopActionButton(
        {lineIcon(Icon::star), keyText(QStringLiteral("Focus")), [this, &pages] { openShellPage(pages.openFocusList, this); }},
        actions);
    actionRow->addWidget(focusButton_);
    searchButton_ = new DesktopActionButton(
        {lineIcon(Icon::search), keyText(QStringLiteral("Search")), [this, &pages] { openShellPage(pages.openSearch, this); }},
        actions);
    actionRow->addWidget(searchButton_);
    header_ = new DesktopSectionHeader({QStringLiteral("Quotes"), keyText(QStringLiteral("desktop_workspace_title")),
                                        keyText(QStringLiteral("desktop_workspace_subtitle"))},
                                       actions, metrics_.compactHeader);
    column_->addWidget(new DesktopPanel(header_, QMargins(20, 16, 20, 16), this));

    tabRow_ = new QWidget(this);
    tabFlow_ = new WrapLayout(8, 8, tabRow_);
    tabFlow_->setContentsMargins(4, 0, 4, 4);
    column_->addWidget(tabRow_);

    body_ = new QHBoxLayout;
    body_->setSpacing(12);
    content_ = new ShellCard(ShellCard::Kind::panel, QMargins(0, 0, 0, 0), 20, this);
    content_->setObjectName(QStringLiteral("marketContentCard"));
    content_->column()->setSpacing(0);
    pageStack_ = new QStackedWidget(content_);
    content_->column()->addWidget(pageStack_, 1);
    // The spinner and the page stack have the same stretch in one column; syncPages hides one of
    // them, so the other gets the whole space.
    spinner_ = centredProgressRing(shellSpinner(), content_);
    content_->column()->addWidget(spinner_, 1);
    divider_ = new Divider(content_);
    content_->column()->addWidget(divider_);
    body_->addWidget(content_, 1);
    column_->addLayout(body_, 1);

    watches_.push_back(parts_.controller.desktopMarketIndex().subscribe([this](int) { refresh(); }));
    watches_.push_back(parts_.services->marketMenu().subscribe([this](const QStringList &) { refresh(); }));
    // The status card exists only while the rails are inline, so the callback checks for it each
    // time it runs.
    for (Subscription &watch : parts_.services->watchStatus([this] {
             if (status_)
                 status_->setValues(statusValues());
         }))
        watches_.push_back(std::move(watch));
    // Fills the desk from the current menu and index without waiting for a subscription to report.
    refresh();
    applyWidth();
}

// Uses the window's width, not the workspace's own, so space taken by neighbouring widgets does
// not alter the layout choice. Without an enclosing window, window() is this widget itself.
qreal StandardMarketWorkspace::windowWidth() const { return window()->width(); }

MarketStatusValues StandardMarketWorkspace::statusValues() const
{
    MarketStatusValues values;
    values.marketLabel = marketLabel(selected_.key);
    values.open = parts_.services->isMarketOpen(selected_.key);
    values.unread = parts_.services->noticeCount();
    values.closedNotice = parts_.services->closedNotice(selected_.key);
    return values;
}

QWidget *StandardMarketWorkspace::currentPage() const
{
    return menu_.isEmpty() ? nullptr : pageStack_->currentWidget();
}

// Asks for the hidden flag rather than visibility, so the answer also holds before the window is
// shown.
bool StandardMarketWorkspace::showsSpinner() const { return !spinner_->isHidden(); }

int StandardMarketWorkspace::summaryHeight() const { return strip_ ? strip_->height() : 0; }

QList<QWidget *> StandardMarketWorkspace::rails() const
{
    QList<QWidget *> shown;
    if (!railScroll_ || !railScroll_->widget())
        return shown;
    // The column's layout is a child too, and the cast leaves it out. Children come in order of
    // creation, which is the order in which rebuildRails stacks them.
    for (QObject *child : railScroll_->widget()->children())
        if (auto *rail = qobject_cast<StandardShellSideCard *>(child))
            shown << rail;
    return shown;
}

void StandardMarketWorkspace::refresh()
{
    const QStringList menu = parts_.services->marketMenu()();
    const SelectedMarket selected = selectedMarket(menu, parts_.controller.desktopMarketIndex()());
    const bool menuChanged = menu != menu_;
    // Empty tabs count as a changed key, so the first run sets up the strip and divider even when
    // the key equals the initial one.
    const bool keyChanged = selected.key != selected_.key || tabs_.isEmpty();
    // The members must be set before the calls below, which read the menu and the selection from
    // them.
    menu_ = menu;
    selected_ = selected;
    if (menuChanged || tabs_.size() != menu_.size())
        rebuildTabs();
    // Tabs that were kept only have their selected mark moved.
    for (int i = 0; i < tabs_.size(); ++i)
        tabs_[i]->setSelected(i == selected_.position);
    syncPages();
    if (keyChanged || menuChanged)
        rebuildStrip();
    rebuildRails();
}

void StandardMarketWorkspace::rebuildTabs()
{
    // Deleted widgets leave the flow layout by themselves. Clearing the list and the overview
    // pointer keeps refresh and applyWidth from using dead ones.
    qDeleteAll(tabs_);
    tabs_.clear();
    delete overview_;
    overview_ = nullptr;
    for (int i = 0; i < menu_.size(); ++i) {
        auto *tab = new MarketTabChip(marketLabel(menu_[i]), i == selected_.position, {}, tabRow_);
        // The click sends a position, not a key. That holds because a reordered menu also compares
        // as changed and gets new tabs.
        connect(tab, &QAbstractButton::clicked, this, [this, i] { parts_.controller.changeDesktopMarket(i); });
        tabFlow_->addWidget(tab);
        tabs_ << tab;
    }
    // Added after the tabs, so the button comes last in the flow.
    if (!metrics_.railInline) {
        overview_ = new ShellIconButton(Icon::overview, {34, 22, ShellTone::primary, 12},
                                        keyText(QStringLiteral("desktop_workspace_overview")), tabRow_);
        overview_->setObjectName(QStringLiteral("marketOverviewButton"));
        connect(overview_, &QToolButton::clicked, this,
                [this] { startDetached(showOverview(), QStringLiteral("market overview dialog")); });
        tabFlow_->addWidget(overview_);
    }
}

// Gives every key a page: the stock factory for stock, the list factory for other known markets,
// and a blank widget for an unknown key or an empty factory. The stack can therefore match the
// menu position by position.
QWidget *StandardMarketWorkspace::buildPage(const QString &key, QWidget *parent) const
{
    QWidget *page = nullptr;
    const std::optional<MarketType> type = marketTypeFromKey(key);
    if (type == MarketType::stock && parts_.pages.stockPage)
        page = parts_.pages.stockPage(metrics_.pageCloseNotice, parent);
    else if (type && type != MarketType::stock && parts_.pages.marketListPage)
        page = parts_.pages.marketListPage(*type, metrics_.pageCloseNotice, parent);
    if (!page)
        page = new QWidget(parent);
    page->setObjectName(QStringLiteral("desktop-market-") + key);
    return page;
}

void StandardMarketWorkspace::syncPages()
{
    // Pages leave with their key and join with it; the rest keep their state.
    for (auto it = pages_.begin(); it != pages_.end();) {
        // The notice setting is passed in when a page is built, so a change of it replaces all
        // pages, and their state is lost.
        if (menu_.contains(it.key()) && pagesCarryNotice_ == metrics_.pageCloseNotice) {
            ++it;
            continue;
        }
        // Deleting a page also takes it out of the stack.
        delete it.value();
        it = pages_.erase(it);
    }
    // Updated only after the loop; set earlier, the test above would find both values equal and
    // keep pages built with the old setting.
    pagesCarryNotice_ = metrics_.pageCloseNotice;
    for (const QString &key : std::as_const(menu_))
        if (!pages_.contains(key))
            pages_.insert(key, buildPage(key, pageStack_));
    // Puts the stack in menu order, so that selected_.position can serve as its index. If a, b, c
    // becomes c, a, b, only c is moved, from 2 to 0, and the others then fit. removeWidget does
    // not delete the page, so its state survives the move.
    for (int i = 0; i < menu_.size(); ++i) {
        QWidget *page = pages_.value(menu_[i]);
        if (pageStack_->indexOf(page) != i) {
            pageStack_->removeWidget(page);
            pageStack_->insertWidget(i, page);
        }
    }
    const bool empty = menu_.isEmpty();
    spinner_->setHidden(!empty);
    pageStack_->setHidden(empty);
    if (!empty)
        pageStack_->setCurrentIndex(selected_.position);
}

// Replaces the strip for the selected key. Stock and unknown keys get neither strip nor divider;
// otherwise the new strip goes to the end of the column, below the divider.
void StandardMarketWorkspace::rebuildStrip()
{
    delete strip_;
    strip_ = nullptr;
    const std::optional<MarketType> type = marketTypeFromKey(selected_.key);
    const bool hasStrip = type && *type != MarketType::stock;
    divider_->setVisible(hasStrip);
    if (!hasStrip)
        return;
    strip_ = new MarketSummaryStrip(parts_.logics.marketList(*type), *type, parts_.pages, parts_.chart, content_);
    strip_->setFixedHeight(metrics_.summaryHeight);
    content_->column()->addWidget(strip_);
}

// Makes new rails on each call, owned by the given parent, so the inline column and the dialog
// never share widgets.
QList<QWidget *> StandardMarketWorkspace::overviewRails(QWidget *parent) const
{
    const auto unread = parts_.services->unreadByChannel();
    return {new WatchlistRail(parts_.logics.focusList(), parts_.pages, parent),
            new ConversationRail(parts_.logics.chatList(), unread, parts_.pages, parent)};
}

void StandardMarketWorkspace::rebuildRails()
{
    // Made when missing, whether or not the rails are shown.
    parts_.logics.holdingList();
    if (!metrics_.railInline) {
        // The status card is a descendant of the scroll area and dies with it, so its pointer is
        // cleared too.
        delete railScroll_;
        railScroll_ = nullptr;
        status_ = nullptr;
        railKey_.clear();
        return;
    }
    // Only stock has a different set of rails. Going from one other market to another keeps the
    // column and just renews the status values, while a move to or from stock rebuilds it.
    const QString railKey = selected_.key == u"stock" ? QStringLiteral("stock") : QStringLiteral("other");
    if (railScroll_ && railKey == railKey_) {
        status_->setValues(statusValues());
        railScroll_->setFixedWidth(metrics_.railWidth);
        return;
    }
    delete railScroll_;
    railKey_ = railKey;
    railScroll_ = shellVerticalScroll(this);
    railScroll_->setObjectName(QStringLiteral("marketRailColumn"));
    railScroll_->setFixedWidth(metrics_.railWidth);
    auto *column = new QWidget(railScroll_);
    column->setAutoFillBackground(false);
    auto *rails = new QVBoxLayout(column);
    rails->setContentsMargins(0, 0, 0, 0);
    rails->setSpacing(0);
    status_ = new MarketStatusCard(statusValues(), column);
    rails->addWidget(status_);
    for (QWidget *rail : overviewRails(column))
        rails->addWidget(rail);
    if (railKey_ == u"stock")
        rails->addWidget(new StockCalendarRail(parts_.logics.stock(), parts_.pages, column));
    // Takes up the spare height, so short rails stay at the top.
    rails->addStretch(1);
    railScroll_->setWidget(column);
    body_->addWidget(railScroll_);
}

QCoro::Task<void> StandardMarketWorkspace::showOverview()
{
    // The dialog may ask for its rails after the workspace is gone; the guarded pointer is then
    // null and the list is empty.
    const QPointer<StandardMarketWorkspace> self(this);
    co_await MarketRailOverview::present(statusValues(), [self](QWidget *parent) {
        return self ? self->overviewRails(parent) : QList<QWidget *>();
    }, this);
}

void StandardMarketWorkspace::applyWidth()
{
    const MarketWorkspaceMetrics next = marketWorkspaceMetrics(windowWidth());
    // Compared before metrics_ is overwritten, as the old value is lost after that.
    const bool railChanged = next.railInline != metrics_.railInline;
    metrics_ = next;
    header_->setCompact(metrics_.compactHeader);
    if (strip_)
        strip_->setFixedHeight(metrics_.summaryHeight);
    if (railScroll_)
        railScroll_->setFixedWidth(metrics_.railWidth);
    // The overview button should exist exactly when the rails are not inline, so equal values here
    // mean the two are out of step. Going from wide to narrow, rebuildTabs adds the button and
    // rebuildRails removes the column.
    if (railChanged || (metrics_.railInline == (overview_ != nullptr))) {
        rebuildTabs();
        rebuildRails();
    }
    // Pages are rebuilt only when the width crosses the point where the notice setting flips, not
    // on every resize.
    if (pagesCarryNotice_ != metrics_.pageCloseNotice)
        syncPages();
}

void StandardMarketWorkspace::retranslate()
{
    header_->titleLabel()->setText(keyText(QStringLiteral("desktop_workspace_title")));
    header_->subtitleLabel()->setText(keyText(QStringLiteral("desktop_workspace_subtitle")));
    focusButton_->setLabel(keyText(QStringLiteral("Focus")));
    searchButton_->setLabel(keyText(QStringLiteral("Search")));
    // The tabs and the overview button carry their labels from birth.
    rebuildTabs();
    // The market label in the status values is translated text, so it is worked out again.
    if (status_)
        status_->setValues(statusValues());
}

void StandardMarketWorkspace::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void StandardMarketWorkspace::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// By now the workspace sits in its real window, whose width may differ from the one measured in
// the constructor.
void StandardMarketWorkspace::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyWidth();
}

} // namespace tavrin
