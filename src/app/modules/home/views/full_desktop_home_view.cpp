/*
 * Puts the full-desktop home page together: the top navigation, a stack of destination pages and
 * an optional status bar. User actions change state_, and rebuild() then brings the navigation,
 * the current page and the toolbar in line with it. Toolbars come from the workspace keys that the
 * page bodies were built with, so a second rebuild is queued on a zero-delay timer for workspaces
 * that become ready later. Timers and coroutines can outlast the view, so they check a watch on
 * alive_ before touching members.
 */
#include "app/modules/home/views/full_desktop_home_view.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/desktop_application_shortcuts.h"
#include "app/modules/home/views/full_desktop_top_navigation.h"
#include "app/modules/home/widgets/community/full_desktop_community_dashboard.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/desktop/desktop_display_settings.h"
#include "app/utils/desktop/desktop_window_controller.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scale.h"
#include "app/widgets/toast/snack_bar.h"
#include "theme/desktop_role_colors.h"

#include <QEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace tavrin {

namespace {


} // namespace

FullDesktopHomeView::FullDesktopHomeView(FullDesktopHomeSlots pageSlots, CommunityClientSlots community, QWidget *parent)
    : QWidget(parent), slots_(std::move(pageSlots))
{
    setObjectName(QStringLiteral("fullDesktopHomeView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    top_ = new FullDesktopTopNavigation(this);
    connect(top_, &FullDesktopTopNavigation::destinationSelected, this, &FullDesktopHomeView::selectDestination);
    connect(top_, &FullDesktopTopNavigation::notificationsToggled, this, &FullDesktopHomeView::toggleNotifications);
    column->addWidget(top_);
    column->addSpacing(8);

    // The quant and assets dashboards switch sections, and with them toolbars.
    for (FullDesktopWorkspaceKey *key : {&quantKey_, &assetsKey_})
        key->setToolbarChanged([this] { refreshWorkspaceToolbarAfterFrame(); });
    // The order of the addWidget() calls is the page numbering that state_.pageIndex() selects by:
    // trade 0, market 1, quant 2, assets 3, news 4, community 5, notifications 6. Moving or
    // inserting a page here shifts the ones after it, and rebuild() also tests for news by the
    // number 4.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildBody(slots_.trade, FullDesktopWorkspaces::trade(), tradeKey_));
    pages_->addWidget(buildBody(slots_.market, FullDesktopWorkspaces::market(), marketKey_));
    // The quant dashboard builds its sections' workspaces itself; a slot
    // of one workspace opens on the data management.
    pages_->addWidget(buildBody(slots_.quant, FullDesktopWorkspaces::quantDataManagement(), quantKey_));
    pages_->addWidget(buildBody(slots_.assets, FullDesktopWorkspaces::assets(), assetsKey_));
    // Only an empty host goes into the stack, which holds index 4 for news; ensureNewsPage() fills
    // it when that page is first shown.
    newsHost_ = new QWidget;
    newsHost_->setObjectName(QStringLiteral("newsPageHost"));
    new QVBoxLayout(newsHost_);
    newsHost_->layout()->setContentsMargins(0, 0, 0, 0);
    pages_->addWidget(newsHost_);
    community_ = new FullDesktopCommunityDashboard(communityKey_, slots_.communityWorkspace, std::move(community));
    pages_->addWidget(community_);
    pages_->addWidget(buildBody(slots_.notifications, FullDesktopWorkspaces::notifications(), noticeKey_));
    column->addWidget(pages_, 1);
    column->addSpacing(2);
    if (slots_.bottomStatusBar)
        column->addWidget(buildHomePage(slots_.bottomStatusBar, this));

    shortcuts_ = new DesktopApplicationShortcuts(this, [this](const QString &id) {
        startDetached(handleShortcut(id), QStringLiteral("desktop shortcut"));
    });
    textScaleWatch_ = DesktopDisplaySettings::textScale().subscribe([this](double factor) { applyTextScale(*this, factor); });
    // A factor that already differs from the default is applied here at once, without waiting for
    // the subscription to report a change.
    if (DesktopDisplaySettings::textScale()() != DesktopDisplaySettings::defaultTextScale)
        applyTextScale(*this, DesktopDisplaySettings::textScale()());
    rebuild();
    // On the very first build no workspace exists yet.
    refreshWorkspaceToolbarAfterFrame();
}

FullDesktopHomeView::~FullDesktopHomeView() = default;

QWidget *FullDesktopHomeView::buildBody(const DestinationBodyFactory &factory, const DestinationWorkspace &workspace,
                                        FullDesktopWorkspaceKey &key)
{
    // A factory that returns null is treated like an empty slot. The stack therefore gets a widget
    // for this index either way, and the pages behind it keep their numbers. Bodies are created
    // without a parent, as the stack takes them over in addWidget().
    QWidget *body = factory ? factory(workspace, key, nullptr) : nullptr;
    if (!body) {
        body = new QWidget;
        body->setObjectName(QStringLiteral("emptyDestination"));
    }
    return body;
}

FullDesktopWorkspaceKey &FullDesktopHomeView::workspaceKey(FullDesktopToolbarSource source)
{
    switch (source) {
    case FullDesktopToolbarSource::notices:
        return noticeKey_;
    case FullDesktopToolbarSource::market:
        return marketKey_;
    case FullDesktopToolbarSource::quant:
        return quantKey_;
    case FullDesktopToolbarSource::assets:
        return assetsKey_;
    case FullDesktopToolbarSource::community:
        return communityKey_;
    // No toolbar source maps to the trade key merely so that a reference can be returned; both
    // callers deal with none before they ask for a key.
    case FullDesktopToolbarSource::trade:
    case FullDesktopToolbarSource::none:
        break;
    }
    return tradeKey_;
}

void FullDesktopHomeView::ensureNewsPage()
{
    if (newsBuilt_)
        return;
    // Set before the page is built, so the factory is called at most once, however often news is
    // selected.
    newsBuilt_ = true;
    newsHost_->layout()->addWidget(buildHomePage(slots_.newsPage, newsHost_));
}

void FullDesktopHomeView::rebuild()
{
    // The labels are translated anew on each call, which is why a language change needs nothing
    // more than a rebuild.
    QList<FullDesktopDestination> destinations;
    for (const QString &id : FullDesktopHomeState::destinationIds())
        destinations << FullDesktopDestination{id, fullDesktopText(FullDesktopHomeState::destinationLabel(id))};
    top_->setDestinations(destinations, state_.activeDestination(), state_.notificationsOpen());
    // The news content has to be in its host before the stack switches to it, or the first visit
    // would show an empty page.
    if (state_.pageIndex() == 4)
        ensureNewsPage();
    pages_->setCurrentIndex(state_.pageIndex());
    // A new toolbar is built without a parent on each call and handed to the top navigation; it
    // stays null when the state names no source.
    QWidget *toolbar = nullptr;
    switch (const FullDesktopToolbarSource source = state_.toolbarSource()) {
    case FullDesktopToolbarSource::none:
        break;
    case FullDesktopToolbarSource::community:
        toolbar = community_->buildToolbar(nullptr);
        break;
    default:
        toolbar = workspaceKey(source).buildToolbar(nullptr);
        break;
    }
    top_->setToolbar(toolbar);
    update();
}

void FullDesktopHomeView::selectDestination(const QString &id)
{
    if (!FullDesktopHomeState::destinationIds().contains(id))
        return;
    state_.selectDestination(id);
    rebuild();
    if (id == QStringLiteral("community"))
        community_->openCommunity();
    if (id == QStringLiteral("algo_trade") && slots_.quantPageOpened) {
        const AliveToken::Watch alive = alive_.watch();
        // The zero delay lets control return to the event loop before the slot runs, so the page
        // switch made by rebuild() comes first.
        afterFrame_.push_back(Clock::current().singleShot(std::chrono::milliseconds(0), [this, alive] {
            if (!alive.expired())
                slots_.quantPageOpened();
        }));
    }
    if (id != QStringLiteral("news"))
        refreshWorkspaceToolbarAfterFrame();
}

void FullDesktopHomeView::toggleNotifications()
{
    state_.toggleNotifications();
    rebuild();
    refreshWorkspaceToolbarAfterFrame();
}

void FullDesktopHomeView::refreshWorkspaceToolbarAfterFrame()
{
    // Each refresh appends a timer, so finished ones are dropped here to keep the queue short.
    // Trimming stops at the first active timer; finished ones behind it wait for a later call.
    while (!afterFrame_.empty() && !afterFrame_.front().isActive())
        afterFrame_.pop_front();
    const AliveToken::Watch alive = alive_.watch();
    afterFrame_.push_back(Clock::current().singleShot(std::chrono::milliseconds(0), [this, alive] {
        if (alive.expired())
            return;
        // Read when the timer fires, not when it was queued. If market and then assets are
        // selected before it fires, both callbacks work on assets.
        const FullDesktopToolbarSource source = state_.toolbarSource();
        if (source == FullDesktopToolbarSource::none)
            return;
        // Without a workspace state the toolbar from the previous rebuild stays in place.
        if (workspaceKey(source).state())
            rebuild();
    }));
}

// The id is taken by value because the coroutine can suspend, and a reference to the caller's
// string might not outlive that. An id that matches no command and no destination does nothing.
QCoro::Task<void> FullDesktopHomeView::handleShortcut(QString commandId)
{
    if (commandId == QStringLiteral("app.search")) {
        co_await openSearch();
    } else if (commandId == QStringLiteral("app.settings")) {
        if (slots_.openSettings) {
            auto settings = slots_.openSettings(this);
            co_await std::move(settings);
        }
    } else if (commandId == QStringLiteral("app.notifications")) {
        toggleNotifications();
    } else if (commandId == QStringLiteral("app.fullscreen")) {
        co_await toggleFullScreen();
    } else if (const auto destination = FullDesktopHomeState::destinationForCommand(commandId)) {
        selectDestination(*destination);
    }
}

QCoro::Task<void> FullDesktopHomeView::openSearch()
{
    if (openingSearch_ || !slots_.openSearch)
        co_return;
    // Stays set until the search page closes, so pressing the shortcut again meanwhile opens no
    // second page.
    openingSearch_ = true;
    const AliveToken::Watch alive = alive_.watch();
    try {
        auto search = slots_.openSearch(this);
        co_await std::move(search);
    } catch (...) {
        // The view may have been destroyed during the wait, so the flag is reset only while it is
        // alive. The reset is needed on failure too, or search could not be opened again; the
        // exception then goes on to the caller.
        if (!alive.expired())
            openingSearch_ = false;
        throw;
    }
    if (!alive.expired())
        openingSearch_ = false;
}

QCoro::Task<void> FullDesktopHomeView::toggleFullScreen()
{
    if (togglingFullScreen_)
        co_return;
    togglingFullScreen_ = true;
    const AliveToken::Watch alive = alive_.watch();
    // Remembered to detect a toggle that completes without effect: if the window was not full
    // screen before and still is not afterwards, the user is told to restart the application.
    const bool before = DesktopWindowController::isFullScreen()();
    try {
        auto toggle = DesktopWindowController::toggleFullScreen();
        co_await std::move(toggle);
        if (!alive.expired() && DesktopWindowController::isFullScreen()() == before)
            showSnack(QStringLiteral("请完全退出并重新启动应用后再试"));
    } catch (...) {
        if (!alive.expired())
            showSnack(QStringLiteral("无法切换全屏"));
    }
    if (!alive.expired())
        togglingFullScreen_ = false;
}

void FullDesktopHomeView::showSnack(const QString &sourceText)
{
    if (QWidget *host = window())
        SnackBar::show(host, fullDesktopText(sourceText));
}

void FullDesktopHomeView::changeEvent(QEvent *event)
{
    // The base class handles the event first. A style change then needs only a repaint, as
    // paintEvent() looks its colours up on each call.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    else if (event->type() == QEvent::StyleChange)
        update();
}

void FullDesktopHomeView::paintEvent(QPaintEvent *)
{
    // Fills the whole view, which shows in the spacing of 8 below the navigation and of 2 below
    // the pages, where no child widget lies.
    QPainter painter(this);
    painter.fillRect(rect(), FullDesktopPalette::isDark(this) ? FullDesktopPalette::role(&DesktopRoleColors::homeBackdrop, this)
                                                               : ColorSchemeExtension::surfaceColor(this));
}

} // namespace tavrin
