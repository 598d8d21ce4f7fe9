/*
 * Pictures the dashboard's six sample panels in one grid, one table row per pair of tabs. Each
 * row's builder first makes sure the demo dataset exists, then constructs the screen, which owns
 * the dashboard state and the optimisation selection that its panels share by reference. The row's
 * last function then pumps events until the surface has been painted. State and selection must
 * therefore be ready before the panels are built and must outlive them.
 */
#include "screenshots/quant_sample_panels_gallery.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_optimization_selection.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_backtest_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_parameters_panel.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_panel_host.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"
#include "app/services/account/account_local_scope.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "screenshots/quant_gallery_host.h"
#include "screenshots/screen_table.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>

namespace tavrin {
namespace {

// The six panels as the base registry frames them, in a grid.
class SamplePanelsScreen final : public QWidget {
public:
    SamplePanelsScreen(const QString &parametersTab, const QString &backtestTab)
    {
        setAutoFillBackground(true);
        QPalette ground = palette();
        ground.setColor(QPalette::Window, FullDesktopPalette::canvas(this));
        setPalette(ground);
        // Only the API base is taken from the current scope. The account id is fixed, so the
        // strategies read and written here are those of account 10001, whoever is signed in.
        const AccountLocalScope current = AccountLocalScope::current();
        state_ = std::make_unique<FullDesktopQuantDashboardState>(FullDesktopQuantDashboardState::Options{
            .storage = AccountLocalStorage(KeyValueStore::defaultContainer(),
                                           AccountLocalScope(current.apiBase(), QStringLiteral("10001"))),
            .bootstrap = nullptr,
            .workspaceStore = nullptr});
        state_->initialize();
        // A strategy is created only when storage yields none, so an existing one is reused.
        // Waiting for the coroutine here means the panels below are built over a filled list.
        if (state_->strategies().isEmpty())
            QCoro::waitFor(state_->createStrategy(QStringLiteral("Dual MA Momentum"), QStringLiteral("可视化")));
        // The first entry of the ranking is selected before any panel exists, so the panels start
        // with it. The ranking must not be empty, as its front is dereferenced.
        selection_.select(*selection_.results()->ranked(selection_.metric()).front());

        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(8, 8, 8, 8);
        grid->setSpacing(8);
        // Every panel covers one grid row and `span` columns. The host keeps working on the same
        // state and selection as its siblings, which is how a choice in one can show in another.
        const auto add = [&](const char *type, const char *title, int row, int column, int span) {
            auto *host = new QuantSamplePanelHost(QString::fromLatin1(type), *state_, selection_);
            grid->addWidget(new FullDesktopPanelContent({.title = QString::fromUtf8(title), .body = host}), row, column, 1, span);
        };
        // Each row fills the same eight columns: 2 + 3 + 3, then 4 + 4, then 8. A changed span has
        // to be made up elsewhere in its row.
        add("quant.parameters", "策略参数", 0, 0, 2);
        add("quant.backtest", "上次回测结果 (v2.3)", 0, 2, 3);
        add("quant.surface", "参数优化曲面", 0, 5, 3);
        add("quant.rank", "优化结果排行 (1,200)", 1, 0, 4);
        add("quant.compare", "回测成绩对比", 1, 4, 4);
        add("quant.logs", "运行日志", 2, 0, 8);
        // Spare height is shared 3:2:1, so 600 spare pixels would go 300, 200 and 100.
        grid->setRowStretch(0, 3);
        grid->setRowStretch(1, 2);
        grid->setRowStretch(2, 1);
        // The tabs can be chosen only now, because both lookups need the panels that the calls
        // above created.
        findChild<QuantParametersPanel *>()->selectTab(parametersTab);
        findChild<QuantBacktestPanel *>()->selectTab(backtestTab);
    }

    ~SamplePanelsScreen() override
    {
        // Members are destroyed before the QWidget base deletes its children. Deleting the panels
        // by hand first keeps them from outliving the state and selection they refer to.
        qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
        state_->dispose();
    }

private:
    std::unique_ptr<FullDesktopQuantDashboardState> state_;
    QuantOptimizationSelection selection_;
};

// The lambda keeps the bare tab pointers and runs later, so callers must pass strings that live as
// long as the program, such as literals.
ScreenEntry row(const char *name, const char *parametersTab, const char *backtestTab)
{
    return {QString::fromLatin1(name),
            [parametersTab, backtestTab](const ScreenContext &context) -> std::unique_ptr<QWidget> {
                // The demo account's quant service and storage, as the dashboard's screens have them.
                quantGalleryCsvDataset(context);
                auto screen = std::make_unique<SamplePanelsScreen>(QString::fromUtf8(parametersTab),
                                                                   QString::fromUtf8(backtestTab));
                return screen;
            },
            {},
            // The surface is painted by workers: the picture waits for its first frame.
            [](QWidget &shown) -> QWidget * {
                // Without a surface the loop ends at once. Otherwise it goes on until no frame is
                // being worked on and a picture exists, or 30 seconds have passed.
                auto *surface = shown.findChild<OptimizationSurface3D *>();
                QElapsedTimer waited;
                waited.start();
                while (surface && (surface->frames().inFlight() > 0 || !surface->frames().hasPicture()) &&
                       waited.elapsed() < 30000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                // One more pass handles what the last finished frame has queued, such as repaints.
                QCoreApplication::processEvents();
                return &shown;
            }};
}

} // namespace

QList<ScreenEntry> quantSamplePanelsScreens()
{
    // Four rows are needed for the four backtest tabs. There are three parameter tabs, so the last
    // row shows the first of them again.
    return {row("quant_sample_panels", "策略参数", "资金曲线"),
            row("quant_sample_panels_rules", "交易规则", "收益分布"),
            row("quant_sample_panels_risk", "风险控制", "月度收益"),
            row("quant_sample_panels_drawdown", "策略参数", "回撤分析")};
}

} // namespace tavrin
