#include "screenshots/standard_shell_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/controllers/desktop_destination.h"
#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/views/home_icons.h"
#include "app/modules/home/widgets/standard_shell/market_rail_overview.h"
#include "app/modules/home/widgets/standard_shell/standard_market_workspace.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/home/widgets/standard_shell/standard_workspace.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_kit/desktop_empty_state.h"
#include "screenshots/gallery_parts.h"

#include <QVBoxLayout>

namespace tavrin {

namespace {

// A broker with five markets, forex open and stock closed without a
// period, and a few unread notices.
class DemoMarketServices final : public MarketWorkspaceServices {
public:
    DemoMarketServices()
        : menu_(QStringList{QStringLiteral("stock"), QStringLiteral("forex"), QStringLiteral("spot"),
                            QStringLiteral("crypto"), QStringLiteral("etf")})
    {
    }
    const Observable<QStringList> &marketMenu() const override { return menu_; }
    const Observable<MakerInfo> &makerInfo() const override { return maker_; }
    bool isMarketOpen(const QString &key) const override { return key == u"forex"; }
    QString closedNotice(const QString &) const override { return {}; }
    qint64 noticeCount() const override { return 7; }
    const Observable<UnreadCounts> *unreadByChannel() const override { return &unread_; }
    std::vector<Subscription> watchStatus(std::function<void()>) const override { return {}; }

private:
    Observable<QStringList> menu_;
    Observable<MakerInfo> maker_;
    Observable<UnreadCounts> unread_;
};

// A signed-in demo user without a pilot application.
class DemoWorkspaceServices final : public StandardWorkspaceServices {
public:
    qint64 noticeCount() const override { return 7; }
    bool pilotOpened() const override { return false; }
    std::optional<JsonValue> storedUser(UserStoreKey) const override { return std::nullopt; }
    AccountProfileTexts profile() const override { return {}; }
    bool verified() const override { return false; }
    void openSettings() override {}
    std::vector<Subscription> watch(std::function<void()>) const override { return {}; }
};

// Owns what the shown workspace reads for as long as the screen lives.
class ShellScreen final : public GalleryPage {
public:
    ShellScreen()
    {
        KeyTranslator::install();
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(18, 18, 18, 18);
    }
    // The views go before the parts they use.
    ~ShellScreen() override { qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)); }

    void add(QWidget *view) { layout()->addWidget(view); }

    // Runs once the screen has its size.
    std::function<void()> onShown;

    DependencyContainer container;
    HomeController controller;
    StandardShellPages pages;

protected:
    void showEvent(QShowEvent *event) override
    {
        GalleryPage::showEvent(event);
        if (onShown)
            QMetaObject::invokeMethod(this, [run = std::exchange(onShown, {})] { run(); }, Qt::QueuedConnection);
    }
};

StandardMarketWorkspace *addMarketWorkspace(ShellScreen &screen)
{
    screen.controller.changeDesktopMarket(1);
    auto *workspace = new StandardMarketWorkspace(
        {screen.controller, std::make_shared<DemoMarketServices>(), StandardShellLogics(screen.container), screen.pages});
    screen.add(workspace);
    return workspace;
}

} // namespace

std::unique_ptr<QWidget> standardMarketOverviewScreen(const ScreenContext &)
{
    auto screen = std::make_unique<ShellScreen>();
    StandardMarketWorkspace *workspace = addMarketWorkspace(*screen);
    ShellScreen *page = screen.get();
    // The dialog is drawn inside the page so that the picture holds it.
    page->onShown = [page, workspace] {
        auto *dialog = new MarketRailOverview(
            workspace->statusValues(), [workspace](QWidget *parent) { return workspace->overviewRails(parent); }, page);
        dialog->setWindowFlags(Qt::Widget);
        dialog->setFixedHeight(qRound(page->height() * 0.78));
        dialog->move((page->width() - dialog->width()) / 2, (page->height() - dialog->height()) / 2);
        dialog->show();
        dialog->raise();
    };
    return screen;
}

std::unique_ptr<QWidget> standardTradeHeaderScreen(const ScreenContext &)
{
    auto screen = std::make_unique<ShellScreen>();
    const DesktopDestination trade = standardShellDestinations(true).value(1);
    auto *page = new DesktopEmptyState(homeIcon(Icon::swap), keyText(trade.label));
    screen->add(new StandardWorkspace(
        1, trade, page,
        {std::make_shared<DemoWorkspaceServices>(), StandardShellLogics(screen->container), screen->pages}));
    return screen;
}

} // namespace tavrin
