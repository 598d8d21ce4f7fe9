/*
 * Puts the stock sections into one scrolling column and keeps them in step with a shared
 * StockLogic. The constructor lays out the fixed sections and two empty slots, subscribes to the
 * logic's changes and then fills the slots; afterwards a change of calendars or industries
 * replaces the whole card in its slot, while the index strip is updated in place. The window's
 * width decides between a desktop and a narrow face, held in desktop_: resize and show events lead
 * to syncFace(), which rebuilds the calendars only when the face has changed.
 */
#include "app/modules/market/stock/views/stock_page.h"

#include "app/modules/market/list/views/market_list_without_page_widget.h"
#include "app/modules/market/stock/controllers/stock_logic.h"
#include "app/modules/market/stock/industry_detail/views/industry_detail_route.h"
#include "app/modules/market/stock/views/index_list.h"
#include "app/modules/market/stock/views/industry_card.h"
#include "app/modules/market/stock/views/information_card.h"
#include "app/modules/market/stock/views/stock_panel.h"
#include "app/modules/market/stock/views/stock_title_widget.h"
#include "app/services/page/page_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/container/view_held_controller.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/widgets/alerts/market_close_alert_widget.h"
#include "app/widgets/containers/refresh_when_shown.h"
#include "app/widgets/pull_to_refresh/pull_to_refresh.h"
#include "app/widgets/visibility/visibility_watcher.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A section in its rounded, tinted shell.
QWidget *sectionShell(QWidget *content, QWidget *parent)
{
    auto *shell = new StockPanel(parent);
    shell->setObjectName(QStringLiteral("stockSection"));
    auto *column = new QVBoxLayout(shell);
    column->setContentsMargins(14, 12, 14, 14);
    content->setParent(shell);
    column->addWidget(content);
    return shell;
}

// Replaces the only widget of a slot.
void fill(QWidget *slot, QWidget *&held, QWidget *next)
{
    // deleteLater() waits for the event loop, so a card may be replaced from within its own tap
    // handler; hiding it now keeps it from taking up layout space until then.
    if (held) {
        held->hide();
        held->deleteLater();
    }
    held = next;
    slot->layout()->addWidget(next);
}

QWidget *slotWidget(QWidget *parent)
{
    // A slot keeps its place in the page's column, so its card can be swapped without knowing the
    // index.
    auto *slot = new QWidget(parent);
    auto *column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    return slot;
}

} // namespace

StockPage::StockPage(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), logic_(StockLogic::obtain(DependencyContainer::instance()))
{
    setObjectName(QStringLiteral("stockPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("stockPageScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);
    auto *content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(12, 8, 12, 12);
    column_->setSpacing(14);
    scroll_->setWidget(content);
    // The content takes the viewport's width, never more: the page scrolls
    // only up and down.
    scroll_->viewport()->installEventFilter(this);

    indices_ = new IndexList([](const MarketListItem &item) {
        MarketListWithoutPageWidget::openDetail(item, MarketType::indices);
    });
    column_->addWidget(sectionShell(new StockTitleWidget(QStringLiteral("Indices"), indices_), content));
    calendarSlot_ = slotWidget(content);
    column_->addWidget(calendarSlot_);
    industrySlot_ = slotWidget(content);
    column_->addWidget(industrySlot_);
    QLabel *hot = StockPanel::keyText(QStringLiteral("marketPage_hotTicker"), 16, 700, content);
    hot->setObjectName(QStringLiteral("stockHotTitle"));
    column_->addWidget(hot);
    stocks_ = new MarketListWithoutPageWidget(MarketType::stock, {.embedded = true}, content);
    column_->addWidget(stocks_);
    column_->addStretch();

    // The strip follows the quotes only while it is on screen (the page is
    // kept behind other destinations): a hidden one catches up when shown.
    auto *indicesRefresh = new RefreshWhenShown(*indices_, [this] { indices_->setRows(logic_->indicesData()); });
    indices_->setRows(logic_->indicesData());
    // The subscriptions live in watches_, the last member declared and so the first destroyed,
    // before logic_ and the other members these callbacks use.
    watches_.push_back(logic_->indicesChanged().subscribe([indicesRefresh](quint64) { indicesRefresh->request(); }));
    watches_.push_back(logic_->calendarsChanged().subscribe([this](quint64) { rebuildCalendars(); }));
    watches_.push_back(logic_->industriesChanged().subscribe([this](quint64) { rebuildIndustries(); }));
    if (const auto pages = DependencyContainer::instance().tryFind<PageService>())
        watches_.push_back(pages->marketOpenFlags().subscribe([this](const auto &) { syncNotice(); }));
    syncNotice();
    // The page may not be in its final window yet, so the face chosen here is provisional;
    // showEvent() checks it again.
    rebuildCalendars();
    rebuildIndustries();

    // A weak pointer, so the pull gesture does not keep the logic alive; once it is gone a pull
    // does nothing.
    const std::weak_ptr<StockLogic> weak = logic_;
    // The gesture ends at once; the reloads go on by themselves.
    pull_ = new PullToRefresh(scroll_, PullToRefresh::atOnce([weak] {
        if (const auto logic = weak.lock())
            logic->refreshData();
    }));
    // Any visible part counts: a fraction of 0.01 already reports the page as visible, 0 as
    // hidden.
    watcher_ = new VisibilityWatcher(this, [this](double fraction) { logic_->handleVisibilityChanged(fraction > 0); });
}

StockPage::~StockPage()
{
    // The destructor body runs before the members go, so logic_ and the subscriptions still exist
    // during this call.
    releaseWhenViewsAreGone(DependencyContainer::instance(), logic_);
}

bool StockPage::eventFilter(QObject *watched, QEvent *event)
{
    // Fixing the width to the viewport's overrides wider minimum sizes in the content: in a 400
    // wide viewport the content is 400, whatever its sections ask for.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && scroll_->widget())
        scroll_->widget()->setFixedWidth(scroll_->viewport()->width());
    if (watched == watchedWindow_ && event->type() == QEvent::Resize)
        syncFace();
    return QWidget::eventFilter(watched, event);
}

void StockPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    syncFace();
}

void StockPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The page can be moved to another window between shows, so the filter moves along with it.
    if (window() != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        // When the page is itself the window no filter is needed, as resizeEvent() already sees
        // its resizes.
        if (watchedWindow_ != this)
            watchedWindow_->installEventFilter(this);
    }
    syncFace();
}

void StockPage::syncFace()
{
    const QWidget *frame = window();
    const bool desktop = DesktopLayoutContext::isDesktopFrame(frame ? frame->width() : width());
    // The face the calendars were last built for.
    if (desktop != desktop_)
        rebuildCalendars();
}

void StockPage::syncNotice()
{
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    notice_.sync(options_.showInlineCloseNotice && pages && !pages->checkMarketIsOpen(MarketType::stock), *column_,
                 [&pages] { return pages->getMarketIsOpenNotice(MarketType::stock); });
}

void StockPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    // The notice is finished text from PageService and has to be fetched again, while titles made
    // by StockPanel::keyText look themselves up.
    if (pages)
        notice_.retext(*column_, [&pages] { return pages->getMarketIsOpenNotice(MarketType::stock); });
}

void StockPage::rebuildCalendars()
{
    // In a desktop window the shell's side rail shows the calendars.
    const QWidget *frame = window();
    // Recorded before the early return, because syncFace() compares against it. Calendar changes
    // in a desktop window build nothing; going back to the narrow face builds the card from the
    // logic's current data.
    desktop_ = DesktopLayoutContext::isDesktopFrame(frame ? frame->width() : width());
    if (desktop_) {
        if (calendar_) {
            calendar_->hide();
            calendar_->deleteLater();
            calendar_ = nullptr;
        }
        calendarSlot_->hide();
        return;
    }
    calendarSlot_->show();
    const auto &financial = logic_->financialCalendar();
    const auto &economic = logic_->economicCalendar();
    InformationCard::Input input;
    input.financialIcons = financial ? financial->icons : QStringList();
    input.economicIcons = economic ? economic->icons : QStringList();
    input.financialCount = financial ? int(financial->number) : 0;
    input.economicCount = economic ? int(economic->number) : 0;
    // One missing calendar is enough for the placeholder; the counts and flag lists set above are
    // then not drawn.
    input.isLoading = !financial || !economic;
    input.compact = false;
    input.showTitle = true;
    // The callbacks are handed on to the panels, so they check that the page still exists before
    // using it; without openCalendar a tap does nothing.
    const QPointer<StockPage> page(this);
    input.onEconomicTap = [page] {
        if (page && page->options_.openCalendar)
            page->options_.openCalendar(page, false);
    };
    input.onFinancialTap = [page] {
        if (page && page->options_.openCalendar)
            page->options_.openCalendar(page, true);
    };
    fill(calendarSlot_, calendar_, sectionShell(new InformationCard(std::move(input)), calendarSlot_));
}

void StockPage::rebuildIndustries()
{
    QList<IndustryCardState> boards;
    for (const StockIndustryListItem &item : logic_->industryList()) {
        // Copied for the tap action, which may run after the logic has replaced its list.
        const QString id = item.id;
        const QString name = item.name;
        boards.append({item.name, item.icon, item.pec, [id, name] { IndustryDetailRoute::open(id, name); }});
    }
    fill(industrySlot_, industries_, sectionShell(new IndustryCard(std::move(boards)), industrySlot_));
}

} // namespace tavrin
