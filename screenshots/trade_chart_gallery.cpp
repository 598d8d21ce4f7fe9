#include "screenshots/trade_chart_gallery.h"

#include "app/dataSdk/model/login_dto.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/modules/home/controllers/full_desktop_workspaces.h"
#include "app/modules/home/widgets/chart/financial_chart_controls_binding.h"
#include "app/modules/home/views/full_desktop_workspace_key.h"
#include "app/modules/home/widgets/workspace/docking_destination_body.h"
#include "app/modules/home/widgets/workspace/full_desktop_docking_workspace.h"
#include "app/modules/home/widgets/workspace/trade_chart_panel.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"
#include "backend/demo/backend_settings.h"
#include "screenshots/account_flows_gallery.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The demo user's session, as a sign-in stores it.
void signInDemoUser(const ScreenContext &context)
{
    useAccountBackend(context);
    if (!KeyValueStore::hasDefaultContainer())
        QCoro::waitFor(
            KeyValueStore::openDefaultContainer(QDir::temp().filePath(QStringLiteral("trade-chart-gallery-store.json"))));
    DependencyContainer &container = DependencyContainer::instance();
    // As at start-up: the chart's toolbar shows the indicator tools.
    FinancialChartControlsBinding::dependencies(container);
    if (!container.isRegistered<UserInfoService>()) {
        static const std::unique_ptr<KeyValueStore> store = QCoro::waitFor(
            KeyValueStore::open(QDir::temp().filePath(QStringLiteral("trade-chart-gallery-user.json"))));
        container.put<UserInfoService>(std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>()));
    }
    const auto users = container.find<UserInfoService>();
    // Once per run: a second password sign-in over a signed-in session is
    // never answered here.
    if (users->storedAccessToken())
        return;
    LoginDTO login;
    login.username = BackendSettings::demo().demoUser.username;
    login.password = BackendSettings::demo().demoUser.password;
    login.type = 1;
    const auto token = QCoro::waitFor(AuthUtil(HttpEnvironment::forProcess()).getLoginToken(login));
    if (token.code == 0)
        users->setToken(token.data.accessToken, token.data.tokenType, token.data.refreshToken, token.data.expiresIn);
}

// Holds the workspace key for as long as the body lives.
class TradeChartScreen : public QWidget {
public:
    TradeChartScreen()
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 8, 0, 0);
        body_ = new DockingDestinationBody(FullDesktopWorkspaces::trade(), key_,
                                           std::make_shared<test::MemoryWorkspaceStore>(), this);
        column->addWidget(body_);
    }
    ~TradeChartScreen() override { delete body_; }

    KlineChartWidgets *chart() const
    {
        auto *panel = dynamic_cast<TradeChartPanel *>(body_->workspace()->panelContent(QStringLiteral("chart")));
        return panel ? panel->chart() : nullptr;
    }

private:
    FullDesktopWorkspaceKey key_;
    DockingDestinationBody *body_;
};

} // namespace

std::unique_ptr<QWidget> tradeWorkspaceChartScreen(const ScreenContext &context)
{
    signInDemoUser(context);
    auto screen = std::make_unique<TradeChartScreen>();
    // Shown once off screen so that the panel builds its chart, then held
    // until the first page of candles has come over the loopback.
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(1280, 800);
    screen->show();
    QElapsedTimer waited;
    waited.start();
    const auto loaded = [&screen] {
        const KlineChartWidgets *chart = screen->chart();
        return chart && !chart->logic()->loading();
    };
    while (!loaded() && waited.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    screen->hide();
    return screen;
}

} // namespace tavrin
