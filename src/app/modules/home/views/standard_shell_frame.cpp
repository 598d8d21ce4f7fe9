/*
 * Builds the rail and the workspaces once, then keeps them in step with the controller and the
 * services through subscriptions. A click on an entry only asks the controller for a page; the
 * selection moves when the page index reports back through refreshSelection. Counter changes
 * refresh the badges, and rebuild the entries when broker support has changed. Entries and
 * workspaces are matched by index alone, so their orders must agree.
 */
#include "app/modules/home/views/standard_shell_frame.h"

#include "app/modules/home/controllers/desktop_destination.h"
#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/controllers/standard_shell_layout.h"
#include "app/modules/home/views/desktop_nav_item.h"
#include "app/modules/home/views/desktop_page_host.h"
#include "app/modules/home/views/face_settings_shortcut.h"
#include "app/modules/home/views/home_page_slots.h"
#include "app/modules/home/views/home_services.h"
#include "app/widgets/desktop_kit/desktop_panel.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <limits>

namespace tavrin {

namespace {

// Caps the count before narrowing: 3000000000 becomes 2147483647, where a bare cast would turn it
// negative.
int badgeValue(qint64 count) { return int(std::min<qint64>(count, std::numeric_limits<int>::max())); }

// A size and weight of its own; the family stays the one the rail
// inherits, so the caption reads in the same face as the entries.
FinancialText *caption(const QString &text, QWidget *parent)
{
    auto *label = new FinancialText(text, {}, parent);
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

} // namespace

StandardShellFrame::StandardShellFrame(HomeController &controller, HomeServices &services, const HomePageSlots &pageSlots,
                                       QWidget *parent)
    : QWidget(parent), controller_(controller), services_(services)
{
    setObjectName(QStringLiteral("standardShellFrame"));
    outer_ = new QHBoxLayout(this);
    // The rail is a flat desktop panel.
    auto *railContent = new QWidget;
    auto *railColumn = new QVBoxLayout(railContent);
    railColumn->setContentsMargins(0, 0, 0, 0);
    railColumn->setSpacing(0);
    if (pageSlots.marketSourceCard) {
        railColumn->addWidget(buildHomePage(pageSlots.marketSourceCard, railContent));
        railColumn->addSpacing(14);
    }
    railColumn->addWidget(caption(QStringLiteral("工作区"), railContent));
    railColumn->addSpacing(8);
    entryColumn_ = new QVBoxLayout;
    entryColumn_->setSpacing(6);
    railColumn->addLayout(entryColumn_);
    railColumn->addStretch(1);
    // Sign-out sits below the stretch and outside entries_, so it takes no part in selection,
    // badges or rebuilding.
    signOut_ = new DesktopNavItem(signOutDestination(), railContent);
    connect(signOut_, &DesktopNavItem::clicked, this, [this] { services_.signOut(); });
    railColumn->addWidget(signOut_);
    railColumn->addSpacing(8);
    version_ = caption(shellVersionLine(services_.version()()), railContent);
    railColumn->addWidget(version_);
    rail_ = new DesktopPanel(railContent, QMargins(12, 12, 12, 10), this);
    rail_->setObjectName(QStringLiteral("standardShellRail"));
    outer_->addWidget(rail_);

    // Every destination's page stays built; the support desk's too, shown
    // only while broker support is usable.
    const QList<const HomePageFactory *> factories{nullptr,           &pageSlots.tradePage,        &pageSlots.pilotHomePage,
                                                   &pageSlots.newsPage,   &pageSlots.chatListPage,     &pageSlots.noticeCenterPage,
                                                   &pageSlots.infoPage,   &pageSlots.supportCenterPage};
    QList<QWidget *> workspaces;
    // The position in this list is the index that refreshSelection shows, so a page moved here
    // needs its destination moved too. Index 0 has no factory of its own and is built from an
    // empty one. The support desk is last, at 7, so leaving out its entry does not shift the pages
    // from 0 to 6.
    for (int i = 0; i < factories.size(); ++i) {
        QWidget *page = factories[i] ? buildHomePage(*factories[i], nullptr) : buildHomePage({}, nullptr);
        // The wrapper may decline by returning null; the bare page then goes into the host, so a
        // declining wrapper must leave the page alive.
        QWidget *workspace = pageSlots.shellWorkspace ? pageSlots.shellWorkspace(i, page, nullptr) : nullptr;
        workspaces << (workspace ? workspace : page);
    }
    workspaces_ = new DesktopPageHost(workspaces, this);
    outer_->addWidget(workspaces_, 1);

    // Both the slot and the observable it returns may be absent; tradeBadge_ then stays null and
    // the trade badge counts as 0.
    if (pageSlots.tradeOrderBadgeCount)
        tradeBadge_ = pageSlots.tradeOrderBadgeCount();
    if (tradeBadge_)
        tradeBadgeWatch_ = tradeBadge_->subscribe([this](int) { refreshCounts(); });
    // The callbacks use the workspaces, the version caption and the entry column, which is why the
    // subscriptions come after all of these are built.
    pageWatch_ = controller_.pageIndex().subscribe([this](int) { refreshSelection(); });
    versionWatch_ = services_.version().subscribe([this](const QString &v) { version_->setSourceText(shellVersionLine(v)); });
    counterWatches_ = services_.watchCounters([this] {
        // brokerSupport_ is the value the present entries were built with, so an ordinary counter
        // change does not rebuild them.
        if (services_.canUseBrokerSupport() != brokerSupport_)
            rebuildEntries();
        refreshCounts();
    });
    rebuildEntries();
    applyMetrics();
    shortcuts_ = bindFaceSettingsShortcut(this, pageSlots);
}

QString StandardShellFrame::versionText() const { return version_->shownText(); }

void StandardShellFrame::rebuildEntries()
{
    brokerSupport_ = services_.canUseBrokerSupport();
    // Deleting a widget also takes it out of its layout, so entryColumn_ is empty before the new
    // entries are added.
    qDeleteAll(entries_);
    entries_.clear();
    const QList<DesktopDestination> destinations = standardShellDestinations(brokerSupport_);
    for (int i = 0; i < destinations.size(); ++i) {
        // The parent is the rail's content widget, reached through the sign-out entry, which
        // therefore has to exist before the first rebuild.
        auto *entry = new DesktopNavItem(destinations[i], signOut_->parentWidget());
        connect(entry, &DesktopNavItem::clicked, this, [this, i] { controller_.changePage(i); });
        entryColumn_->addWidget(entry);
        entries_ << entry;
    }
    // New entries carry neither selection nor badge, and their number may have changed, so the
    // page index is clamped again too.
    refreshSelection();
    refreshCounts();
}

void StandardShellFrame::refreshSelection()
{
    // The clamped value is not written back to the controller. If the support entry goes while its
    // page is open, another entry is selected, and the support desk is selected again when its
    // entry returns, provided the page index has not moved.
    selected_ = clampedPageIndex(controller_.pageIndex()(), int(entries_.size()));
    for (int i = 0; i < entries_.size(); ++i)
        entries_[i]->setSelected(i == selected_);
    workspaces_->showIndex(selected_);
}

void StandardShellFrame::refreshCounts()
{
    for (DesktopNavItem *entry : std::as_const(entries_)) {
        switch (entry->destination().badge) {
        case DesktopBadgeSource::tradeOrders:
            entry->setBadgeCount(tradeBadge_ ? (*tradeBadge_)() : 0);
            break;
        case DesktopBadgeSource::chatEntries:
            entry->setBadgeCount(badgeValue(services_.chatEntryCount()));
            break;
        case DesktopBadgeSource::notificationCenter:
            entry->setBadgeCount(badgeValue(services_.notificationCenterCount()));
            break;
        case DesktopBadgeSource::notices:
            entry->setBadgeCount(badgeValue(services_.noticeCount()));
            break;
        case DesktopBadgeSource::none:
            entry->setBadgeCount(0);
            break;
        }
    }
}

void StandardShellFrame::applyMetrics()
{
    const StandardShellMetrics metrics = standardShellMetrics(width());
    // The rail's box is the rail width; the panel keeps room for its shadow beside it.
    const QMargins room = DesktopPanel::shadowRoom();
    // A rail width of 200 with 8 of shadow room on each side, for instance, gives a widget 216
    // wide.
    rail_->setFixedWidth(metrics.railWidth + room.left() + room.right());
    outer_->setContentsMargins(metrics.outerPadding, metrics.outerPadding, metrics.outerPadding, metrics.outerPadding);
    outer_->setSpacing(metrics.gap);
}

void StandardShellFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyMetrics();
}

} // namespace tavrin
