/*
 * Shows the assets destination in two ways: DestinationScreen hosts the full workbench on demo
 * data, and ServicesScreen hosts a single workspace whose loads hang or are refused. The helpers
 * destination and services prepare the demo desk before they build either one. Construction does
 * not reach the final picture: once the widget is shown, assetsDestinationPicture drives a
 * DestinationScreen to its section and waits for the loads, or gives a ServicesScreen a fixed time
 * to settle.
 */
#include "screenshots/assets_destination_gallery.h"

#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_dashboard.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_panels.h"
#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_table.h"
#include "app/modules/home/views/full_desktop_assets_positions/full_desktop_assets_positions_workspace.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/oms_panel_binding.h"
#include "app/modules/home/widgets/workspace/docking_destination_body.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/utils/async/detached_task.h"
#include "screenshots/assets_gallery.h"
#include "screenshots/demo_account_socket.h"
#include "screenshots/trade_chart_gallery.h"

#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroTimer>

namespace tavrin {

namespace {

// The workbench as the product builds it, its layouts in memory so that
// every picture starts from the default ones.
class DestinationScreen : public QWidget {
public:
    DestinationScreen(const ScreenContext &context, QString section, bool openClose = false)
        : context_(context), section_(std::move(section)), openClose_(openClose)
    {
        OmsPanelBinding::install();
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        home_ = new FullDesktopHomeView(
            DockingDestinationBody::withWorkspaces({}, std::make_shared<test::MemoryWorkspaceStore>()), {}, this);
        column->addWidget(home_);
        // Only the destination is chosen here. The section is left to arrive(), which selects it
        // on the dashboard after the first load.
        home_->selectDestination(QStringLiteral("assets"));
    }
    // Takes the view down while this class's members still exist; ~QWidget would delete it only
    // after they are gone. A deleted child leaves its parent's list, so it is not deleted twice.
    ~DestinationScreen() override { delete home_; }

    FullDesktopAssetsDashboard *dashboard() const { return findChild<FullDesktopAssetsDashboard *>(); }

    // Opens the section and waits for what it loads.
    void arrive()
    {
        FullDesktopAssetsDashboard *assets = dashboard();
        if (!assets)
            return;
        // The pump gives up after its default 10 seconds, so a load that hangs delays the picture
        // but does not block it for good.
        pumpAssetsUntil([&] { return !assets->state().loading(); });
        assets->selectSection(section_);
        if (section_ == FullDesktopAssetsDashboardState::positionsSection) {
            // The workspace is looked up again on each turn because it may not exist until the
            // selected section has been built. The tests run from the outside in: the panel is
            // asked about its table only when both loads are over and the panel is there.
            pumpAssetsUntil([&] {
                auto *positions = findChild<FullDesktopAssetsPositionsWorkspace *>();
                return positions && !positions->state().positionsLoading() && !positions->state().walletLoading()
                       && positions->listPanel() && positions->listPanel()->showsTable();
            });
            if (openClose_) {
                auto *list = findChild<FullDesktopAssetsPositionsWorkspace *>()->listPanel();
                AssetsPositionsTable *table = list->table();
                // Row 0, column 10 is the cell tapped to open the close dialog. With no positions
                // there is no such row, and the list is pictured without a dialog.
                if (table->rows().rowCount() > 0)
                    table->tap(table->rows().index(0, 10));
            }
        }
        // The funds history's pages and the panels' last answers.
        pumpAssetsUntil([] { return false; }, 600);
        // The overview's trend after live float frames.
        if (section_ == FullDesktopAssetsDashboardState::overviewSection) {
            // The frames are waited for only in the overview, where the trend is shown. The 300 ms
            // that follow are a plain wait: a predicate that is always false makes the pump run to
            // its limit.
            DemoAccountSocket(context_).stepUntilFloats(pictureFloats);
            pumpAssetsUntil([] { return false; }, 300);
        }
    }

private:
    // Held by reference and read again in arrive(), so the context must outlive the screen.
    const ScreenContext &context_;
    QString section_;
    bool openClose_;
    FullDesktopHomeView *home_;
};

std::unique_ptr<QWidget> destination(const ScreenContext &context, QString section, bool openClose = false)
{
    prepareDemoDesk(context);
    return std::make_unique<DestinationScreen>(context, std::move(section), openClose);
}

// A wait that outlasts the picture.
template <typename T>
QCoro::Task<T> never()
{
    // The task stays suspended for an hour, which keeps whoever awaits it in the loading state.
    // The throw after it ends the coroutine without a T to return; running off the end with no
    // co_return would be undefined behaviour.
    co_await QCoro::sleepFor(std::chrono::hours(1));
    throw std::runtime_error("never answered");
}

// The destination alone over services that never answer, or refuse.
class ServicesScreen : public QWidget {
public:
    ServicesScreen(bool positions, bool fail)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 8, 0, 0);
        if (positions) {
            FullDesktopAssetsPositionsWorkspace::Options options;
            options.store = std::make_shared<test::MemoryWorkspaceStore>();
            // Starts from the app's own services and swaps only the calls named here; the others
            // stay as the app has them. fail is copied, because the factory may run after the
            // constructor's parameter is gone.
            options.services = [fail] {
                AssetsPositionsServices services = AssetsPositionsServices::app();
                if (fail) {
                    // The refusal is an ordinary answer carrying 500, not an exception. The lambda
                    // captures nothing, so its coroutine does not depend on the closure still
                    // existing.
                    services.holdings = [](PageQuery<OrderQueryDTO>) -> QCoro::Task<HoldingsAnswer> {
                        co_return HoldingsAnswer{500, {}, QStringLiteral("refused")};
                    };
                } else {
                    // Both loads hang in this case, whereas the refused case replaces holdings
                    // alone.
                    services.holdings = [](PageQuery<OrderQueryDTO>) { return never<HoldingsAnswer>(); };
                    services.spotWallet = [] { return never<AssetsPositionsServices::SpotWalletAnswer>(); };
                }
                return services;
            };
            column->addWidget(new FullDesktopAssetsPositionsWorkspace(key_, std::move(options)));
            return;
        }
        FullDesktopAssetsDashboard::Options options;
        options.store = std::make_shared<test::MemoryWorkspaceStore>();
        // The dashboard differs from the positions above: the spot wallet is the one call
        // replaced, whether it hangs or is refused.
        options.services = [fail] {
            AssetsDashboardServices services = AssetsDashboardServices::app();
            if (fail) {
                services.spotWallet = []() -> QCoro::Task<AssetsDashboardServices::SpotWalletAnswer> {
                    co_return AssetsDashboardServices::SpotWalletAnswer{500, {}, QStringLiteral("refused")};
                };
            } else {
                services.spotWallet = [] { return never<AssetsDashboardServices::SpotWalletAnswer>(); };
            }
            return services;
        };
        column->addWidget(new FullDesktopAssetsDashboard(key_, std::move(options)));
    }
    // Deletes the workspace while key_, which it was built with, is still alive. Only direct
    // children are listed: each deletes its own children, and a recursive list would hold pointers
    // already freed.
    ~ServicesScreen() override { qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)); }

private:
    FullDesktopWorkspaceKey key_;
};

// The flags pick the workspace, then the outcome: (false, false) is the loading dashboard, (false,
// true) the refused one, and (true, false) and (true, true) are the same pair for the positions.
std::unique_ptr<QWidget> services(const ScreenContext &context, bool positions, bool fail)
{
    prepareDemoDesk(context);
    auto screen = std::make_unique<ServicesScreen>(positions, fail);
    return screen;
}

} // namespace

std::unique_ptr<QWidget> assetsDestinationOverviewScreen(const ScreenContext &context)
{
    return destination(context, FullDesktopAssetsDashboardState::overviewSection);
}

std::unique_ptr<QWidget> assetsDestinationPositionsScreen(const ScreenContext &context)
{
    return destination(context, FullDesktopAssetsDashboardState::positionsSection);
}

std::unique_ptr<QWidget> assetsDestinationHistoryScreen(const ScreenContext &context)
{
    return destination(context, FullDesktopAssetsDashboardState::historySection);
}

std::unique_ptr<QWidget> assetsDestinationCloseDialogScreen(const ScreenContext &context)
{
    return destination(context, FullDesktopAssetsDashboardState::positionsSection, true);
}

std::unique_ptr<QWidget> assetsDestinationLoadingScreen(const ScreenContext &context)
{
    return services(context, false, false);
}

std::unique_ptr<QWidget> assetsDestinationFailedScreen(const ScreenContext &context)
{
    return services(context, false, true);
}

std::unique_ptr<QWidget> assetsPositionsLoadingScreen(const ScreenContext &context)
{
    return services(context, true, false);
}

std::unique_ptr<QWidget> assetsPositionsFailedScreen(const ScreenContext &context)
{
    return services(context, true, true);
}

QWidget *assetsDestinationPicture(QWidget &shown)
{
    // A hanging load has no end to wait for, so the other screens get a flat 500 ms instead of a
    // condition.
    if (auto *screen = dynamic_cast<DestinationScreen *>(&shown))
        screen->arrive();
    else
        pumpAssetsUntil([] { return false; }, 500);
    return &shown;
}

} // namespace tavrin
