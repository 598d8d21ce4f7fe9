/*
 * Builds the home screens and a desktop dialog from demo data instead of an account. The shell
 * pictures share one builder, which sets up the translator and store, picks the page, and gives
 * the home view demo pages and docking workspaces whose layouts live in memory. The compact face
 * is built directly over the same kind of controller and services. A common screen widget holds
 * those shared objects and removes its views before releasing them.
 */
#include "screenshots/home_gallery.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/key_translator.h"
#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/views/compact_home_face.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/views/home_icons.h"
#include "app/modules/home/views/home_services.h"
#include "app/modules/home/views/home_view.h"
#include "app/modules/home/widgets/workspace/docking_destination_body.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/utils/format/key_text.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/desktop_kit/desktop_empty_state.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "screenshots/docking_workspace_gallery.h"
#include "screenshots/gallery_parts.h"

#include <QCoroTask>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>

namespace tavrin {

namespace {

// The services of a signed-in demo account: the given mode, a version,
// a few unread counts and broker support.
class DemoHomeServices final : public HomeServices {
public:
    // The values are fixed, so the pictures do not depend on an account.
    explicit DemoHomeServices(DesktopUiMode mode) : mode_(mode), version_(QStringLiteral(" 1.4.0")) {}
    const Observable<DesktopUiMode> &desktopUiMode() const override { return mode_; }
    const Observable<QString> &version() const override { return version_; }
    void signOut() override {}
    qint64 noticeCount() const override { return 7; }
    qint64 chatEntryCount() const override { return 3; }
    qint64 notificationCenterCount() const override { return 12; }
    bool canUseBrokerSupport() const override { return true; }
    // The counts do not change, so there is nothing to subscribe to and the callback is dropped.
    std::vector<Subscription> watchCounters(std::function<void()>) const override { return {}; }

private:
    Observable<DesktopUiMode> mode_;
    Observable<QString> version_;
};

// Shows the owned parts for as long as the screen lives.
class HomeScreen final : public QWidget {
public:
    HomeScreen(std::shared_ptr<HomeController> controller, std::shared_ptr<HomeServices> services)
        : controller_(std::move(controller)), services_(std::move(services))
    {
        // A layout created with a widget as its parent installs itself there, which is why
        // layout() is valid on the next line.
        new QHBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
    }
    // The views go before the parts they use.
    ~HomeScreen() override { qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)); }

    // Members are destroyed before the QWidget base deletes its children. Without the destructor
    // above, the views would still exist after these references were released.
    std::shared_ptr<HomeController> controller_;
    std::shared_ptr<HomeServices> services_;
};

// A demo page: an empty state naming the page.
HomePageFactory demoPage(Icon icon, const char *text)
{
    // The text is translated when the page is built, not when the factory is made. Only the
    // pointer is captured, so the text must outlive the factory, as the string literals below do.
    return [icon, text](QWidget *parent) -> QWidget * {
        return new DesktopEmptyState(homeIcon(icon), keyText(QString::fromUtf8(text)), parent);
    };
}

HomePageSlots demoPages()
{
    HomePageSlots pages;
    pages.marketPage = demoPage(Icon::lineChart, "Market");
    pages.legacyCommunityPage = demoPage(Icon::community, "Community");
    pages.tradePage = demoPage(Icon::swap, "Trade");
    pages.infoPage = demoPage(Icon::person, "My");
    return pages;
}

// The workbench reads the desktop text scale from the process's store.
void ensureDefaultStore()
{
    // Opens the store only if the process has none yet, so several screens can be built in one
    // run. Opening is awaited here because the code that follows reads the store synchronously.
    KeyTranslator::install();
    if (!KeyValueStore::hasDefaultContainer())
        QCoro::waitFor(KeyValueStore::openDefaultContainer(QDir::temp().filePath(QStringLiteral("home-gallery-store.json"))));
}

// Prepares everything before the view is built: the store must be open, and the controller must
// already be on the wanted page when the view first reads it.
std::unique_ptr<QWidget> homeScreen(DesktopUiMode mode, int page)
{
    ensureDefaultStore();
    auto controller = std::make_shared<HomeController>();
    controller->changePage(page);
    auto services = std::make_shared<DemoHomeServices>(mode);
    auto screen = std::make_unique<HomeScreen>(controller, services);
    HomeView::Parts parts{controller, services, demoPages()};
    // Every destination is its docking workspace, kept in memory so that
    // each run starts from the default layouts; the trade panels show demo
    // rows, the others their placeholders.
    const auto layouts = std::make_shared<test::MemoryWorkspaceStore>();
    // Uses the same store as the workspaces below, so the replaced trade body keeps its layout
    // alongside the others.
    const DestinationBodyFactory docking = DockingDestinationBody::factory(layouts);
    parts.fullDesktop = DockingDestinationBody::withWorkspaces({}, layouts);
    // Must follow the assignment above, which would otherwise overwrite it. Only the trade
    // destination is replaced.
    parts.fullDesktop.trade = [docking](const DestinationWorkspace &workspace, FullDesktopWorkspaceKey &key,
                                        QWidget *parent) {
        // The factory receives a const workspace, so the demo rows go into a copy and the original
        // stays as it was.
        DestinationWorkspace demo = workspace;
        giveDemoContent(demo);
        return docking(demo, key, parent);
    };
    screen->layout()->addWidget(new HomeView(std::move(parts)));
    return screen;
}

} // namespace

// Needs neither controller nor services: the dialog frame is filled from the spec and presented by
// a route over an empty page.
std::unique_ptr<QWidget> desktopDialogScreen(const ScreenContext &)
{
    KeyTranslator::install();
    auto page = std::make_unique<GalleryPage>();
    FullDesktopDialogSpec spec;
    spec.title = QStringLiteral("账户保护");
    spec.subtitle = QStringLiteral("管理登录密码与账户安全");
    spec.body = new FinancialText(QStringLiteral("注销账户后将无法恢复"));
    spec.cancelLabel = QStringLiteral("取消");
    spec.confirmLabel = QStringLiteral("确定");
    spec.leading = homeIcon(Icon::person);
    // The spec must be complete by now, as the frame is built from it here.
    auto *route = new FullDesktopDialogRoute(page.get(), new FullDesktopDialogFrame(spec));
    route->present();
    return page;
}

std::unique_ptr<QWidget> standardShellScreen(const ScreenContext &)
{
    return homeScreen(DesktopUiMode::simple, 1);
}

std::unique_ptr<QWidget> compactHomeScreen(const ScreenContext &)
{
    KeyTranslator::install();
    auto controller = std::make_shared<HomeController>();
    auto services = std::make_shared<DemoHomeServices>(DesktopUiMode::full);
    auto screen = std::make_unique<HomeScreen>(controller, services);
    // The face takes plain references, which stay valid because the screen shares ownership of
    // both objects and deletes the face first.
    screen->layout()->addWidget(new CompactHomeFace(*controller, *services, demoPages()));
    return screen;
}

std::unique_ptr<QWidget> fullDesktopHomeScreen(const ScreenContext &)
{
    // Takes the same path as the standard shell, with full mode and page 0 in place of simple mode
    // and page 1.
    return homeScreen(DesktopUiMode::full, 0);
}

} // namespace tavrin
