/*
 * Builds the window's top bar and keeps its parts up to date from services and from its own
 * TopNavigationState. Options carry the data sources, so the bar can be built on other sources
 * than the application's. The row is made once; later calls swap the tabs or the toolbar, and
 * restyle() and fitToWidth() then bring appearance and width into line. Since restyle() may show
 * or hide the account selector, the width is fitted after it.
 */
#include "app/modules/home/views/full_desktop_top_navigation.h"

#include "app/config/app_config.h"
#include "app/dataSdk/ws/notification_count_service.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/home_icons.h"
#include "app/modules/home/widgets/bars/sideways_tab_strip.h"
#include "app/modules/home/widgets/bars/top_bar_connection_chip.h"
#include "app/modules/home/widgets/bars/top_bar_icon_button.h"
#include "app/modules/home/widgets/bars/top_navigation_actions.h"
#include "app/modules/home/widgets/bars/top_navigation_tab.h"
#include "app/modules/home/widgets/workspace/dock_menu_button.h"
#include "app/services/page/page_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

namespace tavrin {

namespace {

// A fixed gap of the bar's row that hides with the part it stands before.
QWidget *gap(int width, QWidget *parent)
{
    auto *spacer = new QWidget(parent);
    // The height of 1 keeps the gap from affecting the height of the row.
    spacer->setFixedSize(width, 1);
    return spacer;
}

bool showsAccountSelector(const QString &destination)
{
    return destination == u"trade" || destination == u"assets";
}

} // namespace

// Each source is filled in if its service is found now. A service registered later is not picked
// up by these options, and without the socket build() makes no connection chip.
FullDesktopTopNavigation::Options FullDesktopTopNavigation::Options::app()
{
    Options options;
    DependencyContainer &container = DependencyContainer::instance();
    options.state.apiOrigin = [] { return AppConfig::api(); };
    if (const std::shared_ptr<PageService> page = container.tryFind<PageService>()) {
        const std::weak_ptr<PageService> weak = page;
        options.brand.read = [weak] {
            const auto service = weak.lock();
            // The first call gets the observable and the second reads its value; a null pointer is
            // passed on when the service is gone.
            return TopBarBrand::from(service ? service->makerInfo()().get() : nullptr);
        };
        options.brand.watch = [page](std::function<void()> changed) {
            std::vector<Subscription> watches;
            watches.push_back(page->makerInfo().subscribe([changed](const auto &) { changed(); }));
            return watches;
        };
    }
    if (const std::shared_ptr<WebSocketService> socket = WebSocketService::maybeTo()) {
        const std::weak_ptr<WebSocketService> weak = socket;
        options.connected.read = [weak] {
            const auto service = weak.lock();
            return service && service->isConnected()();
        };
        options.connected.watch = [socket](std::function<void()> changed) {
            std::vector<Subscription> watches;
            watches.push_back(socket->isConnected().subscribe([changed](const bool &) { changed(); }));
            return watches;
        };
    }
    if (const auto counts = container.tryFind<NotificationCountService>()) {
        const std::weak_ptr<NotificationCountService> weak = counts;
        options.notificationCount.read = [weak] {
            const auto service = weak.lock();
            return service ? service->notificationCenterCount() : qint64(0);
        };
        options.notificationCount.watch = [counts](std::function<void()> changed) {
            std::vector<Subscription> watches;
            // The count shown is one total, but it is watched through two parts, so a change of
            // either has it read again.
            watches.push_back(counts->systemNoticeCount().subscribe([changed](const qint64 &) { changed(); }));
            watches.push_back(counts->friendRequestCount().subscribe([changed](const qint64 &) { changed(); }));
            return watches;
        };
    }
    options.account = DesktopAccountSelector::Services::app();
    options.profile = DesktopProfileButton::Services::app();
    options.loadImage = [](QUrl url) { return NetworkImageLoader::shared().load(std::move(url)); };
    return options;
}

FullDesktopTopNavigation::FullDesktopTopNavigation(QWidget *parent) : FullDesktopTopNavigation(Options::app(), parent) {}

// The state is made from options_, not from the argument, which has been moved from by then.
// build() comes before the subscriptions because their handlers use the brand block and the chip.
// The state starts last, when the widgets it reports to exist and show their first values.
FullDesktopTopNavigation::FullDesktopTopNavigation(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), state_(std::make_unique<TopNavigationState>(options_.state))
{
    setObjectName(QStringLiteral("fullDesktopTopNavigation"));
    setFixedHeight(barHeight);
    build();
    watches_.push_back(state_->lastQuoteAt().subscribe(
        [this](const std::optional<qint64> &) { brand_->setFreshness(state_->lastQuoteLabel()); }));
    watches_.push_back(state_->latency().subscribe([this](const LatencyReading &) { showLatency(); }));
    brand_->setFreshness(state_->lastQuoteLabel());
    showLatency();
    restyle();
    state_->start();
}

// The child widgets are deleted later, by the base class. The subscriptions are let go before the
// state is disposed of, since their handlers reach into both the state and the widgets.
FullDesktopTopNavigation::~FullDesktopTopNavigation()
{
    alive_.end();
    watches_.clear();
    state_->dispose();
}

void FullDesktopTopNavigation::build()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
    row->setSpacing(0);

    brand_ = new TopBarBrandBlock(options_.loadImage, this);
    for (Subscription &watch : options_.brand.follow([this](const TopBarBrand &brand) { brand_->setBrand(brand); }))
        watches_.push_back(std::move(watch));
    row->addWidget(brand_);
    row->addSpacing(10);

    tabStrip_ = new SidewaysTabStrip(this);
    tabStrip_->setObjectName(QStringLiteral("topNavigationTabStrip"));
    tabStrip_->setFixedHeight(barHeight);
    auto *tabs = new QWidget(tabStrip_);
    tabs->setObjectName(QStringLiteral("topNavigationTabs"));
    tabs->setFixedHeight(barHeight);
    tabRow_ = new QHBoxLayout(tabs);
    tabRow_->setContentsMargins(0, 0, 0, 0);
    tabRow_->setSpacing(0);
    // The tabs are inserted before this stretch, which holds them to the left.
    tabRow_->addStretch(1);
    tabStrip_->setTabs(tabs);
    // The one stretching item of the row, so the strip takes the room that the other parts leave.
    row->addWidget(tabStrip_, 1);

    // Without a connection source chip_ stays null, which showLatency() allows for.
    if (options_.connected) {
        chipGap_ = gap(12, this);
        row->addWidget(chipGap_);
        chip_ = new TopBarConnectionChip(this);
        row->addWidget(chip_);
        for (Subscription &watch : options_.connected.follow([this](const bool &on) { chip_->setConnected(on); }))
            watches_.push_back(std::move(watch));
    }
    if (options_.account.inputs) {
        selectorGap_ = gap(12, this);
        row->addWidget(selectorGap_);
        selector_ = new DesktopAccountSelector(options_.account, this);
        row->addWidget(selector_);
    }
    toolbarGap_ = gap(12, this);
    // A hidden widget takes no room in the row, so an empty toolbar slot leaves no stray 12
    // pixels.
    toolbarGap_->hide();
    row->addWidget(toolbarGap_);
    toolbarSlot_ = new QHBoxLayout;
    toolbarSlot_->setContentsMargins(0, 0, 0, 0);
    row->addLayout(toolbarSlot_);

    row->addSpacing(18);
    notifications_ = new TopBarIconButton(homeIcon(Icon::bell), this);
    notifications_->setObjectName(QStringLiteral("topNavigationNotifications"));
    connect(notifications_, &QToolButton::clicked, this, &FullDesktopTopNavigation::notificationsToggled);
    for (Subscription &watch :
         options_.notificationCount.follow([this](const qint64 &count) { notifications_->setDot(count > 0); }))
        watches_.push_back(std::move(watch));
    row->addWidget(notifications_);
    row->addSpacing(14);
    settings_ = new TopBarIconButton(Icon::gear, this);
    settings_->setObjectName(QStringLiteral("topNavigationSettings"));
    connect(settings_, &QToolButton::clicked, this, &FullDesktopTopNavigation::openSettings);
    row->addWidget(settings_);
    row->addSpacing(14);
    profile_ = new DesktopProfileButton(options_.profile, this);
    connect(profile_, &QToolButton::clicked, this, &FullDesktopTopNavigation::openAccount);
    row->addWidget(profile_);
}

QToolButton *FullDesktopTopNavigation::notificationsButton() const { return notifications_; }
QToolButton *FullDesktopTopNavigation::settingsButton() const { return settings_; }

// The tabs are rebuilt when the list differs; a change of the active id or of the open
// notifications just restyles. The active id is stored first, as restyle() compares each
// destination with it.
void FullDesktopTopNavigation::setDestinations(const QList<FullDesktopDestination> &destinations,
                                               const QString &activeId, bool notificationsOpen)
{
    activeId_ = activeId;
    notificationsOpen_ = notificationsOpen;
    if (destinations != destinations_) {
        destinations_ = destinations;
        qDeleteAll(tabs_);
        tabs_.clear();
        for (const FullDesktopDestination &destination : destinations_) {
            auto *tab = new TopNavigationTab(destination.label, tabStrip_->widget());
            tab->setObjectName(QStringLiteral("topNavigationTab_") + destination.id);
            // The id is captured by value, since destinations_ may be replaced while the tab is in
            // use.
            connect(tab, &QPushButton::clicked, this, [this, id = destination.id] {
                // A click keeps the check state the bar decides.
                restyle();
                emit destinationSelected(id);
            });
            // The number of tabs so far is the index just before the trailing stretch: the first
            // tab goes to 0, the third to 2.
            tabRow_->insertWidget(int(tabs_.size()), tab, 0, Qt::AlignTop);
            tabs_ << tab;
        }
    }
    restyle();
    fitToWidth();
}

// The bar takes ownership: the earlier toolbar is deleted and the new one becomes a child. Null
// removes the toolbar.
void FullDesktopTopNavigation::setToolbar(QWidget *toolbar)
{
    // Without this, passing the current toolbar again would delete the very widget about to be
    // placed.
    if (toolbar_ == toolbar)
        return;
    delete toolbar_;
    toolbar_ = toolbar;
    toolbarGap_->setVisible(toolbar_ != nullptr);
    if (toolbar_) {
        toolbar_->setParent(this);
        toolbarSlot_->addWidget(toolbar_, 0, Qt::AlignVCenter);
        // setParent() hides a widget, so it has to be shown again.
        toolbar_->show();
    }
    fitToWidth();
}

// Level 0 shows everything in full, 1 makes the toolbar's dock buttons compact and 2 the brand
// block as well. Both parts are set on each call, so going back to a lower level restores them.
void FullDesktopTopNavigation::applyDensity(int density)
{
    density_ = density;
    if (toolbar_) {
        for (DockMenuButton *button : toolbar_->findChildren<DockMenuButton *>())
            button->setCompact(density_ >= 1);
    }
    brand_->setCompact(density_ >= 2);
    // Drops the cached size hints, so that neededWidth() measures the level just applied.
    layout()->invalidate();
}

int FullDesktopTopNavigation::neededWidth() const
{
    // The row as its parts ask, with the tab strip at the tabs' own width.
    const QList<int> edges = tabStrip_->tabEdges();
    const int tabs = edges.isEmpty() ? 0 : edges.last();
    // With a row hint of 900, a strip hint of 200 and tabs ending at 420, the bar needs 900 - 200
    // + 420 = 1120 pixels.
    return layout()->sizeHint().width() - tabStrip_->sizeHint().width() + tabs;
}

void FullDesktopTopNavigation::fitToWidth()
{
    // The destinations come first: the bar gives up labels and names before
    // a tab would leave the window.
    int density = 0;
    // Each fit starts from the full form, so a window made wider gets its labels back. At a width
    // of 1000, with needs of 1120, 1040 and 960 at levels 0, 1 and 2, it stops at 2. If the last
    // level is still too wide, the loop ends there.
    applyDensity(density);
    while (density < maximumDensity && neededWidth() > width())
        applyDensity(++density);
}

void FullDesktopTopNavigation::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToWidth();
}

void FullDesktopTopNavigation::showLatency()
{
    if (chip_)
        chip_->setLatency(state_->latency()(), TopNavigationState::latencyTooltip(state_->apiOrigin()));
}

void FullDesktopTopNavigation::openSettings()
{
    // Looked up on each click, so actions registered after the bar was built are found; with none,
    // the click does nothing.
    const auto actions = DependencyContainer::instance().tryFind<TopNavigationActions>();
    if (actions && actions->openSettings)
        startDetached(actions->openSettings(this), QStringLiteral("settings dialog"));
}

void FullDesktopTopNavigation::openAccount()
{
    const auto actions = DependencyContainer::instance().tryFind<TopNavigationActions>();
    if (actions && actions->openAccount)
        startDetached(actions->openAccount(this), QStringLiteral("account dialog"));
}

void FullDesktopTopNavigation::restyle()
{
    for (int i = 0; i < tabs_.size(); ++i) {
        // tabs_ and destinations_ run in parallel, index by index; setDestinations() changes both
        // together.
        tabs_[i]->setChecked(destinations_[i].id == activeId_);
        // The cast holds because setDestinations() puts nothing but TopNavigationTab into the
        // list.
        static_cast<TopNavigationTab *>(tabs_[i])->restyle();
        tabs_[i]->update();
    }
    const bool selector = selector_ && showsAccountSelector(activeId_);
    if (selector_) {
        // The gap follows the selector, or 12 empty pixels would remain outside the trade and
        // assets destinations.
        selector_->setVisible(selector);
        selectorGap_->setVisible(selector);
    }
    notifications_->setActive(notificationsOpen_);
    // Tooltips are set here and not in build(), so that a change of language renews them.
    notifications_->setToolTip(fullDesktopText(QStringLiteral("消息中心")));
    settings_->setToolTip(fullDesktopText(QStringLiteral("系统设置")));
    profile_->setToolTip(fullDesktopText(QStringLiteral("我的账户")));
    // Set on the strip, not on the bar: a style sheet on the bar itself would send it a
    // StyleChange, and changeEvent() would call restyle() again.
    tabStrip_->setStyleSheet(
        QStringLiteral("QScrollArea, QWidget#topNavigationTabs { background: transparent; }"));
    tabStrip_->viewport()->setAutoFillBackground(false);
    update();
}

void FullDesktopTopNavigation::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
    if (event->type() == QEvent::LanguageChange) {
        // The label is fetched again as text, because no new quote may arrive to renew it.
        brand_->setFreshness(state_->lastQuoteLabel());
        restyle();
        fitToWidth();
        // The tabs and the toolbar hear of the language after the bar: the
        // row is fitted again once their new texts have set their widths.
        refit_.schedule();
    }
}

void FullDesktopTopNavigation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FullDesktopPalette::isDark(this) ? FullDesktopPalette::canvas(this) : QColor(Qt::white));
    // The bottom line is drawn after the ground, which covers the whole bar.
    painter.fillRect(QRect(0, height() - 1, width(), 1), FullDesktopPalette::line(this));
}

} // namespace tavrin
