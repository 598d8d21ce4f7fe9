#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_monitor_header_model.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_monitor_kpis.h"
#include "app/modules/home/widgets/quant_monitor/quant_live_market_chart.h"
#include "app/quant/presentation/live/quant_live_pending_intent.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tavrin {

class FullDesktopQuantDashboardState;
class QuantLiveExecution;
class QuantModelOrderStore;
class QuantMonitorAccounts;
class QuantMonitorEquity;
class QuantMonitorLogs;
class QuantMonitorPositions;
class QuantMonitorProducts;
class VisualStrategyDocument;

// Everything a live run of the run monitor uses, one set per dashboard:
// the account monitor and the product selection, the positions monitor
// with its model order records, the run log, the equity curve and the live
// executor, made in that order and disposed executor first. It keeps the
// monitor's model choice and starts and stops runs; `changes` asks the
// section's views to build again.
class QuantRunMonitor {
public:
    explicit QuantRunMonitor(FullDesktopQuantDashboardState &dashboard);
    ~QuantRunMonitor();
    QuantRunMonitor(const QuantRunMonitor &) = delete;
    QuantRunMonitor &operator=(const QuantRunMonitor &) = delete;

    QuantMonitorAccounts &accounts() const { return *accounts_; }
    QuantMonitorProducts &products() const { return *products_; }
    QuantMonitorPositions &positions() const { return *positions_; }
    QuantMonitorLogs &logs() const { return *logs_; }
    QuantMonitorEquity &equity() const { return *equity_; }
    QuantLiveExecution &execution() const { return *execution_; }
    const ListenerList<> &changes() const noexcept { return changes_; }

    // The section is shown: the account list loads once, after this turn.
    void shown();
    // The monitor strategy: the chosen one, else the dashboard's.
    QString strategy() const;
    bool modelSelected() const noexcept { return modelSelected_; }
    void selectModel(const QString &name);
    // A run of the monitor strategy; a Python document runs through the
    // account's quant service, and without one StateError "量化运行服务未连接"
    // reaches the caller (nothing starts).
    QCoro::Task<void> start();
    QCoro::Task<void> restart();

    // The intent that refused the last start, while the journal still
    // holds it unsettled.
    const std::optional<QuantLivePendingIntent> &pendingIntent() const noexcept { return pending_; }
    // Reads the journal of the selected account for an unsettled intent
    // (after every start that did not run).
    QCoro::Task<void> readPending();
    // The operator's confirmation: settles the intent from what the account
    // shows now and logs the outcome; nothing is sent.
    QCoro::Task<void> resolvePending();

    QuantMonitorHeaderInputs headerInputs() const;
    // A header choice (kind "account", "strategy", "market" or "ticker").
    void choose(const QString &kind, const QString &value);
    void accountMenuOpening();
    QuantMonitorKpis::Figures figures() const;
    // The period the chart panel last chose; none lets it follow the model.
    const std::optional<QString> &chartTimeframe() const noexcept { return chartTimeframe_; }
    void setChartTimeframe(QString timeframe);
    // The visible window of the chart's real-time line, in seconds, and the
    // chart's indicator settings, as the chart panel last chose them.
    int chartWindow() const noexcept { return chartWindow_; }
    void setChartWindow(int seconds);
    const FinancialChartSettings &chartSettings() const noexcept { return chartSettings_; }
    void setChartSettings(FinancialChartSettings settings);
    // The chart wants a live picture: a model chosen and its product loaded.
    bool chartActive() const;
    std::optional<QString> accountLabel() const;

    void dispose();

private:
    QCoro::Task<void> startPython(VisualStrategyDocument &document, QString name);
    void accountChanged();
    void notify();

    FullDesktopQuantDashboardState &dashboard_;
    std::unique_ptr<QuantMonitorAccounts> accounts_;
    std::unique_ptr<QuantMonitorProducts> products_;
    std::unique_ptr<QuantModelOrderStore> store_;
    std::unique_ptr<QuantMonitorPositions> positions_;
    std::unique_ptr<QuantMonitorLogs> logs_;
    std::unique_ptr<QuantMonitorEquity> equity_;
    std::unique_ptr<QuantLiveExecution> execution_;
    std::optional<QString> strategy_;
    std::optional<QuantLivePendingIntent> pending_;
    std::optional<QString> chartTimeframe_;
    int chartWindow_ = 30;
    FinancialChartSettings chartSettings_ = QuantLiveMarketChart::defaultSettings();
    bool modelSelected_ = false;
    bool loadScheduled_ = false;
    bool disposed_ = false;
    Subscription executionWatch_;
    Subscription accountWatch_;
    Subscription productWatch_;
    ListenerList<> changes_;
    AliveToken alive_;
};

} // namespace tavrin
